#pragma once
// Text without the blanks at its ends: the small files, the ingredient
// lines and the readers all take words that way.
#include <string_view>

namespace larder {

inline std::string_view without_end_blanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace larder
