#pragma once
// Numbers as the screen and printer show them, and the value of a text.
#include <string>
#include <string_view>

namespace larder {

// Shortest decimal form with a leading blank (or "-"): " 12", " .5", "-3".
std::string number_text(double n);
// The same with one trailing blank, as numbers are shown inline: " 12 ".
std::string inline_number(double n);
// The decimal number at the start of a text (leading blanks skipped, digits
// with at most one point, an optional sign); 0 when there is none.
double text_value(std::string_view text);
// The whole number from lowest to highest that a typed text names, or 0:
// a number with a fraction names no record and is refused like one out of
// range.
int typed_record_number(std::string_view text, int lowest, int highest);
// How many digits n has (at least 1): the width of a field for numbers up
// to n.
int digit_count(int n);

}  // namespace larder
