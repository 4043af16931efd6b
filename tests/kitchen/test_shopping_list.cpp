/*
 * Checks how the ingredient lines of several recipes become one shopping list. Each test builds
 * recipes with the recipe helper, passes them to shopping_list with a unit system and the kitchen
 * files it needs, and mostly compares the result as text through shown. A line's amount may end up
 * in the summed items or among those the pantry covers, and text without a usable amount goes to
 * the unsummed lines. Entries refer back to their recipes and lines, which some tests check too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kitchen/amount_text.h"
#include "kitchen/shopping_list.h"

namespace larder {
namespace {

// serves is the number the lines are written for and servings the number wanted. In these tests
// the amounts stay as written when servings is missing.
ChosenRecipe recipe(int number, std::optional<Rational> serves, std::optional<Rational> servings,
                    std::vector<std::string> lines) {
  return ChosenRecipe{number, "RECIPE " + std::to_string(number), serves, servings, std::move(lines)};
}

// "NAME: AMOUNT and AMOUNT" for each item, as one text to compare.
std::vector<std::string> shown(const ShoppingList& list) {
  std::vector<std::string> out;
  for (const ShoppingItem& item : list.items) {
    std::string line = item.ingredient + ":";
    // An item has more than one amount when its amounts could not be added, as with butter by
    // weight and by volume.
    for (std::size_t k = 0; k < item.amounts.size(); ++k)
      line += (k ? " and " : " ") + measured(item.amounts[k]).text();
    out.push_back(line);
  }
  return out;
}

using Lines = std::vector<std::string>;

// In teaspoons the milk is 24 from the first recipe, 9 from the second and 64 from the third: 97,
// which is 2 cups (96) and 1 over.
TEST(ShoppingList, RescalesExactlyAndSumsWithinAFamily) {
  const ShoppingList list = shopping_list(
      {recipe(1, 4, 6, {"1/3 CUP MILK", "1 ONION, CHOPPED", "2 LG EGGS", "1 TSP SALT"}),
       recipe(2, 2, std::nullopt, {"3 TBSP MILK", "2 ONIONS, SLICED", "3 EGGS", "1/2 LB BUTTER", "1 OZ BUTTER"}),
       recipe(3, std::nullopt, std::nullopt, {"1 CUP MILK", "1/3 CUP MILK", "1/2 CUP BUTTER", "2 CLOVES GARLIC"})},
      UnitSystem::as_written, KitchenFiles{});
  // 1/3 cup for 4 made for 6 is 1/2 cup; with 3 tbsp and 1-1/3 cups, 2 cups and a teaspoon.
  EXPECT_EQ(shown(list), (Lines{"BUTTER: 9 OZ and 1/2 CUP", "EGGS: 6", "GARLIC: 2 CLOVE", "MILK: 2 CUP + 1 TSP",
                                "ONION: 3-1/2", "SALT: 1-1/2 TSP"}));
  // The index relies on the order just checked, where ONION is fifth.
  const ShoppingItem& onion = list.items[4];
  EXPECT_EQ(onion.notes, (Lines{"CHOPPED", "SLICED"}));
  EXPECT_EQ(onion.from, (std::vector<int>{1, 2}));
  // A LineRef is the recipe number and the line's position counted from 1; the onion is the second
  // line of both recipes.
  EXPECT_EQ(onion.lines, (std::vector<LineRef>{{1, 2}, {2, 2}}));
  // The size word becomes a note, so LG EGGS and EGGS add up as one ingredient.
  EXPECT_EQ(list.items[1].notes, (Lines{"LG"}));
  EXPECT_EQ(onion.aisle, kOtherAisle);
}

// The empty line gives no entry. 2 CUPS names no ingredient, and 0.5 is not a quantity the kitchen
// notation reads, so both are kept as text.
TEST(ShoppingList, LinesWithoutAmountsAreListedOnceEachNeverDropped) {
  const ShoppingList list =
      shopping_list({recipe(4, 4, 8, {" SALT TO TASTE", "", " FOR THE SAUCE:", "2 CUPS", "0.5 CUP CREAM"}),
                     recipe(9, 4, 8, {" SALT TO TASTE", "1 TBSP OIL"})},
                    UnitSystem::as_written, KitchenFiles{});
  ASSERT_EQ(list.unsummed.size(), 4u);
  EXPECT_EQ(list.unsummed[0].text, "SALT TO TASTE");
  EXPECT_EQ(list.unsummed[0].from, (std::vector<int>{4, 9}));
  EXPECT_EQ(list.unsummed[0].lines, (std::vector<LineRef>{{4, 1}, {9, 1}}));
  EXPECT_EQ(list.unsummed[1].text, "FOR THE SAUCE:");
  EXPECT_EQ(list.unsummed[2].text, "2 CUPS");
  EXPECT_EQ(list.unsummed[3].text, "0.5 CUP CREAM");
  EXPECT_EQ(shown(list), (Lines{"OIL: 2 TBSP"}));
}

// In teaspoons, 250 ml is about 50.7; with the cup's 48 that is 98.7, or 2 cups and roughly 2-3/4.
// The tilde marks such rounded results, while the quart of stock stays exact in US units.
TEST(ShoppingList, UsAndMetricSumOneDimensionAndBothShowUs) {
  const std::vector<ChosenRecipe> recipes = {
      recipe(1, std::nullopt, std::nullopt, {"1 CUP MILK", "250 ML MILK", "100 G FLOUR", "1 LB FLOUR", "1 QT STOCK"})};
  EXPECT_EQ(shown(shopping_list(recipes, UnitSystem::as_written, {})),
            (Lines{"FLOUR: 100 G and 1 LB", "MILK: 1 CUP and 250 ML", "STOCK: 1 QUART"}));
  EXPECT_EQ(shown(shopping_list(recipes, UnitSystem::us, {})),
            (Lines{"FLOUR: ~1 LB + 3-1/2 OZ", "MILK: ~2 CUP + 2-3/4 TSP", "STOCK: 1 QUART"}));
  EXPECT_EQ(shown(shopping_list(recipes, UnitSystem::both, {})), shown(shopping_list(recipes, UnitSystem::us, {})));
  EXPECT_EQ(shown(shopping_list(recipes, UnitSystem::metric, {})),
            (Lines{"FLOUR: ~554 G", "MILK: ~487 ML", "STOCK: ~946 ML"}));
}

// The synonym is written in the singular but also catches SCALLIONS. Cans, pounds and loose
// tomatoes stay separate amounts of one item.
TEST(ShoppingList, SynonymsAndPluralsMerge) {
  KitchenFiles files;
  files.synonyms = read_synonyms("SCALLION = GREEN ONION\n");
  const ShoppingList list = shopping_list(
      {recipe(1, std::nullopt, std::nullopt,
              {"2 SCALLIONS, SLICED", "1 GREEN ONION", "2 TOMATOES", "1 TOMATO", "1 CAN TOMATOES", "1 LB TOMATOES"})},
      UnitSystem::as_written, files);
  EXPECT_EQ(shown(list), (Lines{"GREEN ONION: 3", "TOMATO: 3 and 1 CAN and 1 LB"}));
}

// The cup of flour weighs 120 g and joins the 100 g. Sugar has a density but no weight to join,
// and rice has both kinds of amount but no density.
TEST(ShoppingList, ADensityWeighsVolumesOnlyWhereAWeightIsThereToo) {
  KitchenFiles files;
  files.densities = read_densities("FLOUR 1 CUP = 120 G\nSUGAR 1 CUP = 200 G\n");
  const ShoppingList list =
      shopping_list({recipe(1, std::nullopt, std::nullopt,
                            {"1 CUP FLOUR", "100 G FLOUR", "1 CUP SUGAR", "1 CUP RICE", "100 G RICE"})},
                    UnitSystem::as_written, files);
  EXPECT_EQ(shown(list), (Lines{"FLOUR: ~220 G", "RICE: 1 CUP and 100 G", "SUGAR: 1 CUP"}));
}

TEST(ShoppingList, ThePantryCoversWhatItHoldsAndListsItApart) {
  KitchenFiles files;
  // A pantry name without an amount, like SALT, covers whatever is asked for. The others are
  // subtracted: 3-1/2 cups of flour less 1 leaves 2-1/2.
  files.pantry = read_pantry("SALT\nFLOUR 1 CUP\nMILK 1 L\nEGGS 2\n");
  files.aisles = read_aisles("DAIRY: MILK, EGG\nBAKING: FLOUR\n");
  const ShoppingList list = shopping_list(
      {recipe(1, std::nullopt, std::nullopt,
              {"1 TSP SALT", " SALT TO TASTE", "3 CUPS FLOUR", "1/2 CUP FLOUR", "2 CUPS MILK", "6 EGGS", " PEPPER"})},
      UnitSystem::as_written, files);
  EXPECT_EQ(shown(list), (Lines{"EGGS: 4", "FLOUR: 2-1/2 CUP"}));
  EXPECT_EQ(list.items[0].aisle, "DAIRY");
  EXPECT_EQ(list.items[1].aisle, "BAKING");
  ASSERT_EQ(list.covered.size(), 4u);
  EXPECT_EQ(list.covered[0].ingredient, "EGGS");
  // The covered amount is what the pantry supplies towards the need: 2 of the 6 eggs, but only 2
  // cups of the litre of milk.
  EXPECT_EQ(measured(list.covered[0].amounts[0]).text(), "2");
  EXPECT_EQ(list.covered[1].ingredient, "FLOUR");
  EXPECT_EQ(measured(list.covered[1].amounts[0]).text(), "1 CUP");
  // A litre covers two cups, whatever the system the recipe wrote.
  EXPECT_EQ(list.covered[2].ingredient, "MILK");
  EXPECT_EQ(measured(list.covered[2].amounts[0]).text(), "2 CUP");
  EXPECT_EQ(list.covered[3].ingredient, "SALT");
  EXPECT_EQ(measured(list.covered[3].amounts[0]).text(), "1 TSP");
  // The pantry also takes in the SALT TO TASTE line, which would otherwise be unsummed; PEPPER is
  // not in the pantry and stays there.
  EXPECT_EQ(list.covered[3].lines, (std::vector<LineRef>{{1, 1}, {1, 2}}));
  ASSERT_EQ(list.unsummed.size(), 1u);
  EXPECT_EQ(list.unsummed[0].text, "PEPPER");
}

// Blanks around the number are ignored and a range gives its lower end. Zero, an empty text and a
// word give no servings.
TEST(ShoppingList, ServesTextGivesTheServings) {
  EXPECT_EQ(servings_of(" 4 "), Rational(4));
  EXPECT_EQ(servings_of("12"), Rational(12));
  EXPECT_EQ(servings_of("2.5"), Rational(5, 2));
  EXPECT_EQ(servings_of("4-6"), Rational(4));
  EXPECT_FALSE(servings_of(""));
  EXPECT_FALSE(servings_of("0"));
  EXPECT_FALSE(servings_of("FEW"));
}

}  // namespace
}  // namespace larder
