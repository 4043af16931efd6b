/*
 * Checks exact fraction arithmetic on 64-bit integers and the kitchen text that is read into it
 * and written from it. Construction, the four operations and the text forms are tables of cases,
 * where each row names its inputs and an expected result. In the first two tables that result may
 * be the overflow marker, which the test body turns into an expected RationalOverflow. Plain tests
 * then cover zero denominators, negation, ordering and rescaling, with scale_quantity as the
 * contrast that does not reduce.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "kitchen/quantity.h"
#include "kitchen/rational.h"

namespace larder {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// The magnitude of kMin is 2^63, one more than kMax, so kMin has no positive counterpart. Most of
// the sign cases at the edge rest on this.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// What a case expects: a value (numerator, denominator), or the overflow.
struct Expected {
  std::int64_t num = 0;
  std::int64_t den = 1;
  // Left out in rows that expect a value, so {3, 4} means three quarters. When it is set, num and
  // den are not compared.
  bool overflow = false;
};
constexpr Expected kOverflow{0, 1, true};

// Compares the stored terms instead of using Rational's own equality, so a value left as 6/8, or
// with its sign on the denominator, fails here.
void expect_value(const Rational& r, const Expected& e) {
  EXPECT_EQ(r.numerator(), e.num);
  EXPECT_EQ(r.denominator(), e.den);
}

// Holds plain integers, not a Rational, so that a refused pair throws inside the test body and not
// while the table is being built.
struct MakeCase {
  std::int64_t num;
  std::int64_t den;
  Expected expected;
};

class RationalMake : public ::testing::TestWithParam<MakeCase> {};

// For 2/kMin the common factor 2 leaves 1 over -2^62, and moving the sign up gives -1 over 2^62,
// written -(kMin / 2) in the table.
TEST_P(RationalMake, ReducesWithTheSignOnTheNumerator) {
  const MakeCase& c = GetParam();
  if (c.expected.overflow) {
    EXPECT_THROW(Rational(c.num, c.den), RationalOverflow);
  } else {
    expect_value(Rational(c.num, c.den), c.expected);
  }
}

// kMin over kMax stays as it is because 2^63 and 2^63 - 1 are neighbours and share no factor. kMin
// over kMin must come to 1/1 even though neither term can be made positive on its own.
INSTANTIATE_TEST_SUITE_P(Cases, RationalMake,
                         ::testing::Values(MakeCase{6, 8, {3, 4}}, MakeCase{-6, 8, {-3, 4}}, MakeCase{6, -8, {-3, 4}},
                                           MakeCase{-6, -8, {3, 4}}, MakeCase{0, -5, {0, 1}}, MakeCase{7, 1, {7, 1}},
                                           MakeCase{kMax, kMax, {1, 1}}, MakeCase{kMin, kMin, {1, 1}},
                                           MakeCase{kMin, 1, {kMin, 1}}, MakeCase{kMin, 2, {kMin / 2, 1}},
                                           MakeCase{kMin, kMax, {kMin, kMax}}, MakeCase{2, kMin, {-1, -(kMin / 2)}},
                                           // 2^63 above or below the line.
                                           MakeCase{kMin, -1, kOverflow}, MakeCase{1, kMin, kOverflow},
                                           MakeCase{-1, kMin, kOverflow}));

// The table's tests are registered as Cases/RationalMake, so a plain TEST can use the same suite
// name. A zero numerator does not excuse a zero denominator.
TEST(RationalMake, ZeroDenominatorIsRefused) {
  EXPECT_THROW(Rational(1, 0), std::domain_error);
  EXPECT_THROW(Rational(0, 0), std::domain_error);
}

enum class Op { add, subtract, multiply, divide };

// The operands are built with the table, so they must be valid fractions; plain integers such as
// kMax convert to Rational. Only the operation itself may throw.
struct OpCase {
  Rational a;
  Op op;
  Rational b;
  Expected expected;
};

// Puts off the operation until the test runs, where EXPECT_THROW can catch its overflow.
Rational apply(const OpCase& c) {
  switch (c.op) {
    case Op::add: return c.a + c.b;
    case Op::subtract: return c.a - c.b;
    case Op::multiply: return c.a * c.b;
    case Op::divide: return c.a / c.b;
  }
  // Reached only if op holds none of the four enumerators; it gives every path a return value.
  return {};
}

class RationalOps : public ::testing::TestWithParam<OpCase> {};

TEST_P(RationalOps, ExactOrOverflow) {
  const OpCase& c = GetParam();
  if (c.expected.overflow) {
    EXPECT_THROW(apply(c), RationalOverflow);
  } else {
    expect_value(apply(c), c.expected);
  }
}

// Dividing 1/2 by -1/4 gives 4 over -2, stored as -2/1. Zero divided by -3/4 must come out as 0/1,
// with no trace of the sign.
INSTANTIATE_TEST_SUITE_P(
    Small, RationalOps,
    ::testing::Values(OpCase{{1, 2}, Op::add, {1, 3}, {5, 6}}, OpCase{{1, 2}, Op::subtract, {1, 3}, {1, 6}},
                      OpCase{{1, 3}, Op::subtract, {1, 2}, {-1, 6}}, OpCase{{1, 6}, Op::add, {1, 3}, {1, 2}},
                      OpCase{{1, 2}, Op::add, {-1, 2}, {0, 1}}, OpCase{{2, 3}, Op::multiply, {3, 4}, {1, 2}},
                      OpCase{{-2, 3}, Op::multiply, {3, -4}, {1, 2}}, OpCase{{1, 2}, Op::divide, {1, 4}, {2, 1}},
                      OpCase{{1, 2}, Op::divide, {-1, 4}, {-2, 1}}, OpCase{{-1, 2}, Op::divide, {-1, 4}, {2, 1}},
                      OpCase{0, Op::divide, {-3, 4}, {0, 1}}));

// Whether a case overflows depends on the reduced result. 1/kMax + 1/(kMax - 1) has denominators
// without a common factor, so the sum needs their product, near 2^126. kMax/(kMax - 1) - 1/(kMax -
// 1) has equally large cross products but reduces to 1.
INSTANTIATE_TEST_SUITE_P(
    Int64Edges, RationalOps,
    ::testing::Values(OpCase{kMax, Op::add, 0, {kMax, 1}}, OpCase{kMax, Op::add, 1, kOverflow},
                      OpCase{kMin, Op::subtract, 1, kOverflow}, OpCase{-kMax, Op::subtract, 1, {kMin, 1}},
                      OpCase{kMin, Op::add, kMax, {-1, 1}}, OpCase{kMax, Op::subtract, kMin, kOverflow},
                      OpCase{kMin, Op::multiply, -1, kOverflow}, OpCase{kMin, Op::divide, -1, kOverflow},
                      OpCase{kMin, Op::multiply, 1, {kMin, 1}}, OpCase{kMax, Op::multiply, 2, kOverflow},
                      OpCase{{1, kMax}, Op::divide, 2, kOverflow}, OpCase{{1, kMax}, Op::add, {1, kMax - 1}, kOverflow},
                      // Products far past 64 bits that reduce to a small result
                      // are no overflow.
                      OpCase{{kMax, 2}, Op::multiply, {2, kMax}, {1, 1}},
                      OpCase{{kMax, kMax - 1}, Op::subtract, {1, kMax - 1}, {1, 1}},
                      OpCase{{1, kMax}, Op::add, {1, kMax}, {2, kMax}},
                      OpCase{{kMin, kMax}, Op::divide, {kMin, kMax}, {1, 1}}));

// kMin itself is a valid value; only its negation, 2^63, does not fit.
TEST(RationalOps, DivisionByZeroIsRefusedAndNegationAtTheEdge) {
  EXPECT_THROW(Rational(1, 2) / 0, std::domain_error);
  EXPECT_EQ(-Rational(3, 4), Rational(-3, 4));
  EXPECT_EQ(-Rational(kMax), Rational(-kMax));
  EXPECT_THROW(-Rational(kMin), RationalOverflow);
  // A refused operation leaves its operand as it was.
  Rational r = kMax;
  EXPECT_THROW(r += 1, RationalOverflow);
  EXPECT_EQ(r, Rational(kMax));
}

// Both fractions are 1 plus a small rest, 1/(kMax - 1) and 1/(kMax - 2), so the second is the
// larger.
TEST(RationalCompare, OrdersByValueEvenWhereDoublesTie) {
  EXPECT_EQ(Rational(2, 4), Rational(1, 2));
  EXPECT_NE(Rational(1, 2), Rational(-1, 2));
  EXPECT_LT(Rational(1, 3), Rational(1, 2));
  EXPECT_LT(Rational(-1, 2), Rational(1, 3));
  EXPECT_LT(Rational(-1, 2), Rational(-1, 3));
  EXPECT_GT(Rational(3, 2), 1);
  EXPECT_LT(Rational(kMin), Rational(kMax));
  // n/(n-1) lies just below (n-1)/(n-2); in double both are 1.
  const Rational lower(kMax, kMax - 1);
  const Rational upper(kMax - 1, kMax - 2);
  // Confirms the premise first: kMax, kMax - 1 and kMax - 2 each round to 2^63 as a double, so a
  // comparison made through doubles could not order the two.
  ASSERT_EQ(static_cast<double>(lower.numerator()) / static_cast<double>(lower.denominator()),
            static_cast<double>(upper.numerator()) / static_cast<double>(upper.denominator()));
  EXPECT_LT(lower, upper);
  EXPECT_FALSE(upper < lower);
}

// rescaled takes the old servings before the new ones, the reverse of scale_quantity. The first
// case is 1/3 * 6/4 = 6/12 = 1/2.
TEST(RationalRescale, ExactWhereTheKitchenFractionsRound) {
  // A third of a cup for four, made for six, is exactly half a cup.
  EXPECT_EQ(rescaled(Rational(1, 3), 4, 6), Rational(1, 2));
  EXPECT_EQ(kitchen_fraction(rescaled(Rational(1, 3), 4, 6)), "1/2");
  EXPECT_EQ(rescaled(Rational(3, 2), 4, 6), Rational(9, 4));
  // The programs' 96/128 stays 6/8 on screen; the exact value is reduced.
  const std::string line = "3/4 cup";
  EXPECT_EQ(scale_quantity(line, parse_quantity(line), 32, 32), "6/8 cup");
  EXPECT_EQ(kitchen_fraction(rescaled(Rational(3, 4), 32, 32)), "3/4");
  // Zero old servings throw here, whereas scale_quantity hands back the line unchanged.
  EXPECT_THROW(rescaled(Rational(1, 3), 0, 6), std::domain_error);
}

struct TextCase {
  const char* text;
  Expected value;
  const char* written;  // the kitchen fraction of the value
};

class KitchenText : public ::testing::TestWithParam<TextCase> {};

TEST_P(KitchenText, ParsesAndWritesBack) {
  const TextCase& c = GetParam();
  const std::optional<Rational> r = parse_kitchen_quantity(c.text);
  // An assertion, because the lines below dereference r.
  ASSERT_TRUE(r.has_value()) << c.text;
  expect_value(*r, c.value);
  EXPECT_EQ(kitchen_fraction(*r), c.written);
  // What is written reads back as the same value.
  EXPECT_EQ(parse_kitchen_quantity(*kitchen_fraction(*r)), r);
}

// The longest texts here, 999999, 12-1/8 and 1/9999, have six characters. A fraction part may be
// improper: 1-5/3 is 8/3 and is written back as 2-2/3.
INSTANTIATE_TEST_SUITE_P(Quantities, KitchenText,
                         ::testing::Values(TextCase{"2", {2, 1}, "2"}, TextCase{"3/4", {3, 4}, "3/4"},
                                           TextCase{"1-1/2", {3, 2}, "1-1/2"}, TextCase{"15/16", {15, 16}, "15/16"},
                                           TextCase{"999999", {999999, 1}, "999999"}, TextCase{"6/8", {3, 4}, "3/4"},
                                           TextCase{"4/2", {2, 1}, "2"}, TextCase{"1-0/2", {1, 1}, "1"},
                                           TextCase{"1-5/3", {8, 3}, "2-2/3"}, TextCase{"12-1/8", {97, 8}, "12-1/8"},
                                           TextCase{"1/9999", {1, 9999}, "1/9999"}, TextCase{"10", {10, 1}, "10"}));

// 1-0/2 is accepted in the table above because its value is 1, while 0 and 0/2 are refused as
// amounts of nothing. 1234567 is refused at seven characters.
TEST(KitchenText, RefusesWhatTheQuantityRuleRefusesAndZeroDenominators) {
  for (const char* text : {"", "0", "0/2", "05", "-1", ".5", "1.5", "1 1/2", "1/2/3", "1-2", "1-/2", "1/", "1234567",
                           "1/0", "1-1/0", "1/00", "a", "1a"})
    EXPECT_EQ(parse_kitchen_quantity(text), std::nullopt) << "'" << text << "'";
}

TEST(KitchenText, WritesOnlyAmountsAboveZero) {
  EXPECT_EQ(kitchen_fraction(0), std::nullopt);
  EXPECT_EQ(kitchen_fraction(Rational(-1, 2)), std::nullopt);
  EXPECT_EQ(kitchen_fraction(Rational(1, kMax)), "1/" + std::to_string(kMax));
  EXPECT_EQ(kitchen_fraction(kMax), std::to_string(kMax));
  // kMax is odd, so the integer division drops exactly the half that the text adds again.
  EXPECT_EQ(kitchen_fraction(Rational(kMax, 2)), std::to_string(kMax / 2) + "-1/2");
  // An improper fraction in a quantity can carry into a text longer than a
  // stored quantity.
  EXPECT_EQ(kitchen_fraction(*parse_kitchen_quantity("99-9/2")), "103-1/2");
}

}  // namespace
}  // namespace larder
