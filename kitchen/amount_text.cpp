#include "kitchen/amount_text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace larder {

namespace {

// One measure of a family's ladder, its size in the base unit.
struct Step {
  const char* name;
  std::int64_t size;
  // The amount must reach this (in the base unit) before the unit is used.
  Rational reach;
  // The fractions of the unit a measure holds; for the last unit of a
  // ladder, every multiple of `grain` is measurable.
  std::vector<Rational> fractions;
  Rational grain = 0;
  // Used only when a recipe wrote this unit or a larger one.
  bool only_when_written = false;
  // A fraction only as the whole amount, never as a part with a rest.
  bool fraction_only_alone = false;
};

const std::vector<Rational> kQuarters = {Rational(1, 4), Rational(1, 2), Rational(3, 4)};

const std::vector<Step>& ladder(Family family) {
  static const std::vector<Step> us_volume = {
      {"GALLON", 768, 768, kQuarters, 0, true},
      {"QUART", 192, 192, kQuarters, 0, true},
      {"PINT", 96, 96, {Rational(1, 2)}, 0, true},
      {"CUP", 48, 12, {Rational(1, 4), Rational(1, 3), Rational(1, 2), Rational(2, 3), Rational(3, 4)}},
      {"TBSP", 3, 3, {Rational(1, 2)}},
      {"TSP", 1, 0, {}, Rational(1, 8)},
  };
  static const std::vector<Step> us_weight = {{"LB", 16, 16, kQuarters}, {"OZ", 1, 0, {}, Rational(1, 4)}};
  // A metric measure is read in tens and hundreds: a litre or a kilogram
  // holds its half only as the whole amount, 1-1/2 L, but 1 L + 300 ML and
  // 1 KG + 588 G, never 1-1/4 L + 50 ML or 1-1/2 KG + 88 G.
  static const std::vector<Step> metric_volume = {{"L", 1000, 1000, {Rational(1, 2)}, 0, false, true},
                                                  {"ML", 1, 0, {}, 1}};
  static const std::vector<Step> metric_weight = {{"KG", 1000, 1000, {Rational(1, 2)}, 0, false, true},
                                                  {"G", 1, 0, {}, 1}};
  static const std::vector<Step> count = {{"", 1, 0, {}, Rational(1, 2)}};
  switch (family) {
    case Family::us_volume: return us_volume;
    case Family::us_weight: return us_weight;
    case Family::metric_volume: return metric_volume;
    case Family::metric_weight: return metric_weight;
    case Family::count: break;
  }
  return count;
}

Rational floor_of(Rational r) { return Rational(r.numerator() / r.denominator()); }

// The largest amount of the unit at most `units` that its measures hold.
Rational largest_held(Rational units, const Step& step) {
  const Rational whole = floor_of(units);
  Rational best = whole;
  for (const Rational& f : step.fractions)
    if (whole + f <= units) best = whole + f;
  return best;
}

// The parts of an amount in base units, or nothing when the last unit's
// grain does not hold what is left.
std::optional<std::vector<MeasurePart>> parts_of(Rational rest, const Amount& amount) {
  std::vector<MeasurePart> parts;
  const std::vector<Step>& steps = ladder(amount.family);
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const Step& step = steps[k];
    const std::string unit = amount.family == Family::count ? amount.count_unit : step.name;
    if (k + 1 == steps.size()) {
      if (rest == 0) break;
      const Rational units = rest / step.size;
      if ((units / step.grain).denominator() != 1) return std::nullopt;
      parts.push_back({*kitchen_fraction(units), unit});
      break;
    }
    if (step.only_when_written && amount.largest_written < step.size) continue;
    if (rest < step.reach || rest == 0) continue;
    Rational held = largest_held(rest / step.size, step);
    if (step.fraction_only_alone && held * step.size != rest) held = floor_of(held);
    if (held == 0) continue;
    parts.push_back({*kitchen_fraction(held), unit});
    rest -= held * step.size;
  }
  return parts;
}

// The nearest multiple of grain (halves up), at least one grain.
Rational rounded(Rational value, Rational grain) {
  const Rational steps = value / grain;
  Rational n = floor_of(steps + Rational(1, 2));
  if (n < 1) n = 1;
  return n * grain;
}

}  // namespace

std::string Measured::text() const {
  std::string out = approximate ? "~" : "";
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) out += " + ";
    out += parts[k].quantity;
    if (!parts[k].unit.empty()) out += " " + parts[k].unit;
  }
  return out;
}

Measured measured(const Amount& amount) {
  if (amount.value <= 0) throw std::domain_error("an amount of nothing has no measure");
  Measured m;
  m.approximate = amount.approximate;
  try {
    if (std::optional<std::vector<MeasurePart>> exact = parts_of(amount.value, amount)) {
      m.parts = std::move(*exact);
      return m;
    }
  } catch (const RationalOverflow&) {
    // A value too fine to take apart exactly is rounded like any other.
  }
  const Step& last = ladder(amount.family).back();
  const Rational grain = last.grain * last.size;
  Rational near;
  try {
    near = rounded(amount.value, grain);
  } catch (const RationalOverflow&) {
    const long double steps =
        static_cast<long double>(amount.value.numerator()) / static_cast<long double>(amount.value.denominator()) /
        (static_cast<long double>(grain.numerator()) / static_cast<long double>(grain.denominator()));
    near = Rational(std::max<long long>(1, std::llround(steps))) * grain;
  }
  m.parts = *parts_of(near, amount);
  m.approximate = true;
  return m;
}

std::string amount_text(const Amount& amount, UnitSystem system) {
  std::string text = measured(amount).text();
  if (system == UnitSystem::both && dimension_of(amount.family) != Dimension::count)
    text += " (" + measured(converted(amount, shown_family(amount.family, UnitSystem::metric))).text() + ")";
  return text;
}

}  // namespace larder
