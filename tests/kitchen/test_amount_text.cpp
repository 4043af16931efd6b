#include <gtest/gtest.h>

#include <map>
#include <string>

#include "kitchen/amount_text.h"

namespace larder {
namespace {

Amount of(Rational value, Family family, const std::string& count_unit = "", Rational largest_written = 0) {
  Amount a;
  a.value = value;
  a.family = family;
  a.count_unit = count_unit;
  a.largest_written = largest_written;
  return a;
}

struct TextCase {
  Amount amount;
  const char* text;
};

class MeasuredText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MeasuredText, IsWhatACookMeasures) { EXPECT_EQ(measured(GetParam().amount).text(), GetParam().text); }

constexpr Family kVol = Family::us_volume;
constexpr Family kOz = Family::us_weight;

INSTANTIATE_TEST_SUITE_P(
    UsVolume, MeasuredText,
    ::testing::Values(
        // One amount where a measure holds it, in the largest unit reached.
        TextCase{of(48, kVol), "1 CUP"}, TextCase{of(108, kVol), "2-1/4 CUP"}, TextCase{of(16, kVol), "1/3 CUP"},
        TextCase{of(12, kVol), "1/4 CUP"}, TextCase{of(Rational(9, 2), kVol), "1-1/2 TBSP"},
        TextCase{of(2, kVol), "2 TSP"}, TextCase{of(Rational(3, 4), kVol), "3/4 TSP"},
        TextCase{of(Rational(3, 8), kVol), "3/8 TSP"}, TextCase{of(496, kVol), "10-1/3 CUP"},
        // Else the largest part and the rest in smaller units.
        TextCase{of(51, kVol), "1 CUP + 1 TBSP"}, TextCase{of(33, kVol), "2/3 CUP + 1 TSP"},
        TextCase{of(15, kVol), "1/4 CUP + 1 TBSP"}, TextCase{of(40, kVol), "3/4 CUP + 1 TBSP + 1 TSP"},
        TextCase{of(4, kVol), "1 TBSP + 1 TSP"}, TextCase{of(Rational(15, 4), kVol), "1 TBSP + 3/4 TSP"},
        // Else the nearest eighth of a teaspoon, marked; never nothing.
        TextCase{of(Rational(1, 16), kVol), "~1/8 TSP"}, TextCase{of(Rational(1, 100), kVol), "~1/8 TSP"},
        TextCase{of(Rational(1, 3), kVol), "~3/8 TSP"}, TextCase{of(Rational(145, 3), kVol), "~1 CUP + 3/8 TSP"},
        // Quarts, pints and gallons only where a recipe wrote them.
        TextCase{of(288, kVol), "6 CUP"}, TextCase{of(288, kVol, "", 192), "1-1/2 QUART"},
        TextCase{of(208, kVol, "", 192), "1 QUART + 1/3 CUP"}, TextCase{of(960, kVol, "", 768), "1-1/4 GALLON"}));

INSTANTIATE_TEST_SUITE_P(
    OtherFamilies, MeasuredText,
    ::testing::Values(
        TextCase{of(17, kOz), "1 LB + 1 OZ"}, TextCase{of(24, kOz), "1-1/2 LB"}, TextCase{of(8, kOz), "8 OZ"},
        TextCase{of(Rational(1, 3), kOz), "~1/4 OZ"}, TextCase{of(Rational(7, 2), kOz), "3-1/2 OZ"},
        TextCase{of(1300, Family::metric_volume), "1 L + 300 ML"}, TextCase{of(1500, Family::metric_volume), "1-1/2 L"},
        TextCase{of(1588, Family::metric_weight), "1 KG + 588 G"},
        TextCase{of(Rational(2365882365, 10000000), Family::metric_volume), "~237 ML"},
        TextCase{of(Rational(2, 5), Family::metric_volume), "~1 ML"},
        TextCase{of(2500, Family::metric_weight), "2-1/2 KG"}, TextCase{of(450, Family::metric_weight), "450 G"},
        TextCase{of(5, Family::count), "5"}, TextCase{of(Rational(3, 2), Family::count, "CAN"), "1-1/2 CAN"},
        TextCase{of(Rational(1, 3), Family::count), "~1/2"},
        TextCase{of(2, Family::count, "14-OZ CAN"), "2 14-OZ CAN"}));

TEST(Measured, AnAmountThatIsNotExactIsMarkedEvenWhenItsMeasureIsExact) {
  Amount a = of(48, kVol);
  a.approximate = true;
  EXPECT_EQ(measured(a).text(), "~1 CUP");
  EXPECT_THROW(measured(of(0, kVol)), std::domain_error);
}

// The base-unit size of each part's unit.
Rational unit_size(const std::string& unit) {
  static const std::map<std::string, Rational> sizes = {{"GALLON", 768}, {"QUART", 192}, {"PINT", 96}, {"CUP", 48},
                                                        {"TBSP", 3},     {"TSP", 1},     {"LB", 16},   {"OZ", 1}};
  return sizes.at(unit);
}

// Every amount a sum of recipes can make, in 1/96 teaspoons up to ten
// cups: the parts name the amount exactly unless marked, and then within
// half an eighth of a teaspoon; the units come largest first, and never a
// decimal point.
TEST(Measured, PartsAddBackToTheAmount) {
  for (std::int64_t n = 1; n <= 96 * 480; n += 7) {
    const Rational value(n, 96);
    const Measured m = measured(of(value, kVol));
    Rational sum = 0, previous = 1000000;
    for (const MeasurePart& p : m.parts) {
      EXPECT_EQ(p.quantity.find('.'), std::string::npos);
      EXPECT_LT(unit_size(p.unit), previous) << m.text();
      previous = unit_size(p.unit);
      sum += *parse_kitchen_quantity(p.quantity) * unit_size(p.unit);
    }
    if (m.approximate) {
      const Rational off = sum > value ? sum - value : value - sum;
      // Half an eighth either way, or the least measure for less than that.
      EXPECT_TRUE(off <= Rational(1, 16) || (value < Rational(1, 16) && m.text() == "~1/8 TSP")) << m.text();
    } else {
      EXPECT_EQ(sum, value) << m.text();
      EXPECT_EQ(n % 12, 0) << "not a multiple of 1/8 TSP, yet shown as exact: " << m.text();
    }
  }
}

}  // namespace
}  // namespace larder
