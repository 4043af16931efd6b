/*
 * Checks the text of an ingredient quantity by narrowing it down: length and end characters first,
 * then the characters between, then the count and order of dash and slash.
 */
#include "format/record_format.h"

#include <algorithm>

namespace larder {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool check_quantity_text(std::string_view text) {
  const int length = static_cast<int>(text.size());
  if (length < 1 || length > kQuantityMaxLength) return false;
  if (text[0] < '1' || text[0] > '9') return false;
  if (length == 1) return true;
  if (!is_digit(text.back())) return false;
  if (length == 2) return true;
  const std::string_view inner = text.substr(1, text.size() - 2);
  if (!std::all_of(inner.begin(), inner.end(), [](char c) { return is_digit(c) || c == '-' || c == '/'; }))
    return false;
  const auto dashes = std::count(text.begin(), text.end(), '-');
  const auto slashes = std::count(text.begin(), text.end(), '/');
  if (dashes == 0 && slashes == 0) return true;
  if (dashes > 1 || slashes > 1) return false;
  if (slashes == 0) return false;
  if (dashes == 0) return true;
  // Positions counted from 1.
  const int dash = static_cast<int>(text.find('-')) + 1;
  const int slash = static_cast<int>(text.find('/')) + 1;
  // A digit must stand between dash and slash: "1-1/2" has dash 2, slash 4, length 5 and passes;
  // "1-/2" fails, as 3 - 2 is only 1.
  return slash - dash >= 2 && dash <= length - 3;
}

}  // namespace larder
