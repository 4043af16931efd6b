/*
 * Turns duration text into whole minutes, or into nullopt as soon as one part of it makes no
 * sense. Both parsers walk the text once: they gather digits into a string, convert it with the
 * shared number reader and add the amount, scaled by its unit, to a running double. The loose
 * parser tries the ISO one first and uses its own loop only when that gives nullopt. Rounding and
 * the check of the total are left to one shared last step.
 */
#include "tools/import/durations.h"

#include <charconv>
#include <cmath>
#include <string>

#include "tools/import/ascii_text.h"

namespace larder::tool {

namespace {

// Longer than any cooking time: a bigger one is no time but a typing slip,
// and must never reach an int.
constexpr double kMostMinutes = 1e7;

// Digits with at most one point and at least one digit; nullopt otherwise
// or when the value is out of all reason.
std::optional<double> number_of(const std::string& text) {
  // An empty string fails here, which is how a unit with no number before it ("PTH") is refused.
  if (text.find_first_of("0123456789") == std::string::npos) return std::nullopt;
  if (text.find('.') != text.rfind('.')) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v > kMostMinutes)
    return std::nullopt;
  return v;
}

std::optional<int> whole_minutes(double minutes) {
  // The sum needs its own check: 9999999 hours passes as a number but makes about 600 million
  // minutes.
  if (!std::isfinite(minutes) || minutes < 0 || minutes > kMostMinutes) return std::nullopt;
  // Adding a half before the cut rounds to the nearest minute: PT90S is 1.5 and gives 2.
  return static_cast<int>(minutes + 0.5);
}

}  // namespace

std::optional<int> iso_minutes(std::string_view text) {
  const std::string t = trim(text);
  if (t.size() < 2 || (t[0] != 'P' && t[0] != 'p')) return std::nullopt;
  double minutes = 0;
  bool in_time = false;
  bool any = false;
  std::string number;
  for (std::size_t i = 1; i < t.size(); ++i) {
    const char c = static_cast<char>(t[i] >= 'a' && t[i] <= 'z' ? t[i] - 'a' + 'A' : t[i]);
    if ((c >= '0' && c <= '9') || c == '.' || c == ',') {
      number += c == ',' ? '.' : c;
      continue;
    }
    if (c == 'T') {
      // Digits still waiting at the "T" have no unit, as in "P1T2H".
      if (!number.empty()) return std::nullopt;
      in_time = true;
      continue;
    }
    const std::optional<double> v = number_of(number);
    if (!v) return std::nullopt;
    number.clear();
    any = true;
    // An "M" before the "T" would mean months and falls through to nullopt, as years do.
    if (c == 'D')
      minutes += *v * 24 * 60;
    else if (c == 'W')
      minutes += *v * 7 * 24 * 60;
    else if (c == 'H' && in_time)
      minutes += *v * 60;
    else if (c == 'M' && in_time)
      minutes += *v;
    else if (c == 'S' && in_time)
      minutes += *v / 60;
    else
      return std::nullopt;
  }
  if (!any || !number.empty()) return std::nullopt;
  return whole_minutes(minutes);
}

std::optional<int> loose_minutes(std::string_view text) {
  if (std::optional<int> iso = iso_minutes(text)) return iso;
  const std::string t = lower_ascii(trim(text));
  double minutes = 0;
  bool any = false;
  std::size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && (t[i] == ' ' || t[i] == ',')) ++i;
    if (i >= t.size()) break;
    std::string number;
    while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == '.')) number += t[i++];
    const std::optional<double> v = number_of(number);
    if (!v) return std::nullopt;
    while (i < t.size() && t[i] == ' ') ++i;
    std::string unit;
    while (i < t.size() && t[i] >= 'a' && t[i] <= 'z') unit += t[i++];
    // A bare number counts as minutes, so "1h 30" gives 90.
    if (unit == "h" || unit == "hr" || unit == "hrs" || unit == "hour" || unit == "hours")
      minutes += *v * 60;
    else if (unit == "m" || unit == "min" || unit == "mins" || unit == "minute" || unit == "minutes" || unit.empty())
      minutes += *v;
    else if (unit == "d" || unit == "day" || unit == "days")
      minutes += *v * 24 * 60;
    else
      return std::nullopt;
    any = true;
  }
  if (!any) return std::nullopt;
  return whole_minutes(minutes);
}

}  // namespace larder::tool
