#include <gtest/gtest.h>

#include <string>

#include "platform/scripted_console.h"
#include "recipe/ingredients.h"

namespace larder {
namespace {

// Fills up to the stored width of an ingredient line; longer text is not cut.
std::string padded(std::string s, std::size_t width = 35) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class RecipeScaling : public ::testing::Test {
 protected:
  // The console comes first because ui is built on it.
  ScriptedConsole con;
  Ui ui{con};
  std::string& line(int n) { return ui.table.at(1, n); }
};

TEST_F(RecipeScaling, ScalesQuantityLinesAndReplacesServings) {
  // From 4 to 6 servings the factor is 1.5, so 1-1/2 becomes 2-1/4 and 2 becomes 3. Decimals, a
  // leading minus and a zero denominator are not taken as quantities, so those lines stay
  // unchanged, padding included.
  line(15) = "4  ";
  line(16) = padded("1-1/2 cups flour");
  line(17) = padded("salt and pepper");
  line(18) = padded("0.5 cup oil");
  line(19) = padded(".5 cup vinegar");
  line(20) = padded(" onion, chopped");
  line(21) = "";
  line(22) = padded("-1 cup");
  line(23) = padded("1/0 cup");
  line(31) = padded("2 eggs");
  const RecipeTable before = ui.table;

  scale_ingredients(ui, 6);

  EXPECT_EQ(line(15), " 6");
  EXPECT_EQ(trimmed(line(16)), "2-1/4 cups flour");
  EXPECT_EQ(trimmed(line(31)), "3 eggs");
  for (int n = 17; n <= 23; ++n) EXPECT_EQ(line(n), before.at(1, n)) << "line " << n;
  for (int n = 24; n <= 30; ++n) EXPECT_EQ(line(n), "") << "line " << n;
  // Only slot 1 changes.
  EXPECT_EQ(ui.table.slots[2], before.slots[2]);
  EXPECT_EQ(ui.table.slots[3], before.slots[3]);
}

TEST_F(RecipeScaling, ServingsTextBecomesTheNewNumberWhateverItWas) {
  // The leading digits count, so 12X is read as 12. Going to 6 halves the 3 cups to 1-1/2.
  line(15) = "12X";
  line(16) = padded("3 cups");
  scale_ingredients(ui, 6);
  EXPECT_EQ(line(15), " 6");
  EXPECT_EQ(trimmed(line(16)), "1-1/2 cups");

  line(15) = "2  ";
  line(16) = padded("3 cups");
  scale_ingredients(ui, 2.5F);
  EXPECT_EQ(line(15), " 2.5");
  // The decimal count goes through the same arithmetic: 3-1.5/2 is seven
  // characters long, so only the whole part is left.
  EXPECT_EQ(trimmed(line(16)), "3 cups");
}

TEST_F(RecipeScaling, RecipeWithoutServingsValueStaysAsItIs) {
  for (const char* serves : {"", "   ", "X  ", "0  ", "-4 "}) {
    line(15) = serves;
    line(16) = padded("1-1/2 cups flour");
    line(17) = padded("2 eggs");
    const RecipeTable before = ui.table;
    scale_ingredients(ui, 6);
    EXPECT_EQ(ui.table.slots, before.slots) << "serves '" << serves << "'";
  }
}

}  // namespace
}  // namespace larder
