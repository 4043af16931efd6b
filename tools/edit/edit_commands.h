#pragma once
// larder-file new, add and edit: an empty recipe file made, recipes added
// to one and a recipe changed, through the store's own operations and
// locks. Each takes the command line after its name and returns the exit
// status; a wrong command line throws UsageError, a failure ToolError.
#include <string>
#include <vector>

#include "tools/set/tool_errors.h"

namespace larder::tool {

int new_command(const std::vector<std::string>& args);
int add_command(const std::vector<std::string>& args);
int edit_command(const std::vector<std::string>& args);

}  // namespace larder::tool
