/*
 * Runs record_matches on one recipe and one set of criteria set by hand, without screen or files.
 * Row 1 of the session's table holds the recipe and row 2 the criteria, both by the same line
 * number, except that ingredient criteria are sought across the recipe's ingredient lines. Each
 * test has a fresh fixture, but the steps inside one test build on the lines left by earlier
 * steps.
 */
#include <gtest/gtest.h>

#include "platform/scripted_console.h"
#include "state/record_matches.h"

namespace larder {
namespace {

// Pads a text to the stored width of its line, as records are read back.
std::string stored(int line, std::string text) {
  // Cuts a text longer than the line as well as padding a shorter one.
  text.resize(static_cast<std::size_t>(line_width(line)), ' ');
  return text;
}

struct Matching : ::testing::Test {
  ScriptedConsole con;
  Disk disk{DriveMap{}};
  ScriptedPrinter printer;
  Session s{con, disk, printer, Edition::full};

  void recipe(int line, const std::string& text) { s.table.at(1, line) = stored(line, text); }
  // Left unpadded, because trailing blanks of a criterion count: "PIE " must not match PIES.
  void criterion(int line, const std::string& text) { s.table.at(2, line) = text; }
  bool passes() { return record_matches(s); }
};

TEST_F(Matching, EmptyCriteriaPassEveryRecipe) {
  recipe(1, "ANYTHING");
  EXPECT_TRUE(passes());
}

TEST_F(Matching, KeyFieldsAndFoodGroupArePrefixTests) {
  recipe(1, "PIE CRUST");
  criterion(1, "PIE ");
  EXPECT_TRUE(passes());
  recipe(1, "PIE");
  EXPECT_TRUE(passes());  // the blank of the padding matches
  recipe(1, "PIES");
  EXPECT_FALSE(passes());
  criterion(1, "");
  criterion(6, "FRU");
  recipe(6, "FRUIT");
  EXPECT_TRUE(passes());
  s.table.at(1, 6) = "";  // an empty line begins with nothing
  EXPECT_FALSE(passes());
}

TEST_F(Matching, ChoiceFieldsNeedOneCodeInCommon) {
  criterion(7, "25");
  // "135" shares the 5 with "25"; "13" shares nothing.
  for (auto [codes, expected] : std::vector<std::pair<std::string, bool>>{
           {"2", true}, {"135", true}, {"13", false}}) {
    recipe(7, codes);
    EXPECT_EQ(passes(), expected) << codes;
  }
}

TEST_F(Matching, EffortCriterionIsTheMostEffortWanted) {
  criterion(10, "2");
  for (auto [effort, expected] : std::vector<std::pair<std::string, bool>>{
           {"1", true}, {"2", true}, {"3", false}}) {
    recipe(10, effort);
    EXPECT_EQ(passes(), expected) << effort;
  }
  s.table.at(1, 10) = "";
  EXPECT_TRUE(passes());
}

TEST_F(Matching, TimeCriterionIsAnUpperLimitInHours) {
  criterion(11, "1:30");
  // The limit as a number is set by hand beside its text; 1:30 is 1.5 hours.
  s.search.time_limit = 1.5f;
  for (auto [time, expected] : std::vector<std::pair<std::string, bool>>{
           {"2:00", false}, {"1:30", true}, {"45", false}, {":45", true}}) {
    recipe(11, time);
    EXPECT_EQ(passes(), expected) << time;
  }
  s.table.at(1, 11) = "";
  EXPECT_TRUE(passes());
}

TEST_F(Matching, OccasionAndCommentsAreSubstringTests) {
  criterion(12, "PARTY");
  recipe(12, "BIRTHDAY PARTY");
  EXPECT_TRUE(passes());
  criterion(12, "");
  criterion(13, "LOW FAT");
  criterion(14, "QUICK");
  s.table.at(1, 13) = "";
  recipe(14, "QUICK AND LOW FAT");
  EXPECT_TRUE(passes());
  recipe(14, "QUICK");
  EXPECT_FALSE(passes());
}

TEST_F(Matching, AdditionalIngredientsMatchAtTheStartOfAWord) {
  s.ingredient_search = true;
  // The leading blank marks the start of a word: it is found in "CUPS FLOUR" but not in
  // "RICEFLOUR".
  criterion(16, " FLOUR");
  recipe(20, "1-1/2 CUPS FLOUR");
  EXPECT_TRUE(passes());
  recipe(20, "2 CUPS RICEFLOUR");
  EXPECT_FALSE(passes());
  // The criterion stays in the table but no longer counts, so the recipe just refused passes.
  s.ingredient_search = false;
  EXPECT_TRUE(passes());
}

TEST_F(Matching, EveryIngredientCriterionMustBeFound) {
  s.ingredient_search = true;
  criterion(16, " FLOUR");
  criterion(22, " SUGAR");
  recipe(16, "1 FLOUR");
  EXPECT_FALSE(passes());
  recipe(31, "1/2 CUP SUGAR");
  EXPECT_TRUE(passes());
}

}  // namespace
}  // namespace larder
