#pragma once
// What an ingredient line says: its quantity and unit, the ingredient it
// names and the notes about it. The ingredient is the text after the
// quantity and the unit, in capitals; what follows the first comma or
// semicolon, what stands in parentheses, a size word (SM, MED, LG, SMALL,
// MEDIUM, LARGE, ...), the words of how it is prepared that open the name
// (CHOPPED, DICED, MINCED, GRATED, MELTED, COLD, RIPE, ...), "TO TASTE",
// "AS NEEDED" and a closing "FOR ..." are notes ("1 LARGE ONION, CHOPPED"
// and "1 LG CHOPPED ONION" are both 1 ONION, noted LARGE and CHOPPED). A whole number followed by a fraction ("1 1/2
// CUPS") is read as the mixed number a cook means, though the programs' rescaling takes only its first number.
#include <string>
#include <string_view>
#include <vector>

#include "kitchen/rational.h"
#include "kitchen/units.h"

namespace larder {

struct IngredientLine {
  enum class Kind {
    empty,         // nothing on the line
    unquantified,  // no quantity that reads as an amount ("SALT TO TASTE", a heading, "0.5 CUP MILK")
    quantified,
  };
  Kind kind = Kind::empty;
  // The line as written, trailing blanks dropped; for a line entered
  // without a quantity, without its leading blank.
  std::string text;
  // quantified: the amount and its unit (bare_count() for "3 EGGS"), and
  // the length of the quantity as written ("1-1/2", "1 1/2").
  Rational quantity = 0;
  Unit unit;
  std::size_t quantity_length = 0;
  // quantified: the text after the quantity and the unit words, as
  // written ("FLOUR, SIFTED"); with a count, after the quantity only
  // ("LARGE ONIONS, CHOPPED"), so that the line reads the same around a
  // new quantity.
  std::string rest;
  // The ingredient named and the notes about it; the name may be empty
  // ("2 CUPS" alone, a heading).
  std::string name;
  std::vector<std::string> notes;
};

IngredientLine read_ingredient_line(std::string_view stored);

// The name and notes of an ingredient text without its quantity and unit
// ("LARGE ONIONS, CHOPPED" is ONIONS with LARGE and CHOPPED).
void name_and_notes(std::string_view text, std::string& name, std::vector<std::string>& notes);

// SM, SMALL, MED, MEDIUM, MD, LG, LARGE, XL, EXTRA-LARGE, JUMBO.
bool is_size_word(std::string_view word);

}  // namespace larder
