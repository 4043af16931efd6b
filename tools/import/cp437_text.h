#pragma once
// Imported text brought into code page 437, the character set of the
// records: capitals where the code page has them, a transliteration where
// a character has no form, and a report line for every character changed.
#include <string>
#include <string_view>
#include <vector>

namespace larder::tool {

enum class LetterCase { keep, capitals };

// UTF-8 (normalised to composed letters) as code page 437 bytes. Tabs and
// line breaks become blanks. A letter whose capital the code page lacks
// (â, è) stays as it is. A character with no form (control characters and
// the symbols the code page draws for control bytes included, so that no
// such byte ever reaches a record) becomes its Latin transliteration (œ
// OE, — -, ø O) or else "?", and `changes` gets a line naming it.
std::string to_cp437(std::string_view utf8, LetterCase letter_case, const std::string& where,
                     std::vector<std::string>& changes);

// A code page 437 byte that is a letter (ASCII or accented).
bool is_cp437_letter(char byte);
// The ASCII capitals of an accented code page 437 letter (É E, Æ AE, ß SS);
// "" for any other byte.
std::string base_letters(char byte);

}  // namespace larder::tool
