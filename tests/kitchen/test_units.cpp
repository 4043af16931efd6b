/*
 * Checks the units that ingredient lines use and the arithmetic on amounts measured in them.
 * unit_at recognises a unit at the start of a text, and each unit has a family and a size in that
 * family's base unit. Amounts store their value in the base unit, so they add directly within a
 * family, while base_factor and converted carry them between US and metric. Values stay exact
 * fractions until a density or a sum too large for 64 bits makes them approximate.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kitchen/amount.h"
#include "kitchen/units.h"

namespace larder {
namespace {

struct UnitCase {
  const char* text;
  const char* unit;  // nullptr: no unit there
  // Counts the characters the unit takes up, with a plural ending or a full stop but without the
  // blank after it: TSP. is 4.
  std::size_t length;
  Family family;
  // Given in the family's base unit: teaspoons and ounces for US, millilitres and grams for
  // metric. A cup is therefore 48 and a pound 16.
  std::int64_t size;
};

class UnitAtCase : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitAtCase, ReadsTheUnitWordsAtTheStart) {
  const UnitCase& c = GetParam();
  const std::optional<UnitAt> found = unit_at(c.text);
  if (c.unit == nullptr) {
    // The message dereferences found, which is sound because it is only evaluated when a unit was
    // found after all.
    EXPECT_FALSE(found) << c.text << " read as " << found->unit.name;
    return;
  }
  ASSERT_TRUE(found) << c.text;
  EXPECT_EQ(found->unit.name, c.unit);
  EXPECT_EQ(found->length, c.length);
  EXPECT_EQ(found->unit.family, c.family);
  EXPECT_EQ(found->unit.size, Rational(c.size));
}

// A unit must end where its word ends: CUPFUL is no cup and GARLIC no gram, but the comma in G,
// SIFTED does end the unit. The name is brought to one form, so 28-OUNCE CANS takes 13 characters
// and is called 28-OZ CAN.
INSTANTIATE_TEST_SUITE_P(Words, UnitAtCase,
                         ::testing::Values(UnitCase{"CUPS FLOUR", "CUP", 4, Family::us_volume, 48},
                                           UnitCase{"C FLOUR", "CUP", 1, Family::us_volume, 48},
                                           UnitCase{"TSP. SALT", "TSP", 4, Family::us_volume, 1},
                                           UnitCase{"TABLESPOONS OIL", "TBSP", 11, Family::us_volume, 3},
                                           UnitCase{"FL OZ CREAM", "FL OZ", 5, Family::us_volume, 6},
                                           UnitCase{"QT STOCK", "QUART", 2, Family::us_volume, 192},
                                           UnitCase{"GAL MILK", "GALLON", 3, Family::us_volume, 768},
                                           UnitCase{"LBS POTATOES", "LB", 3, Family::us_weight, 16},
                                           UnitCase{"OUNCES CHEESE", "OZ", 6, Family::us_weight, 1},
                                           UnitCase{"DL CREAM", "DL", 2, Family::metric_volume, 100},
                                           UnitCase{"LITRES WATER", "L", 6, Family::metric_volume, 1000},
                                           UnitCase{"KG FLOUR", "KG", 2, Family::metric_weight, 1000},
                                           UnitCase{"G, SIFTED", "G", 1, Family::metric_weight, 1},
                                           UnitCase{"CLOVES GARLIC", "CLOVE", 6, Family::count, 1},
                                           UnitCase{"PKGS YEAST", "PKG", 4, Family::count, 1},
                                           // A size before a count unit is part of it; alone, a count unit of its own.
                                           UnitCase{"14-OZ CAN COCONUT MILK", "14-OZ CAN", 9, Family::count, 1},
                                           UnitCase{"28-OUNCE CANS TOMATOES", "28-OZ CAN", 13, Family::count, 1},
                                           UnitCase{"15-OZ CHICKPEAS", "15-OZ", 5, Family::count, 1},
                                           UnitCase{"LARGE ONION", nullptr, 0, Family::count, 0},
                                           UnitCase{"CUPFUL", nullptr, 0, Family::count, 0},
                                           UnitCase{"GARLIC", nullptr, 0, Family::count, 0},
                                           UnitCase{"14-EGGS", nullptr, 0, Family::count, 0}));

// The factor is per base unit, so one teaspoon's millilitres are multiplied by 48 to give the cup.
TEST(Units, UsAndMetricConvertExactly) {
  // 1 US cup is 236.5882365 ml, and 1 oz 28.349523125 g, to the last digit.
  EXPECT_EQ(Rational(48) * base_factor(Family::us_volume, Family::metric_volume), Rational(2365882365, 10000000));
  EXPECT_EQ(base_factor(Family::us_weight, Family::metric_weight), Rational(28349523125, 1000000000));
  EXPECT_EQ(
      base_factor(Family::metric_volume, Family::us_volume) * base_factor(Family::us_volume, Family::metric_volume),
      Rational(1));
  // No fixed factor links volume and weight; that step needs a density and goes through weighed.
  EXPECT_THROW(base_factor(Family::us_volume, Family::us_weight), std::domain_error);
}

// UnitSystem::both picks the US family, and counts stay counts under each system tried.
TEST(Units, ShownFamilyFollowsTheSystem) {
  EXPECT_EQ(shown_family(Family::metric_volume, UnitSystem::as_written), Family::metric_volume);
  EXPECT_EQ(shown_family(Family::metric_volume, UnitSystem::us), Family::us_volume);
  EXPECT_EQ(shown_family(Family::metric_weight, UnitSystem::both), Family::us_weight);
  EXPECT_EQ(shown_family(Family::us_weight, UnitSystem::metric), Family::metric_weight);
  EXPECT_EQ(shown_family(Family::count, UnitSystem::metric), Family::count);
}

TEST(Amounts, AddWithinAFamilyAndConvertBetweenSystems) {
  const Amount cup = amount_of(1, *unit_named("CUP"));
  const Amount tbsp = amount_of(Rational(1, 2), *unit_named("TABLESPOON"));
  const Amount sum = plus(cup, tbsp);
  // In teaspoons, 48 for the cup and 3/2 for half a tablespoon make 99/2.
  EXPECT_EQ(sum.value, Rational(99, 2));
  // The sum remembers the size of the largest unit among its parts, here the cup's 48.
  EXPECT_EQ(sum.largest_written, Rational(48));
  EXPECT_FALSE(sum.approximate);
  // Cups and millilitres are both volumes but of different families, so one must be converted
  // before they can be added.
  EXPECT_FALSE(adds_to(cup, amount_of(100, *unit_named("ML"))));
  // Units that only count do not mix: a can is not one more of the bare item.
  EXPECT_FALSE(adds_to(amount_of(1, *unit_named("CAN")), amount_of(1, bare_count())));
  EXPECT_THROW(plus(cup, amount_of(1, *unit_named("LB"))), std::domain_error);
  EXPECT_EQ(converted(cup, Family::metric_volume).value, Rational(2365882365, 10000000));
  // Taking two cups from one stops at zero and does not go negative.
  EXPECT_EQ(minus(cup, amount_of(2, *unit_named("CUP"))).value, Rational(0));
  EXPECT_EQ(least(cup, tbsp).value, Rational(3, 2));
  // A density is never exact: a cup of flour at 120 g is 120 g, approximately.
  const Amount flour = weighed(cup, Rational(120, 48), Family::metric_weight);
  EXPECT_EQ(flour.value, Rational(120));
  EXPECT_TRUE(flour.approximate);
}

// The first sum still fits, with a denominator just under 10^18. The third fraction would take it
// to about 10^27, so plus must fall back to an approximate value and not let the overflow escape.
TEST(Amounts, ASumBeyondSixtyFourBitsIsMarkedApproximate) {
  Amount a;
  a.family = Family::us_volume;
  a.value = Rational(1, 999999937);  // a large prime
  Amount b = a;
  b.value = Rational(1, 999999929);
  Amount c = a;
  c.value = Rational(1, 999999893);
  const Amount sum = plus(plus(a, b), c);
  EXPECT_TRUE(sum.approximate);
  // Only the sign is checked, since the rounded value is not fixed exactly.
  EXPECT_GT(sum.value, Rational(0));
}

}  // namespace
}  // namespace larder
