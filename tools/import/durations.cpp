#include "tools/import/durations.h"

#include <string>

#include "tools/import/ascii_text.h"

namespace larder::tool {

namespace {

// A duration no int holds is no time a recipe takes.
std::optional<int> whole_minutes(double minutes) {
  if (!(minutes >= 0 && minutes < 1e9)) return std::nullopt;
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
      in_time = true;
      continue;
    }
    if (number.empty()) return std::nullopt;
    const double v = std::stod(number);
    number.clear();
    any = true;
    if (c == 'D') minutes += v * 24 * 60;
    else if (c == 'W') minutes += v * 7 * 24 * 60;
    else if (c == 'H' && in_time) minutes += v * 60;
    else if (c == 'M' && in_time) minutes += v;
    else if (c == 'S' && in_time) minutes += v / 60;
    else return std::nullopt;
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
    std::string number;
    while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == '.')) number += t[i++];
    if (number.empty() || number == ".") return std::nullopt;
    while (i < t.size() && t[i] == ' ') ++i;
    std::string unit;
    while (i < t.size() && t[i] >= 'a' && t[i] <= 'z') unit += t[i++];
    const double v = std::stod(number);
    if (unit == "h" || unit == "hr" || unit == "hrs" || unit == "hour" || unit == "hours") minutes += v * 60;
    else if (unit == "m" || unit == "min" || unit == "mins" || unit == "minute" || unit == "minutes" || unit.empty())
      minutes += v;
    else if (unit == "d" || unit == "day" || unit == "days") minutes += v * 24 * 60;
    else return std::nullopt;
    any = true;
  }
  if (!any) return std::nullopt;
  return whole_minutes(minutes);
}

}  // namespace larder::tool
