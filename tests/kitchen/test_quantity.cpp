#include <gtest/gtest.h>

#include <string>

#include "kitchen/quantity.h"

namespace larder {
namespace {

std::string padded(std::string s, std::size_t width = 35) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

struct ScaleCase {
  const char* line;
  float old_servings;
  float new_servings;
  const char* result;
};

class ScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTable, ScalesStoredLineToKitchenNotation) {
  const ScaleCase& c = GetParam();
  const std::string line = padded(c.line);
  const std::string scaled = scale_quantity(line, parse_quantity(line), c.new_servings, c.old_servings);
  EXPECT_EQ(trimmed(scaled), c.result);
  // The line is not cut to its former length: it changes by the difference
  // between the quantity texts.
  const std::string old_quantity = std::string(c.line).substr(0, std::string(c.line).find(' '));
  const std::string new_quantity = std::string(c.result).substr(0, std::string(c.result).find(' '));
  EXPECT_EQ(scaled.size(), line.size() - old_quantity.size() + new_quantity.size());
}

INSTANTIATE_TEST_SUITE_P(
    Quantities, ScaleTable,
    ::testing::Values(ScaleCase{"1-1/2 cups flour", 4, 6, "2-1/4 cups flour"},
                      ScaleCase{"3/4 cup sugar", 4, 2, "3/8 cup sugar"}, ScaleCase{"2 eggs", 4, 6, "3 eggs"},
                      ScaleCase{"1/3 cup milk", 3, 2, "2/9 cup milk"},
                      ScaleCase{"1 cup water", 2, 3, "1-1/2 cup water"},
                      ScaleCase{"1/2 tsp salt", 4, 2, "1/4 tsp salt"}, ScaleCase{"1-1/3 cups", 1, 100, "133 cups"},
                      ScaleCase{"2-1/3 cups", 1, 500, "1166 cups"}, ScaleCase{"3/4 cup", 32, 32, "6/8 cup"},
                      ScaleCase{"1 1/2 cups", 2, 3, "1-1/2 1/2 cups"}, ScaleCase{"2 cups", 2, 2.5F, "2-1/2 cups"},
                      ScaleCase{"1-0/2 cup", 1, 3, "3 cup"},
                      // The whole-number test is made in single precision:
                      // 3.3 / 1.1 is 3 there (in double it falls short of 3).
                      ScaleCase{"1 cup", 1.1F, 3.3F, "3 cup"},
                      // Undefined scalings leave the line exactly as it is.
                      ScaleCase{"1/0 cup", 4, 6, "1/0 cup"}, ScaleCase{"1-1/0 cup", 4, 6, "1-1/0 cup"},
                      ScaleCase{"2 eggs", 0, 6, "2 eggs"}));

TEST(ScaleQuantity, UnitFractionAndDecimalOldServings) {
  // 1/8 of 1/2: 8/2 is whole, so the unit fraction comes straight out.
  EXPECT_EQ(scale_quantity("1/2 x", parse_quantity("1/2 x"), 1, 4), "1/8 x");
  // A line with nothing after its quantity gets just the separator.
  EXPECT_EQ(scale_quantity("2", parse_quantity("2"), 3, 1), "6 ");
}

TEST(ParseQuantity, ReadsFormsAndPositions) {
  Quantity q = parse_quantity(padded("1-1/2 cups flour"));
  EXPECT_EQ(q.whole, 1);
  EXPECT_EQ(q.numerator, 1);
  EXPECT_EQ(q.denominator, 2);
  EXPECT_EQ(q.hyphen_at, 2);
  EXPECT_EQ(q.slash_at, 4);
  EXPECT_EQ(q.length, 5);

  q = parse_quantity(padded("12 eggs"));
  EXPECT_EQ(q.whole, 12);
  EXPECT_EQ(q.numerator, 0);
  EXPECT_EQ(q.denominator, 1);
  EXPECT_EQ(q.length, 2);
  EXPECT_EQ(q.hyphen_at + q.slash_at, 0);

  q = parse_quantity(padded("15/16 in"));
  EXPECT_EQ(q.whole, 0);
  EXPECT_EQ(q.numerator, 15);
  EXPECT_EQ(q.denominator, 16);
  EXPECT_EQ(q.slash_at, 3);
  EXPECT_EQ(q.length, 5);

  // No blank in the first six: six characters, the seventh is the separator.
  q = parse_quantity(padded("1234567 x"));
  EXPECT_EQ(q.length, 6);
  EXPECT_EQ(q.whole, 123456);
}

TEST(FitIngredientLine, KeepsQuantityAndDropsBlanksBeforeText) {
  // Short enough: unchanged.
  EXPECT_EQ(fit_ingredient_line(padded("2 eggs")), padded("2 eggs"));
  // Grown by the quantity but only blanks past the width: the blanks go.
  const std::string grown = "1-1/2 " + padded("cup water", 33);
  ASSERT_EQ(grown.size(), 39U);
  EXPECT_EQ(fit_ingredient_line(grown), "1-1/2 cup water");
  // Text that reaches past the width loses its end, never the quantity.
  const std::string text = "cups flour sifted twice, then weighed";
  const std::string fitted = fit_ingredient_line("2-1/4 " + text);
  EXPECT_EQ(fitted, "2-1/4 cups flour sifted twice, then");
  EXPECT_LE(fitted.size(), 35U);
  EXPECT_EQ(fit_ingredient_line("1166 " + std::string(40, 'x')), "1166 " + std::string(30, 'x'));
}

}  // namespace
}  // namespace larder
