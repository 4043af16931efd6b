#pragma once
// larder-file shop: the shopping list of chosen recipes, and its usage
// text. Returns the exit status; a wrong command line throws UsageError,
// a failure ToolError.
#include <string>
#include <vector>

#include "tools/set/tool_errors.h"

namespace larder::tool {

extern const char* const kShopUsage;

int shop_command(const std::vector<std::string>& args);

}  // namespace larder::tool
