/*
 * Builds amounts from a quantity and a unit, and adds, subtracts, compares and converts them.
 * plus, minus, converted and weighed try exact Rational arithmetic first; on RationalOverflow they
 * work in long double and put the result on a fixed grid. The approximate flag passes from
 * operands to results, so a total that has once lost exactness stays marked.
 */
#include "kitchen/amount.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace larder {

namespace {

// Finer than any measure the formatter rounds to (1/8 TSP, 1/4 OZ, 1 ML,
// 1 G), and divisible by every small denominator.
constexpr std::int64_t kFineGrid = 40320;

long double value_of(Rational r) {
  return static_cast<long double>(r.numerator()) / static_cast<long double>(r.denominator());
}

// Never 0: an amount the recipes ask for is always something.
Rational on_fine_grid(long double v) {
  // A value of 0.00001 times 40320 is 0.4032, which rounds to 0 and is lifted to one step,
  // 1/40320.
  return Rational(std::max<long long>(1, std::llround(v * kFineGrid)), kFineGrid);
}

void require_same(const Amount& a, const Amount& b) {
  if (!adds_to(a, b)) throw std::domain_error("amounts of two families do not add");
}

}  // namespace

Amount amount_of(Rational quantity, const Unit& unit) {
  Amount a;
  // With a cup of 48 TSP, a quantity of 3/2 is held as 72 and largest_written as 48.
  a.value = quantity * unit.size;
  a.family = unit.family;
  if (unit.family == Family::count) a.count_unit = unit.name;
  a.largest_written = unit.size;
  return a;
}

// Outside the count family count_unit is empty on both sides, so comparing it matters for counts
// alone.
bool adds_to(const Amount& a, const Amount& b) { return a.family == b.family && a.count_unit == b.count_unit; }

Amount plus(const Amount& a, const Amount& b) {
  require_same(a, b);
  Amount sum = a;
  sum.largest_written = std::max(a.largest_written, b.largest_written);
  sum.approximate = a.approximate || b.approximate;
  try {
    sum.value = a.value + b.value;
  } catch (const RationalOverflow&) {
    sum.value = on_fine_grid(value_of(a.value) + value_of(b.value));
    sum.approximate = true;
  }
  return sum;
}

Amount minus(const Amount& a, const Amount& b) {
  require_same(a, b);
  Amount rest = a;
  rest.approximate = a.approximate || b.approximate;
  // Settled before subtracting: the difference below is then above 0, and the lift to one step in
  // on_fine_grid cannot turn nothing into something.
  if (b.value >= a.value) {
    rest.value = 0;
    return rest;
  }
  try {
    rest.value = a.value - b.value;
  } catch (const RationalOverflow&) {
    rest.value = on_fine_grid(value_of(a.value) - value_of(b.value));
    rest.approximate = true;
  }
  return rest;
}

Amount least(const Amount& a, const Amount& b) {
  require_same(a, b);
  // On a tie a is returned, with its own flag and largest written unit.
  return b.value < a.value ? b : a;
}

Amount converted(const Amount& a, Family to) {
  if (a.family == to) return a;
  Amount out = a;
  out.family = to;
  out.count_unit.clear();
  out.largest_written = 0;
  try {
    out.value = a.value * base_factor(a.family, to);
  } catch (const RationalOverflow&) {
    out.value = on_fine_grid(value_of(a.value) * value_of(base_factor(a.family, to)));
    out.approximate = true;
  }
  return out;
}

Amount weighed(const Amount& volume, Rational grams_per_tsp, Family to) {
  // The density is per teaspoon, so a metric volume becomes TSP first: 48 TSP at 5/2 grams are 120
  // G.
  Amount tsp = converted(volume, Family::us_volume);
  Amount grams;
  grams.family = Family::metric_weight;
  try {
    grams.value = tsp.value * grams_per_tsp;
  } catch (const RationalOverflow&) {
    grams.value = on_fine_grid(value_of(tsp.value) * value_of(grams_per_tsp));
  }
  Amount out = converted(grams, to);
  out.approximate = true;
  return out;
}

}  // namespace larder
