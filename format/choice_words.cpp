/*
 * Turns the one-character codes stored in the choice fields into words and back, from one table of
 * lists. The other functions all go through choice_words, whose list is empty for any other field,
 * so that such a field has no valid code.
 */
#include "format/choice_words.h"

#include <array>

namespace larder {

const std::vector<std::string>& choice_words(int f) {
  // A code is a word's place in its list, so a word put in anywhere but at the end would change
  // what codes already stored mean.
  static const std::array<std::vector<std::string>, 4> lists = {{
      {"BREAKFAST", "BRUNCH", "LUNCH", "DINNER", "SNACK", "PARTY", "PICNIC"},
      {"HORS D'OEUVRE", "APPETIZER", "MAIN", "SALAD", "SIDE", "SOUP", "DESSERT"},
      {"HOT", "COLD", "ROOM", "FROZEN"},
      {"EASY", "AVERAGE", "DIFFICULT"},
  }};
  static const std::vector<std::string> none;
  if (!is_choice_field(f)) return none;
  return lists[static_cast<std::size_t>(f - kFirstChoiceLine)];
}

// Field 10 has three words, so '3' passes and '4' does not.
bool is_choice_code(int field, char c) { return c >= '1' && c - '0' <= static_cast<int>(choice_words(field).size()); }

std::string choice_word(int field, char code) {
  if (!is_choice_code(field, code)) return {};
  return choice_words(field)[static_cast<std::size_t>(code - '1')];
}

// For field 8, "13" gives "HORS D'OEUVRE, MAIN".
std::string choice_words_text(int field, std::string_view codes) {
  const std::vector<std::string>& words = choice_words(field);
  std::string out;
  for (char c : codes) {
    if (!is_choice_code(field, c)) continue;
    if (!out.empty()) out += ", ";
    out += words[static_cast<std::size_t>(c - '1')];
  }
  return out;
}

// The match is exact, case included: in field 8 "SOUP" gives '6' and "Soup" gives 0.
char choice_code(int field, std::string_view word) {
  const std::vector<std::string>& words = choice_words(field);
  for (std::size_t k = 0; k < words.size(); ++k)
    if (words[k] == word) return static_cast<char>('1' + k);
  return 0;
}

}  // namespace larder
