#include <gtest/gtest.h>

#include "format/record_bytes.h"
#include "format/time_field.h"
#include "store/criteria.h"

namespace larder {
namespace {

// Pads a text to the stored width of its line, as records are read back.
std::string stored(int line, std::string text) {
  text.resize(static_cast<std::size_t>(line_width(line)), ' ');
  return text;
}

// A recipe as read and the criteria typed for it, line by line as the
// form holds them.
struct Matching : ::testing::Test {
  RecipeLines read{};
  RecipeLines typed{};
  bool ingredient_search = false;

  void recipe(int line, const std::string& text) { read[static_cast<std::size_t>(line)] = stored(line, text); }
  void criterion(int line, const std::string& text) { typed[static_cast<std::size_t>(line)] = text; }
  bool passes() { return record_matches(read, criteria_from_form(typed, kLastIngredientLine, ingredient_search)); }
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
  read[6] = "";  // an empty line begins with nothing
  EXPECT_FALSE(passes());
}

TEST_F(Matching, ChoiceFieldsNeedOneCodeInCommon) {
  criterion(7, "25");
  for (auto [codes, expected] : std::vector<std::pair<std::string, bool>>{{"2", true}, {"135", true}, {"13", false}}) {
    recipe(7, codes);
    EXPECT_EQ(passes(), expected) << codes;
  }
}

TEST_F(Matching, EffortCriterionIsTheMostEffortWanted) {
  criterion(10, "2");
  for (auto [effort, expected] : std::vector<std::pair<std::string, bool>>{{"1", true}, {"2", true}, {"3", false}}) {
    recipe(10, effort);
    EXPECT_EQ(passes(), expected) << effort;
  }
  read[10] = "";
  EXPECT_TRUE(passes());
}

TEST_F(Matching, TimeCriterionIsAnUpperLimitInHours) {
  criterion(11, "1:30");  // 1.5 hours
  for (auto [time, expected] :
       std::vector<std::pair<std::string, bool>>{{"2:00", false}, {"1:30", true}, {"45", false}, {":45", true}}) {
    recipe(11, time);
    EXPECT_EQ(passes(), expected) << time;
  }
  read[11] = "";
  EXPECT_TRUE(passes());
}

TEST_F(Matching, OccasionAndCommentsAreSubstringTests) {
  criterion(12, "PARTY");
  recipe(12, "BIRTHDAY PARTY");
  EXPECT_TRUE(passes());
  criterion(12, "");
  criterion(13, "LOW FAT");
  criterion(14, "QUICK");
  read[13] = "";
  recipe(14, "QUICK AND LOW FAT");
  EXPECT_TRUE(passes());
  recipe(14, "QUICK");
  EXPECT_FALSE(passes());
}

TEST_F(Matching, AdditionalIngredientsMatchAtTheStartOfAWord) {
  ingredient_search = true;
  criterion(16, " FLOUR");
  recipe(20, "1-1/2 CUPS FLOUR");
  EXPECT_TRUE(passes());
  recipe(20, "2 CUPS RICEFLOUR");
  EXPECT_FALSE(passes());
  ingredient_search = false;
  EXPECT_TRUE(passes());
}

TEST_F(Matching, EveryIngredientCriterionMustBeFound) {
  ingredient_search = true;
  criterion(16, " FLOUR");
  criterion(22, " SUGAR");
  recipe(16, "1 FLOUR");
  EXPECT_FALSE(passes());
  recipe(31, "1/2 CUP SUGAR");
  EXPECT_TRUE(passes());
}

// The index a search walks: the first filled-in key field whose index is
// on, else the first of the first four indexes that is on, else SOURCE.
TEST(SearchIndex, FirstKeyCriterionWithItsIndexOn) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> criteria;
    std::array<int, 6> index_on;
    int walked;
  };
  const std::vector<Case> cases = {
      {"no criterion: NAME", {}, {0, 1, 1, 1, 1, 1}, 1},
      {"name and key word: NAME", {{1, "P"}, {3, "BAKED"}}, {0, 1, 1, 1, 1, 1}, 1},
      {"name with NAME off: KEY WORD", {{1, "P"}, {3, "BAKED"}}, {0, 0, 1, 1, 1, 1}, 3},
      {"only a food group: the first index on", {{6, "FRUIT"}}, {0, 0, 0, 1, 1, 1}, 3},
      {"no key index among the first four on: SOURCE", {}, {0, 0, 0, 0, 0, 0}, 5},
      {"source criterion, SOURCE the only index on", {{5, "GRAN"}}, {0, 0, 0, 0, 0, 1}, 5},
  };
  for (const Case& c : cases) {
    RecipeLines typed{};
    for (const auto& [line, text] : c.criteria) typed[static_cast<std::size_t>(line)] = text;
    const Criteria criteria = criteria_from_form(typed, kLastIngredientLine, false);
    EXPECT_EQ(search_index(criteria, c.index_on), c.walked) << c.what;
  }
}

TEST(Criteria, FromTheFormItsFieldsIngredientsTimeAndCutOff) {
  RecipeLines typed{};
  typed[1] = "PIE";
  typed[11] = "1:30";
  typed[16] = " FLOUR";
  typed[20] = " SUGAR";
  typed[40] = "an instruction line is no criterion";
  Criteria c = criteria_from_form(typed, kLastIngredientLine, true);
  EXPECT_EQ(c.field[1], "PIE");
  EXPECT_EQ(c.ingredients, (std::vector<std::string>{" FLOUR", " SUGAR"}));
  EXPECT_FLOAT_EQ(c.time_limit, time_to_hours("1:30"));
  EXPECT_TRUE(c.has_key_criteria());
  EXPECT_EQ(c.cut_off(), "");  // record order until an index is chosen
  c.index = 1;
  EXPECT_EQ(c.cut_off(), "PIE");
  c.index = 2;
  EXPECT_EQ(c.cut_off(), "");
  // The short layout's form ends at line 14: no ingredients.
  EXPECT_TRUE(criteria_from_form(typed, kShortLastLine, true).ingredients.empty());
}

// What the keys of a stored record's head already rule out.
TEST(Criteria, KeysOfAStoredHeadRuleOut) {
  RecipeLines lines{};
  lines[1] = "PIE CRUST";
  lines[2] = "FLOUR";
  lines[3] = "BAKED";
  lines[4] = "";
  lines[5] = "GRANDMA";
  const std::string head = pack_record(lines, cleared_link_block(), true);
  RecipeLines typed{};
  const auto rules_out = [&](int line, const std::string& text) {
    typed = RecipeLines{};
    typed[static_cast<std::size_t>(line)] = text;
    return keys_rule_out(criteria_from_form(typed, kLastIngredientLine, false), head);
  };
  EXPECT_FALSE(rules_out(1, "PIE "));
  EXPECT_TRUE(rules_out(1, "PIES"));
  EXPECT_FALSE(rules_out(5, "GRAN"));
  EXPECT_TRUE(rules_out(4, "I"));     // an empty key begins with nothing
  EXPECT_FALSE(rules_out(6, "ANY"));  // not a key: left to record_matches
}

}  // namespace
}  // namespace larder
