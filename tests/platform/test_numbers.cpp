/*
 * Checks number formatting and parsing against tables of cases, each failure naming the input that
 * caused it.
 */
#include <gtest/gtest.h>

#include "platform/numbers.h"

namespace larder {
namespace {

TEST(Numbers, ShortestFormWithTheSignPosition) {
  // The first place holds a minus or a blank, and negative zero counts as unsigned: -0.0 gives "
  // 0".
  const std::pair<double, const char*> cases[] = {
      {2, " 2"}, {0.5, " .5"}, {1166, " 1166"}, {-3, "-3"},     {2.5, " 2.5"},
      {0, " 0"}, {-0.0, " 0"}, {9999, " 9999"}, {0.75, " .75"}, {-0.25, "-.25"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(number_text(n), text) << n;
  EXPECT_EQ(inline_number(58), " 58 ");
}

TEST(Numbers, ValueOfTheNumberAtTheStartOfAText) {
  // Reading stops at the first character that cannot continue the number, so "1.2.3" gives 1.2;
  // with no digits the value is 0.
  const std::pair<const char*, double> cases[] = {
      {"12", 12}, {"  7 CUPS", 7}, {"2-3", 2}, {"1.5", 1.5},   {".5", 0.5}, {"abc", 0},
      {"", 0},    {"1a", 1},       {"-2", -2}, {"1.2.3", 1.2}, {" .", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(text_value(text), value) << text;
}

}  // namespace
}  // namespace larder
