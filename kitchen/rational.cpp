/*
 * Does exact arithmetic on fractions. Each operator forms its numerator and denominator in 128
 * bits and passes them to RationalMaker::make, which reduces them and checks that they fit, so the
 * operators need no overflow checks of their own. The text functions convert between these values
 * and the way a recipe writes a quantity.
 */
#include "kitchen/rational.h"

#include <charconv>
#include <limits>

#include "format/record_format.h"

namespace larder {

namespace {

// Every product of two 64-bit values, and every sum of two such products,
// fits here, so a result is reduced before it is judged.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;

constexpr Wide kMax = std::numeric_limits<std::int64_t>::max();
constexpr Wide kMin = std::numeric_limits<std::int64_t>::min();

// Negates in the unsigned type, where even the lowest value has a magnitude that fits.
UWide magnitude(Wide v) { return v < 0 ? UWide(0) - static_cast<UWide>(v) : static_cast<UWide>(v); }

// Euclid's algorithm. With a of 0 it returns b, so make turns 0/8 into 0/1, the one form of zero
// that equality by members needs.
UWide gcd(UWide a, UWide b) {
  while (b != 0) {
    const UWide r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// The result of from_chars is not looked at: callers pass digit runs from a text the quantity rule
// has accepted.
std::int64_t digits_value(std::string_view digits) {
  std::int64_t v = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), v);
  return v;
}

}  // namespace

// The one place a value is made: reduced, the sign on the numerator, and
// refused when it does not fit. d is never 0.
struct RationalMaker {
  static Rational make(Wide n, Wide d) {
    if (d < 0) {
      n = -n;
      d = -d;
    }
    const auto g = static_cast<Wide>(gcd(magnitude(n), static_cast<UWide>(d)));
    n /= g;
    d /= g;
    // Tested after the division by g, so large products that cancel are no overflow. The lower
    // bound reaches one further than the upper, as 64-bit integers do.
    if (n > kMax || n < kMin || d > kMax) throw RationalOverflow();
    return Rational(Rational::Reduced{}, static_cast<std::int64_t>(n), static_cast<std::int64_t>(d));
  }
};

Rational::Rational(std::int64_t numerator, std::int64_t denominator) {
  if (denominator == 0) throw std::domain_error("a fraction with denominator 0");
  *this = RationalMaker::make(numerator, denominator);
}

Rational operator+(Rational a, Rational b) {
  // 1/2 + 3/4 is (1 * 4 + 3 * 2) / (2 * 4) = 10/8, which make reduces to 5/4.
  return RationalMaker::make(Wide(a.num_) * b.den_ + Wide(b.num_) * a.den_, Wide(a.den_) * b.den_);
}

Rational operator-(Rational a, Rational b) {
  return RationalMaker::make(Wide(a.num_) * b.den_ - Wide(b.num_) * a.den_, Wide(a.den_) * b.den_);
}

Rational operator*(Rational a, Rational b) { return RationalMaker::make(Wide(a.num_) * b.num_, Wide(a.den_) * b.den_); }

Rational operator/(Rational a, Rational b) {
  if (b.num_ == 0) throw std::domain_error("a division by 0");
  // A negative b makes the denominator negative here; make moves the sign to the numerator.
  return RationalMaker::make(Wide(a.num_) * b.den_, Wide(a.den_) * b.num_);
}

Rational Rational::operator-() const { return RationalMaker::make(-Wide(num_), den_); }

// Multiplying crosswise keeps the order because both denominators are above 0, and 128 bits hold
// the products.
std::strong_ordering operator<=>(Rational a, Rational b) { return Wide(a.num_) * b.den_ <=> Wide(b.num_) * a.den_; }

Rational rescaled(Rational amount, Rational from_servings, Rational to_servings) {
  return amount * (to_servings / from_servings);
}

std::optional<Rational> parse_kitchen_quantity(std::string_view text) {
  // The rule leaves three forms, each part a run of at most five digits.
  if (!check_quantity_text(text)) return std::nullopt;
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return Rational(digits_value(text));
  const std::size_t hyphen = text.find('-');
  // In "1-1/2" the hyphen is at 1 and the slash at 3, so the numerator starts at 2 and is one
  // character long. Without a hyphen it starts at 0 and the whole part is 0.
  const std::size_t numerator_at = hyphen == std::string_view::npos ? 0 : hyphen + 1;
  const std::int64_t whole = hyphen == std::string_view::npos ? 0 : digits_value(text.substr(0, hyphen));
  const std::int64_t numerator = digits_value(text.substr(numerator_at, slash - numerator_at));
  const std::int64_t denominator = digits_value(text.substr(slash + 1));
  if (denominator == 0) return std::nullopt;
  return Rational(whole) + Rational(numerator, denominator);
}

std::optional<std::string> kitchen_fraction(Rational amount) {
  if (amount <= 0) return std::nullopt;
  // 11/4 gives whole 2 and rest 3, written "2-3/4". The rest is below the denominator and shares
  // no factor with it, as the amount is already reduced.
  const std::int64_t whole = amount.numerator() / amount.denominator();
  const std::int64_t rest = amount.numerator() % amount.denominator();
  if (rest == 0) return std::to_string(whole);
  std::string fraction = std::to_string(rest) + "/" + std::to_string(amount.denominator());
  return whole == 0 ? fraction : std::to_string(whole) + "-" + fraction;
}

}  // namespace larder
