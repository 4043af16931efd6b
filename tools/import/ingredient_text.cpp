#include "tools/import/ingredient_text.h"

#include "tools/import/recipe_fitting.h"

namespace larder::tool {

namespace {

// A token made only of digits, fraction marks and Unicode fractions.
bool quantity_token(std::string_view t) {
  if (t.empty()) return false;
  bool digit = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '/' || c == '.' || c == '-') {
    } else if (c == 0xC2 && i + 1 < t.size() &&
               (static_cast<unsigned char>(t[i + 1]) == 0xBC || static_cast<unsigned char>(t[i + 1]) == 0xBD ||
                static_cast<unsigned char>(t[i + 1]) == 0xBE)) {
      digit = true;
      ++i;
    } else if (c == 0xE2 && i + 2 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0x85) {
      digit = true;  // U+2150..U+215F
      i += 2;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

ImportedIngredient parse_ingredient_text(std::string_view raw) {
  ImportedIngredient out;
  const std::string text = trim(raw);
  std::size_t at = 0;
  std::string quantity;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view token = std::string_view(text).substr(at, end - at);
    if (!quantity_token(token)) break;
    quantity += (quantity.empty() ? "" : " ") + std::string(token);
    at = end;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  std::string rest = text.substr(std::min(at, text.size()));
  out.quantity = quantity;
  if (!quantity.empty()) {
    const int words = unit_words_at(rest);
    if (words > 0) {
      std::size_t end = rest.find(' ');
      if (words == 2) end = rest.find(' ', end + 1);
      out.unit = rest.substr(0, end);
      rest = end == std::string::npos ? "" : trim(rest.substr(end + 1));
    }
  }
  out.text = rest;
  return out;
}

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
  return static_cast<int>(minutes + 0.5);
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
  return static_cast<int>(minutes + 0.5);
}

}  // namespace larder::tool
