/*
 * Reads the cook's own files in two steps. kitchen_file_lines turns the raw text into numbered
 * lines in one normal form, and amount_at_end splits such a line into a name and an amount. The
 * second step counts on the first: it takes words as parted by single blanks and letters as
 * capitals. Both report a bad line by throwing KitchenFileError with its number.
 */
#include "kitchen/kitchen_file.h"

#include "format/record_format.h"
#include "platform/cp437.h"

namespace larder {

namespace {

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t blank = text.find(' ', at);
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
    if (end > at) words.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// "5", "3/4", "1-1/2", "1.5", ".5": the value, or nothing.
std::optional<Rational> number_word(std::string_view word) {
  if (check_quantity_text(word)) return parse_kitchen_quantity(word);
  // Decimals, and whole numbers the quantity rule refuses ("0").
  const std::size_t point = word.find('.');
  // Twelve characters at most keep digits and scale far inside 64 bits.
  if (word.empty() || word.size() > 12) return std::nullopt;
  std::int64_t digits = 0, scale = 1;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (k == point) continue;
    if (word[k] < '0' || word[k] > '9') return std::nullopt;
    digits = digits * 10 + (word[k] - '0');
    // Without a point, k > point is never true because point is npos, so the scale stays 1. "1.5"
    // gives digits 15 and scale 10, which reduces to 3/2.
    if (k > point) scale *= 10;
  }
  if (word == ".") return std::nullopt;
  return Rational(digits, scale);
}

}  // namespace

std::vector<KitchenFileLine> kitchen_file_lines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<KitchenFileLine> lines;
  int number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t newline = text.find('\n', at);
    std::string_view raw = text.substr(at, newline == std::string_view::npos ? std::string_view::npos : newline - at);
    at = newline == std::string_view::npos ? text.size() : newline + 1;
    // Counted before any line is passed over, so the number in an error is the line's place in the
    // file.
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Runs before the test for "#", so a comment line that cannot be converted throws as well.
    const std::optional<std::string> bytes = utf8_to_cp437(raw);
    if (!bytes) throw KitchenFileError(number, "not UTF-8, or a character the recipes cannot hold");
    KitchenFileLine line{number, {}};
    for (char c : *bytes) {
      if (c == '\t') c = ' ';
      if (static_cast<unsigned char>(c) < 32) throw KitchenFileError(number, "a control character");
      if (c == ' ' && (line.text.empty() || line.text.back() == ' ')) continue;
      line.text += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    while (!line.text.empty() && line.text.back() == ' ') line.text.pop_back();
    if (line.text.empty() || line.text[0] == '#') continue;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<WrittenAmount> amount_at_end(const KitchenFileLine& line) {
  const std::vector<std::string> words = words_of(line.text);
  // Starts at the second word, since the first belongs to the name even when it is a number.
  for (std::size_t k = 1; k < words.size(); ++k) {
    std::optional<Rational> quantity = number_word(words[k]);
    if (!quantity) continue;
    std::size_t unit_from = k + 1;
    // Joins "1 1/2" into 3/2. Only a whole number takes a fraction after it, and only one below 1.
    if (quantity->denominator() == 1 && unit_from < words.size() && words[unit_from].find('/') != std::string::npos)
      if (const std::optional<Rational> fraction = number_word(words[unit_from]); fraction && *fraction < 1) {
        *quantity += *fraction;
        ++unit_from;
      }
    if (*quantity <= 0) throw KitchenFileError(line.number, "an amount of nothing");
    std::string unit_text;
    for (std::size_t u = unit_from; u < words.size(); ++u) unit_text += (unit_text.empty() ? "" : " ") + words[u];
    Unit unit = bare_count();
    if (!unit_text.empty()) {
      const std::optional<UnitAt> found = unit_at(unit_text);
      // The unit has to use up all the text left; a known unit with further words after it is
      // refused.
      if (!found || found->length != unit_text.size())
        throw KitchenFileError(line.number, "\"" + cp437_to_utf8(unit_text) + "\" is no unit");
      unit = found->unit;
    }
    std::size_t name_length = 0;
    // Each word after the first adds its blank: BROWN SUGAR 2 CUPS gives 5 + 6 = 11, the name
    // without the blank after it.
    for (std::size_t w = 0; w < k; ++w) name_length += words[w].size() + (w > 0 ? 1 : 0);
    return WrittenAmount{amount_of(*quantity, unit), name_length};
  }
  return std::nullopt;
}

}  // namespace larder
