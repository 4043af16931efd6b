#pragma once
// The planning commands of larder-file: finding what to cook, what the
// pantry allows, menus. Each returns the exit status; a wrong command line
// throws UsageError.
// Implemented in find_command.cpp, menu_command.cpp and pantry_command.cpp.
#include <string>
#include <vector>

namespace larder::tool {

// 0 something found, 1 nothing, 2 a wrong command line or a set that
// cannot be read.
int find_command(const std::vector<std::string>& args);
// 0 the menu shown or printed; 1 a bad menu (every bad line said) or set.
int menu_command(const std::vector<std::string>& args);
// 0 the recipes ranked (or their shopping list); 1 a set or a kitchen file that
// cannot be read.
int pantry_command(const std::vector<std::string>& args);

}  // namespace larder::tool
