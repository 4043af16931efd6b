// Checks and conversions of typed texts: ingredient quantities and times.
#include <algorithm>
#include <string>

#include "platform/numbers.h"
#include "screen/form.h"

namespace larder {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// The forms accepted are exactly those the quantity parser reads: a whole
// number, a fraction, or a whole number, "-" and a fraction.
bool check_quantity_text(std::string_view text) {
  const int length = static_cast<int>(text.size());
  if (length < 1 || length > 6) return false;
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
  return slash - dash >= 2 && dash <= length - 3;
}

// The colon counts only among the first three characters. "1:30" gives 1 + 30/60 = 1.5, ":45"
// gives 0.75 and "2:" gives 2; without a colon the number is taken as hours.
float time_to_hours(std::string_view text) {
  if (text.empty()) return 0.0f;
  const std::size_t colon = text.substr(0, 3).find(':');
  if (colon == std::string_view::npos) return static_cast<float>(text_value(text));
  const float minutes = static_cast<float>(text_value(text.substr(colon + 1)));
  if (colon == 0) return minutes / 60.0f;
  const float hours = static_cast<float>(text_value(text.substr(0, colon)));
  if (colon + 1 == text.size()) return hours;
  return hours + minutes / 60.0f;
}

}  // namespace larder
