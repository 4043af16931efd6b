#pragma once
// larder-file export. Returns the exit status; a wrong command line throws
// UsageError.
#include <string>
#include <vector>

#include "tools/set/tool_errors.h"

namespace larder::tool {

int export_command(const std::vector<std::string>& args);

}  // namespace larder::tool
