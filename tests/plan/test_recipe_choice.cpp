/*
 * Checks how command line text turns into a choice of recipes. A range such as 3-7:999 becomes a
 * first and last record number with optional servings, and a list of key=value texts becomes the
 * same Criteria a search works from. Text that fits neither form has to raise UsageError, so the
 * tests pair accepted spellings with refused ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/plan/recipe_choice.h"
#include "tools/set/tool_errors.h"

namespace larder::tool {
namespace {

struct RangeCase {
  const char* text;
  int first;
  int last;
  int servings;  // 0: as written
};

class RecipeRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RecipeRanges, ReadAsTheCommandLineWritesThem) {
  const RangeCase& c = GetParam();
  const RecipeRange r = parse_recipe_range(c.text);
  EXPECT_EQ(r.first, c.first);
  EXPECT_EQ(r.last, c.last);
  // Servings left out compare as 0 here. That cannot hide a real 0, since "12:0" is among the
  // refused texts below.
  EXPECT_EQ(r.servings.value_or(0), c.servings);
}

INSTANTIATE_TEST_SUITE_P(Good, RecipeRanges,
                         ::testing::Values(RangeCase{"12", 12, 12, 0}, RangeCase{"12:8", 12, 12, 8},
                                           RangeCase{"3-7", 3, 7, 0}, RangeCase{"3-7:999", 3, 7, 999},
                                           RangeCase{"9999", 9999, 9999, 0}, RangeCase{"5-5", 5, 5, 0}));

// The limits show in pairs with the accepted cases: 9999 passes and 10000 does not, 999 servings
// pass and 1000 do not, 5-5 passes and 7-3 does not.
TEST(RecipeRanges, AnythingElseIsAWrongCommandLine) {
  for (const char* bad : {"", "0", "12:", ":8", "12:0", "12:1000", "12:2.5", "12:x", "x", "3-", "-3", "7-3", "12:8:2",
                          "10000", "1.5", "3-7-9"})
    EXPECT_THROW(parse_recipe_range(bad), UsageError) << bad;
}

TEST(WhereCriteria, AreWhatTheSearchFormHolds) {
  const Criteria c =
      where_criteria({"name=pie ", "cuisine=FRENCH", "meals=dinner,Lunch", "courses=7", "comments=QUICK",
                      "comments=low fat", "ingredient=flour", "ingredient=EGGS", "time=1:30", "effort=AVERAGE"},
                     true);
  EXPECT_EQ(c.field[1], "PIE ");  // a blank is part of a key's prefix
  EXPECT_EQ(c.field[4], "FRENCH");
  // Each meal name becomes one digit, in either letter case, and the digits are joined without the
  // comma.
  EXPECT_EQ(c.field[7], "43");
  EXPECT_EQ(c.field[8], "7");
  EXPECT_EQ(c.field[10], "2");
  EXPECT_EQ(c.field[11], "1:30");
  // The time is kept twice: as typed in the field, and in hours for comparing, 1 + 30/60 = 1.5.
  EXPECT_FLOAT_EQ(c.time_limit, 1.5f);
  EXPECT_EQ(c.field[13], "QUICK");
  EXPECT_EQ(c.field[14], "LOW FAT");
  EXPECT_TRUE(c.ingredient_search);
  // Each ingredient gets a leading blank, and repeated ones add up in the order given.
  EXPECT_EQ(c.ingredients, (std::vector<std::string>{" FLOUR", " EGGS"}));
  EXPECT_FALSE(where_criteria({"name=PIE"}, true).ingredient_search);
}

TEST(WhereCriteria, TextTheFormWouldRefuseIsAWrongCommandLine) {
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"colour=RED"},
                                             {"name"},
                                             {"=PIE"},
                                             {"name="},
                                             {"name=1PIE"},
                                             {"name=P1E"},
                                             {"meals=SUPPER"},
                                             {"meals=8"},
                                             {"effort=12"},
                                             {"cuisine=MEDITERRANEAN"},
                                             {"name=PIE", "name=TART"},
                                             {"comments=A", "comments=B", "comments=C"},
                                             {"serves=4"},
                                             {"ingredient=A VERY LONG INGREDIENT TEXT INDEED"}})
    EXPECT_THROW(where_criteria(bad, true), UsageError) << bad.front();
  // The same criterion passes above with true: the second argument says whether ingredient
  // searches are possible at all.
  EXPECT_THROW(where_criteria({"ingredient=FLOUR"}, false), UsageError);
  std::vector<std::string> seventeen(17, "ingredient=SALT");
  EXPECT_THROW(where_criteria(seventeen, true), UsageError);
}

}  // namespace
}  // namespace larder::tool
