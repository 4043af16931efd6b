// The words of the choice fields and their codes.
#include <gtest/gtest.h>

#include "format/choice_words.h"

namespace larder {
namespace {

TEST(ChoiceWords, EachFieldHasItsWordsInCodeOrderAndOtherFieldsNone) {
  EXPECT_EQ(choice_words(7),
            (std::vector<std::string>{"BREAKFAST", "BRUNCH", "LUNCH", "DINNER", "SNACK", "PARTY", "PICNIC"}));
  EXPECT_EQ(choice_words(8),
            (std::vector<std::string>{"HORS D'OEUVRE", "APPETIZER", "MAIN", "SALAD", "SIDE", "SOUP", "DESSERT"}));
  EXPECT_EQ(choice_words(9), (std::vector<std::string>{"HOT", "COLD", "ROOM", "FROZEN"}));
  EXPECT_EQ(choice_words(10), (std::vector<std::string>{"EASY", "AVERAGE", "DIFFICULT"}));
  // 6 and 11 are the neighbours just outside the choice fields 7 to 10.
  for (int f : {0, 6, 11, 15}) EXPECT_TRUE(choice_words(f).empty()) << f;
}

TEST(ChoiceWords, CodesOutsideAFieldsWordsNameNothing) {
  struct Case {
    int field;
    char code;
    const char* word;
  };
  // Codes are digits counted from '1': in field 7 '7' is the last of seven words, so '0' and '8'
  // fall just outside on either side.
  const Case cases[] = {
      {7, '1', "BREAKFAST"}, {7, '7', "PICNIC"},     {7, '8', ""},  {7, '0', ""},  {9, '4', "FROZEN"},
      {9, '5', ""},          {10, '3', "DIFFICULT"}, {10, '4', ""}, {10, ' ', ""}, {6, '1', ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choice_word(c.field, c.code), c.word) << c.field << " " << c.code;
    // An empty expected word also means that the code must be refused, so the two functions are
    // held to the same answer.
    EXPECT_EQ(is_choice_code(c.field, c.code), *c.word != '\0') << c.field << " " << c.code;
  }
}

TEST(ChoiceWords, TextKeepsTheOrderTypedAndPassesOverCodesWithoutAWord) {
  EXPECT_EQ(choice_words_text(7, "31"), "LUNCH, BREAKFAST");
  EXPECT_EQ(choice_words_text(7, "111"), "BREAKFAST, BREAKFAST, BREAKFAST");
  // Field 9 has four words, so '5' and the blank are passed over, and neither leaves a separator
  // before COLD.
  EXPECT_EQ(choice_words_text(9, "5 2"), "COLD");
  EXPECT_EQ(choice_words_text(10, ""), "");
}

TEST(ChoiceWords, AWordGivesItsCodeAndAnythingElseNone) {
  EXPECT_EQ(choice_code(8, "HORS D'OEUVRE"), '1');
  EXPECT_EQ(choice_code(8, "DESSERT"), '7');
  EXPECT_EQ(choice_code(9, "ROOM"), '3');
  // Words match by exact case, and no match gives the zero character, not the digit '0'.
  EXPECT_EQ(choice_code(9, "room"), 0);
  // DESSERT is a word of field 8 only, so the lookup must stay within the field asked for.
  EXPECT_EQ(choice_code(7, "DESSERT"), 0);
  EXPECT_EQ(choice_code(11, "EASY"), 0);
}

}  // namespace
}  // namespace larder
