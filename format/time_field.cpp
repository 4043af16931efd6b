/*
 * Reads a time text as hours: "1:30" gives 1.5, ":45" 0.75.
 */
#include "format/time_field.h"

#include "platform/numbers.h"

namespace larder {

float time_to_hours(std::string_view text) {
  if (text.empty()) return 0.0f;
  // A colon counts only among the first three characters, so the hours before it are two
  // characters at most.
  const std::size_t colon = text.substr(0, 3).find(':');
  if (colon == std::string_view::npos) return static_cast<float>(text_value(text));
  const float minutes = static_cast<float>(text_value(text.substr(colon + 1)));
  if (colon == 0) return minutes / 60.0f;
  const float hours = static_cast<float>(text_value(text.substr(0, colon)));
  if (colon + 1 == text.size()) return hours;
  return hours + minutes / 60.0f;
}

}  // namespace larder
