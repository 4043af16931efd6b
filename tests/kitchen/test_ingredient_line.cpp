/*
 * Checks how read_ingredient_line splits one stored recipe line into a kind, a quantity, a unit, a
 * name and notes. A table of stored lines with their expected parts feeds one parameterized test,
 * so a new case is a new row. A separate test covers the kept text and the length of the quantity
 * within it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kitchen/ingredient_line.h"

namespace larder {
namespace {

using Kind = IngredientLine::Kind;

// One stored line and its expected parts. Rows are filled by position, so reordering the fields
// means reordering the rows. The quantity, unit and rest of a row that is not quantified are
// placeholders that no check reads.
struct LineCase {
  const char* stored;
  Kind kind;
  Rational quantity;
  const char* unit;
  const char* name;
  // Compared as a whole, so order counts: SMALL comes before HALVED, as in the line.
  std::vector<std::string> notes;
  // The text after the quantity, notes included. Units such as CUP, LB and FL OZ are gone from it,
  // but PINCH, CLOVE and 14-OZ CAN stay: "1 PINCH OF SAFFRON" leaves "PINCH OF SAFFRON".
  const char* rest;
};

class ReadLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadLine, SplitsQuantityUnitNameAndNotes) {
  const LineCase& c = GetParam();
  const IngredientLine line = read_ingredient_line(c.stored);
  EXPECT_EQ(line.kind, c.kind);
  EXPECT_EQ(line.name, c.name);
  EXPECT_EQ(line.notes, c.notes);
  // Name and notes are checked above this return because they hold for lines without an amount
  // too.
  if (c.kind != Kind::quantified) return;
  EXPECT_EQ(line.quantity, c.quantity);
  // The unit is in the singular, CUPS giving CUP, and is empty for things simply counted, such as
  // eggs.
  EXPECT_EQ(line.unit.name, c.unit);
  EXPECT_EQ(line.rest, c.rest);
}

// Some rows mark boundaries. "2 CLOVES" has nothing after the unit word, so CLOVES becomes the
// name, while "2 CUPS" keeps its unit and has an empty name. "0.5" and "1/0" are not read as
// quantities, so the whole line becomes the name. A lone backslash counts as empty, like blanks.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadLine,
    ::testing::Values(
        LineCase{"1-1/2 CUPS FLOUR, SIFTED           ",
                 Kind::quantified,
                 Rational(3, 2),
                 "CUP",
                 "FLOUR",
                 {"SIFTED"},
                 "FLOUR, SIFTED"},
        LineCase{"1 ONION, CHOPPED", Kind::quantified, 1, "", "ONION", {"CHOPPED"}, "ONION, CHOPPED"},
        // Size words are notes, before the unit or after it.
        LineCase{"2 LG EGGS", Kind::quantified, 2, "", "EGGS", {"LG"}, "LG EGGS"},
        LineCase{"1 SMALL CLOVE GARLIC", Kind::quantified, 1, "CLOVE", "GARLIC", {"SMALL"}, "SMALL CLOVE GARLIC"},
        LineCase{"1 LB SMALL POTATOES, HALVED",
                 Kind::quantified,
                 1,
                 "LB",
                 "POTATOES",
                 {"SMALL", "HALVED"},
                 "SMALL POTATOES, HALVED"},
        // How it is prepared, before the name, is a note too; a product's own word is not.
        LineCase{"1/2 CUP CHOPPED PARSLEY",
                 Kind::quantified,
                 Rational(1, 2),
                 "CUP",
                 "PARSLEY",
                 {"CHOPPED"},
                 "CHOPPED PARSLEY"},
        LineCase{"2 RIPE TOMATOES, GRATED",
                 Kind::quantified,
                 2,
                 "",
                 "TOMATOES",
                 {"RIPE", "GRATED"},
                 "RIPE TOMATOES, GRATED"},
        LineCase{"1 LB GROUND BEEF", Kind::quantified, 1, "LB", "GROUND BEEF", {}, "GROUND BEEF"},
        // Parentheses, and the first comma's note keeps its own commas.
        LineCase{"1 CUP FLOUR (SIFTED), PACKED, COLD",
                 Kind::quantified,
                 1,
                 "CUP",
                 "FLOUR",
                 {"SIFTED", "PACKED, COLD"},
                 "FLOUR (SIFTED), PACKED, COLD"},
        LineCase{"2 TBSP BUTTER; SOFT", Kind::quantified, 2, "TBSP", "BUTTER", {"SOFT"}, "BUTTER; SOFT"},
        LineCase{
            "1 14-OZ CAN COCONUT MILK", Kind::quantified, 1, "14-OZ CAN", "COCONUT MILK", {}, "14-OZ CAN COCONUT MILK"},
        LineCase{"1 PINCH OF SAFFRON", Kind::quantified, 1, "PINCH", "SAFFRON", {}, "PINCH OF SAFFRON"},
        LineCase{"2 FL OZ CREAM", Kind::quantified, 2, "FL OZ", "CREAM", {}, "CREAM"},
        // A mixed number written with a blank is the amount a cook means.
        LineCase{"1 1/2 CUPS MILK", Kind::quantified, Rational(3, 2), "CUP", "MILK", {}, "MILK"},
        LineCase{"2 CLOVES", Kind::quantified, 2, "", "CLOVES", {}, "CLOVES"},
        LineCase{
            "3/4 TSP SALT TO TASTE", Kind::quantified, Rational(3, 4), "TSP", "SALT", {"TO TASTE"}, "SALT TO TASTE"},
        LineCase{"2 CUPS", Kind::quantified, 2, "CUP", "", {}, ""},
        // No amount: listed as it stands.
        LineCase{" SALT AND PEPPER TO TASTE", Kind::unquantified, 0, "", "SALT AND PEPPER", {"TO TASTE"}, ""},
        LineCase{" OIL FOR THE GRIDDLE", Kind::unquantified, 0, "", "OIL", {"FOR THE GRIDDLE"}, ""},
        LineCase{" SALT OR TO TASTE", Kind::unquantified, 0, "", "SALT", {"OR TO TASTE"}, ""},
        LineCase{"0.5 CUP MILK", Kind::unquantified, 0, "", "0.5 CUP MILK", {}, ""},
        LineCase{"1/0 CUP MILK", Kind::unquantified, 0, "", "1/0 CUP MILK", {}, ""},
        LineCase{" FOR THE SAUCE:", Kind::unquantified, 0, "", "FOR THE SAUCE", {}, ""},
        LineCase{"", Kind::empty, 0, "", "", {}, ""}, LineCase{"\\", Kind::empty, 0, "", "", {}, ""},
        LineCase{"      ", Kind::empty, 0, "", "", {}, ""}));

TEST(ReadLine, KeepsTheTextAsWritten) {
  EXPECT_EQ(read_ingredient_line(" SALT TO TASTE   ").text, "SALT TO TASTE");
  const IngredientLine mixed = read_ingredient_line("1 1/2 CUPS MILK");
  EXPECT_EQ(mixed.text, "1 1/2 CUPS MILK");
  // The length spans the whole mixed number with its inner blank: "1 1/2" is five characters.
  EXPECT_EQ(mixed.quantity_length, 5u);
}

}  // namespace
}  // namespace larder
