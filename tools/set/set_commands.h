#pragma once
// larder-file's pack, unpack, check and reindex as the command line gives
// them. Each returns the exit status; a failure that stops the command
// throws ToolError (or DeviceError), which main reports.
#include <string>

#include "platform/file_lock.h"
#include "tools/set/tool_errors.h"

namespace larder::tool {

// A bad source is reported as FILE:LINE: reason (status 1), and nothing is
// written.
int pack_command(const std::string& source_path, const std::string& target, LockWait wait);
// To standard output when out_path is empty.
int unpack_command(const std::string& target, const std::string& out_path);
int check_command(const std::string& target);
int reindex_command(const std::string& target, LockWait wait);

}  // namespace larder::tool
