#pragma once
// Exact amounts for the totals the tool makes (sums over recipes, rescaled
// amounts), where a rounding would turn into a wrong measure. A value is a
// fraction of two 64-bit integers, always reduced, its denominator above 0.
// The programs' own rescaling stays as it is (kitchen/quantity.h).
//
// Every operation is exact or refuses, never wraps: a result whose reduced
// numerator or denominator does not fit in 64 bits throws RationalOverflow;
// a zero denominator or a division by zero throws std::domain_error. A
// result that fits after reduction never counts as an overflow, however
// large the products on the way.
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace larder {

class RationalOverflow : public std::overflow_error {
 public:
  RationalOverflow() : std::overflow_error("an exact amount does not fit in 64 bits") {}
};

class Rational {
 public:
  constexpr Rational() = default;
  // Implicit: a whole number is the amount it names.
  constexpr Rational(std::int64_t whole) : num_(whole) {}
  Rational(std::int64_t numerator, std::int64_t denominator);

  std::int64_t numerator() const { return num_; }
  std::int64_t denominator() const { return den_; }

  friend Rational operator+(Rational a, Rational b);
  friend Rational operator-(Rational a, Rational b);
  friend Rational operator*(Rational a, Rational b);
  friend Rational operator/(Rational a, Rational b);
  Rational operator-() const;
  Rational& operator+=(Rational b) { return *this = *this + b; }
  Rational& operator-=(Rational b) { return *this = *this - b; }
  Rational& operator*=(Rational b) { return *this = *this * b; }
  Rational& operator/=(Rational b) { return *this = *this / b; }

  // Reduced forms are equal exactly when their members are.
  friend bool operator==(Rational a, Rational b) = default;
  friend std::strong_ordering operator<=>(Rational a, Rational b);

 private:
  // Values already reduced and checked; rational.cpp's RationalMaker makes
  // them from the wide results of the operations.
  struct Reduced {};
  constexpr Rational(Reduced, std::int64_t n, std::int64_t d) : num_(n), den_(d) {}
  friend struct RationalMaker;

  std::int64_t num_ = 0;
  std::int64_t den_ = 1;
};

// An amount for from_servings made for to_servings: the amount times the
// ratio of the servings, which is made first.
Rational rescaled(Rational amount, Rational from_servings, Rational to_servings);

// The value of a quantity text that the record format's quantity rule
// accepts ("2", "3/4", "1-1/2"); nullopt for any other text and for a zero
// denominator ("1/0"), which names no amount.
std::optional<Rational> parse_kitchen_quantity(std::string_view text);

// An amount above 0 as a kitchen fraction: the whole part, the proper
// fraction, or both joined by a hyphen ("2", "3/4", "1-1/2"). nullopt for 0
// and below, which no quantity names. The text may be longer than a stored
// quantity's six characters.
std::optional<std::string> kitchen_fraction(Rational amount);

}  // namespace larder
