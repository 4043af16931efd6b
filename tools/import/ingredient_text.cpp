/*
 * Splits a free-text ingredient into quantity, unit and the rest, keeping the source's spelling.
 * Tokens are taken from the front as long as they look like numbers, and unit_words_at then says
 * how many of the following words are a unit: "1 1/2 cups flour" gives "1 1/2", "cups" and
 * "flour". No conversion to Larder's forms happens here.
 */
#include "tools/import/ingredient_text.h"

#include "tools/import/ascii_text.h"
#include "tools/import/ingredient_measures.h"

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
  // Marks alone, such as "-" or "/", are no quantity; at least one digit or fraction character is
  // needed.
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
  // A unit is looked for only after a quantity, so "clove powder" stays whole as text.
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

}  // namespace larder::tool
