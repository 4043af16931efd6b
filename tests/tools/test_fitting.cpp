// How a foreign recipe is fitted onto Larder's lines: quantities, units,
// refilled directions, categories to fields, and what does not fit.
#include <gtest/gtest.h>

#include "tools/import/ingredient_measures.h"
#include "tools/import/refill.h"
#include "tools/import/recipe_fitting.h"

namespace larder::tool {
namespace {

// A null want marks a text that gives no quantity. Decimals come back as fractions, so 1.25 gives
// 1-1/4 and 0.0625 gives 1/16, while 0.33 is refused rather than rounded. A fraction is not
// reduced: 10/16 stays 10/16. A hyphen joins a whole number to its fraction, so 1-1/2 passes but
// the range 1-2 does not.
TEST(Fitting, QuantitiesBecomeLarderQuantities) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 1/2", "1-1/2"},   {"0.5", "1/2"},        {"1.25", "1-1/4"},  {"2.0", "2"},      {".75", "3/4"},
      {"0.0625", "1/16"},   {"3/4", "3/4"},        {"10/16", "10/16"}, {"12", "12"},      {"\u00BD", "1/2"},
      {"1\u00BD", "1-1/2"}, {"2 \u00BE", "2-3/4"}, {"1-1/2", "1-1/2"}, {"0.33", nullptr}, {"1-2", nullptr},
      {"0", nullptr},       {"10 11/16", nullptr}, {"1.", "1"},        {"abc", nullptr},  {"", nullptr}};
  for (const auto& [text, want] : cases) {
    const std::optional<std::string> got = larder_quantity(text);
    if (want) {
      EXPECT_EQ(got, std::optional<std::string>(want)) << text;
    } else {
      // The value is streamed so that a quantity given where none was wanted shows up in the
      // failure; value_or keeps the expression valid when there is none.
      EXPECT_FALSE(got.has_value()) << text << " gave " << got.value_or("");
    }
  }
}

// Case tells t (TSP) from T (TBSP). The code c takes its number from the quantity, CUP up to 1 and
// CUPS for 2, but a word already in Larder's form is left alone: Cups with 1 stays CUPS and CUP
// with 3 stays CUP. An unknown word such as handful gives no unit.
TEST(Fitting, UnitsAreShortCapitalsAndLarderWordsStayAsTheyAre) {
  struct Case {
    const char* unit;
    double quantity;
    const char* want;
  };
  const Case cases[] = {{"t", 1, "TSP"},         {"T", 1, "TBSP"},      {"ts", 2, "TSP"}, {"tb", 1, "TBSP"},
                        {"c", 2, "CUPS"},        {"c", 0.5, "CUP"},     {"c", 1, "CUP"},  {"tablespoons", 3, "TBSP"},
                        {"Cups", 1, "CUPS"},     {"CUP", 3, "CUP"},     {"lg", 1, "LG"},  {"fl oz", 2, "FL OZ"},
                        {"cloves", 1, "CLOVES"}, {"clove", 2, "CLOVE"}, {"g", 250, "G"},  {"handful", 1, nullptr}};
  for (const Case& c : cases) {
    const std::optional<std::string> got = larder_unit(c.unit, c.quantity);
    if (c.want)
      EXPECT_EQ(got, std::optional<std::string>(c.want)) << c.unit;
    else
      EXPECT_FALSE(got) << c.unit;
  }
  // An export writes the code whose import gives the same word back.
  EXPECT_EQ(mealmaster_unit_code("CUPS", 2), "c");
  EXPECT_EQ(mealmaster_unit_code("TSP", 1), "ts");
  EXPECT_EQ(mealmaster_unit_code("TBSP", 1), "tb");
  // The quantity matters in this direction too: c with 2 would be read as CUPS, so CUP with 2 has
  // no code that keeps the word.
  EXPECT_FALSE(mealmaster_unit_code("CUP", 2));  // would read back as CUPS
  EXPECT_FALSE(mealmaster_unit_code("HANDFUL", 1));
}

// The split must lose nothing when the parts are put together again, so a word counts as a unit
// only if importing it gives the same word. FL OZ shows that a unit may be two words.
TEST(Fitting, SplitIngredientTakesOnlyAUnitThatReadsBackTheSame) {
  const IngredientParts cup = split_ingredient("1-1/2 CUPS FLOUR");
  EXPECT_EQ(cup.quantity, "1-1/2");
  EXPECT_EQ(cup.unit, "CUPS");
  EXPECT_EQ(cup.text, "FLOUR");
  EXPECT_EQ(split_ingredient("1 C FLOUR").unit, "");  // C alone would become CUP
  EXPECT_EQ(split_ingredient("2 FL OZ RUM").unit, "FL OZ");
  // A leading blank marks a line without a quantity; the blank itself is not part of the text that
  // comes back.
  const IngredientParts none = split_ingredient(" SALT TO TASTE");
  EXPECT_EQ(none.quantity, "");
  EXPECT_EQ(none.text, "SALT TO TASTE");
}

// The first line is 46 characters long, both blanks after the full stop included. Adding " with"
// would make 51, over the 47 a line holds, so the break comes before that word.
TEST(Fitting, RefillKeepsBlanksInsideALineAndBreaksAt47) {
  const std::vector<std::string> lines =
      refill("Heat the oven.  Butter a deep dish and line it with half of the pastry, then chill it.");
  // This has to stop the test on a wrong count, because the next checks index both lines.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Heat the oven.  Butter a deep dish and line it");
  EXPECT_EQ(lines[1], "with half of the pastry, then chill it.");
  EXPECT_LE(lines[0].size(), 47u);
}

TEST(Fitting, InstructionParagraphsAreThoseThatRefillGivesBack) {
  RecipeLines l{};
  l[32] = "Heat the oven.  Butter a deep dish and line it";  // greedy: one paragraph with 33
  l[33] = "with half of the pastry, then chill it.";
  l[34] = "Fill.";  // would fit after 33: a paragraph of its own
  l[36] = "Bake.";  // after an empty line
  const std::vector<std::string> p = instruction_paragraphs(l);
  const std::vector<std::string> want = {
      "Heat the oven.  Butter a deep dish and line it with half of the pastry, then chill it.", "Fill.", "", "Bake."};
  EXPECT_EQ(p, want);
}

// Several tests share this recipe and count on its details: Dinner stands twice among the
// categories, the yield is a number with a word after it, Salt has no quantity, 1-2 is a range,
// and one ingredient has its first flag set. Changing an entry changes the lines and problem
// counts expected below.
ImportedRecipe sample() {
  ImportedRecipe r;
  r.title = "Chicken and Leek Pie";
  r.categories = {"Main dish", "Italian", "Dinner", "Lunch",    "Baked", "Christmas",
                  "Poultry",   "Low-fat", "Kids",   "Desserts", "Dinner"};
  r.yield = "2 pies";
  r.ingredients = {{"", "", "Salt", false, false},
                   {"1 1/2", "lb", "Chicken thighs, boned", false, false},
                   {"", "", "For the pastry", true, false},
                   {"0.5", "c", "Butter", false, false},
                   {"1-2", "T", "cold water", false, false}};
  r.paragraphs = {"Simmer the chicken with the leeks for twenty minutes, then leave it to cool in its stock.", "",
                  "Fill the pie."};
  return r;
}

TEST(Fitting, CategoriesFillTheFieldsWhoseWordsTheyAreAndTheRestGoToComments) {
  const Fitted f = fit_recipe(sample(), true, "FAMILY BOOK");
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(f.problems.empty()) << f.problems.front();
  const RecipeLines& l = f.lines;
  EXPECT_EQ(l[1], "CHICKEN AND LEEK PIE");
  EXPECT_EQ(l[2], "CHICKEN THIGHS");  // the first ingredient with a quantity
  EXPECT_EQ(l[3], "BAKED");
  EXPECT_EQ(l[4], "ITALIAN");
  EXPECT_EQ(l[5], "FAMILY BOOK");
  EXPECT_EQ(l[6], "POULTRY");
  EXPECT_EQ(l[7], "43");  // DINNER, LUNCH; the second DINNER is passed over
  EXPECT_EQ(l[8], "37");  // MAIN, DESSERT
  EXPECT_EQ(l[12], "CHRISTMAS");
  EXPECT_EQ(l[13], "LOW-FAT, KIDS, YIELD: 2 PIES");
  EXPECT_EQ(l[15], "2");
  EXPECT_EQ(l[16], " SALT");
  EXPECT_EQ(l[17], "1-1/2 LB CHICKEN THIGHS, BONED");
  EXPECT_EQ(l[18], " FOR THE PASTRY");
  EXPECT_EQ(l[19], "1/2 CUP BUTTER");
  // A range is not a quantity Larder can hold, so it stays in the text and the line starts with a
  // blank like any other without a quantity. Its unit is still turned from T into TBSP.
  EXPECT_EQ(l[20], " 1-2 TBSP COLD WATER");
  EXPECT_EQ(l[32], "Simmer the chicken with the leeks for twenty");
  EXPECT_EQ(l[33], "minutes, then leave it to cool in its stock.");
  // The empty paragraph in the sample takes up a line here, which keeps the gap before the last
  // step.
  EXPECT_EQ(l[34], "");
  EXPECT_EQ(l[35], "Fill the pie.");
}

TEST(Fitting, OtherSpellingsOfTheChoiceWordsGiveTheirCodes) {
  struct Case {
    const char* category;
    int field;
    const char* codes;
  };
  const Case cases[] = {{"Snacks", 7, "5"},         {"Parties", 7, "6"},          {"Picnics", 7, "7"},
                        {"Hors d'oeuvres", 8, "1"}, {"Appetizers", 8, "2"},       {"Main course", 8, "3"},
                        {"Main courses", 8, "3"},   {"Main dishes", 8, "3"},      {"Salads", 8, "4"},
                        {"Sides", 8, "5"},          {"Side dish", 8, "5"},        {"Side dishes", 8, "5"},
                        {"Soups", 8, "6"},          {"Room temperature", 9, "3"}, {"Frozen", 9, "4"},
                        {"Difficult", 10, "3"},     {"Brunches", 7, ""}};
  // Each category is fitted alone, so the codes in the field can come from nothing else. Brunches
  // is not a known spelling and must leave the field empty.
  for (const Case& c : cases) {
    ImportedRecipe r;
    r.title = "Pie";
    r.categories = {c.category};
    EXPECT_EQ(fit_recipe(r, true, "").lines[static_cast<std::size_t>(c.field)], c.codes) << c.category;
  }
}

TEST(Fitting, KeysAreMadeToStartWithALetterAndDefaultsFillTheRest) {
  ImportedRecipe r;
  r.title = "7-Layer Dip";
  r.paragraphs = {"Spread the layers in a glass dish."};
  const Fitted f = fit_recipe(r, true, "B12 NOTES");
  EXPECT_EQ(f.lines[1], "LAYER DIP");
  ASSERT_EQ(f.problems.size(), 1u);  // the dropped "7-" is a change
  EXPECT_NE(f.problems[0].find("Name does not begin with a letter"), std::string::npos);
  EXPECT_EQ(f.lines[2], "UNKNOWN");
  EXPECT_EQ(f.lines[3], "UNKNOWN");
  EXPECT_EQ(f.lines[4], "UNKNOWN");
  EXPECT_EQ(f.lines[5], "B 12 NOTES");  // a blank after the first letter, nothing lost
}

// What does not fit is named, and every word is kept: a long text goes on
// over continuation lines, ingredients past the 16th line and the full name
// start the instructions, and instructions past the 19th line continue in
// a recipe of their own.
TEST(Fitting, WhatDoesNotFitIsNamedAndEveryWordKept) {
  ImportedRecipe r = sample();
  r.title = "A Very Long Title For A Small Card Indeed";
  r.ingredients.resize(18, {"1", "", "Egg", false, false});
  r.ingredients[5].text = "Tomatoes, peeled, seeded and finely chopped";
  r.paragraphs.assign(20, "Stir.");
  r.paragraphs[1] = "Add the \u20AC sign.";
  const Fitted f = fit_recipe(r, true, "");
  const std::vector<std::string> problems = {
      "Name is longer than 30 characters: A VERY LONG TITLE FOR A SMALL CARD INDEED",
      "ingredient 6: the text is longer than 28 columns: TOMATOES, PEELED, SEEDED AND FINELY CHOPPED",
      "more than 16 ingredient lines (19); the empty ones left out and the ingredients past the last line that "
      "holds them put at the start of the instructions as Also: lines",
      "instruction 6: the character \u20AC (U+20AC) has no code page 437 form; written as ?",
      "more than 19 instruction lines (24); the rest continued in 1 more recipe, A VERY LONG TITLE FOR A (2)"};
  EXPECT_EQ(f.problems, problems);
  const RecipeLines& l = f.lines;
  EXPECT_EQ(l[1], "A VERY LONG TITLE FOR A SMALL");  // at a word
  // The text may take 28 columns, and TOMATOES, PEELED, SEEDED AND fills exactly that; the rest
  // goes on in a line starting with a blank and a hyphen.
  EXPECT_EQ(l[21], "1 TOMATOES, PEELED, SEEDED AND");
  EXPECT_EQ(l[22], " -FINELY CHOPPED");
  EXPECT_EQ(l[31], "1 EGG");
  EXPECT_EQ(l[32], "A VERY LONG TITLE FOR A SMALL CARD INDEED");
  for (int n = 33; n <= 35; ++n) EXPECT_EQ(l[static_cast<std::size_t>(n)], "Also: 1 EGG") << n;
  EXPECT_EQ(l[36], "Stir.");
  EXPECT_EQ(l[37], "Add the ? sign.");
  EXPECT_EQ(l[50], "Stir.");
  ASSERT_EQ(f.more.size(), 1u);
  const RecipeLines& two = f.more[0];
  // The name is cut again to make room for the number: with SMALL it would be 29 characters plus 4
  // for " (2)", over the limit of 30.
  EXPECT_EQ(two[1], "A VERY LONG TITLE FOR A (2)");
  for (int n = 2; n <= 12; ++n) EXPECT_EQ(two[static_cast<std::size_t>(n)], l[static_cast<std::size_t>(n)]) << n;
  EXPECT_EQ(two[13], "PART 2 OF 2, CONTINUING");
  EXPECT_EQ(two[14], l[1]);
  EXPECT_EQ(two[16], "");
  for (int n = 32; n <= 36; ++n) EXPECT_EQ(two[static_cast<std::size_t>(n)], "Stir.") << n;
  EXPECT_EQ(two[37], "");
}

TEST(Fitting, ExplicitFieldsWinAndCategoriesThatRepeatThemArePassedOver) {
  ImportedRecipe r = sample();
  // A choice field given in words becomes codes word by word, and a repeat is kept: BRUNCH, BRUNCH
  // gives 22. That differs from categories, where a second DINNER is dropped.
  r.fields = {{2, "LEEKS"}, {3, "FRIED"}, {4, "NORDIC"}, {7, "BRUNCH, BRUNCH"}, {11, ":45"}, {13, "ONE"}, {14, "TWO"}};
  r.categories = {"FRIED", "NORDIC", "BRUNCH"};
  r.yield = "6";
  const Fitted f = fit_recipe(r, true, "");
  EXPECT_TRUE(f.problems.empty()) << f.problems.front();
  EXPECT_EQ(f.lines[2], "LEEKS");
  EXPECT_EQ(f.lines[3], "FRIED");
  EXPECT_EQ(f.lines[4], "NORDIC");
  EXPECT_EQ(f.lines[7], "22");
  EXPECT_EQ(f.lines[11], ":45");
  // The comments hold just what was given for them. The categories repeat fields already set, and
  // a yield that is a bare number adds no YIELD text.
  EXPECT_EQ(f.lines[13], "ONE");
  EXPECT_EQ(f.lines[14], "TWO");
}

TEST(Fitting, TheShortLayoutHasNoPlaceForIngredientsOrDirections) {
  // The false asks for the short layout. The 2 named in the first problem is the number taken from
  // the yield "2 pies".
  const Fitted f = fit_recipe(sample(), false, "");
  ASSERT_EQ(f.problems.size(), 3u);  // Serves too
  EXPECT_EQ(f.problems[0], "the short layout has no Serves; 2 left out");
  EXPECT_EQ(f.lines[16], "");
  EXPECT_EQ(f.lines[15], "");
}

}  // namespace
}  // namespace larder::tool
