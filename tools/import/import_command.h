#pragma once
// larder-file import. Returns the exit status: 0 every recipe added, 3 some
// were refused (the rest added), 1 bad input and nothing written; a wrong
// command line throws UsageError.
#include <string>
#include <vector>

#include "tools/set/tool_errors.h"

namespace larder::tool {

int import_command(const std::vector<std::string>& args);

}  // namespace larder::tool
