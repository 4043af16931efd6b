#pragma once
// Text as the foreign formats give it, compared and cut in ASCII only (the
// formats' keys and markup are ASCII; other characters pass unchanged).
#include <string>
#include <string_view>
#include <vector>

namespace larder::tool {

std::string upper_ascii(std::string text);
std::string lower_ascii(std::string_view text);
// Without the blanks, tabs and line ends around it.
std::string trim(std::string_view text);
// The trimmed parts between separators, the empty ones left out.
std::vector<std::string> split_list(std::string_view text, char separator = ',');

}  // namespace larder::tool
