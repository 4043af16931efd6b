#pragma once
// The words of the choice fields 7-10 (Meal(s), Course(s), Temperature(s),
// Effort): each stored character of such a field is the code of one word,
// "1" the first. The form lists and shows them, the printed recipe and the
// index pages spell them out, and larder-file reads and writes them in
// other formats: all from these lists.
#include <string>
#include <string_view>
#include <vector>

namespace larder {

inline constexpr int kFirstChoiceLine = 7;
inline constexpr int kLastChoiceLine = 10;

inline constexpr bool is_choice_field(int line) { return line >= kFirstChoiceLine && line <= kLastChoiceLine; }

// The words of choice field 7-10, code 1 first; none for another field.
const std::vector<std::string>& choice_words(int field);
// Whether c is the code of one of the field's words.
bool is_choice_code(int field, char c);
// The word of a code, "" for a code the field does not have.
std::string choice_word(int field, char code);
// The words of the codes in the order given, ", " between them; a code
// that names no word (a file written elsewhere) is passed over.
std::string choice_words_text(int field, std::string_view codes);
// The code of one of the field's words ('1' for the first), 0 for any
// other text.
char choice_code(int field, std::string_view word);

}  // namespace larder
