/*
 * Turns the words of a measure into a Unit and relates units to each other. Text goes through
 * lookup, which searches a table built once from kUnits; unit_at tries a size first, then two
 * words, then one. A unit's size leads to its family's base unit, shown_family picks the family to
 * add in, and base_factor crosses between families, so an amount is multiplied by its size before
 * the factor. Sizes and factors are Rational, not floating point.
 */
#include "kitchen/units.h"

#include <array>
#include <unordered_map>

namespace larder {

namespace {

// A row of kUnits. The name tells count units apart: CAN and JAR are both count with size 1 and
// differ only there.
struct UnitWords {
  const char* name;
  Family family;
  std::int64_t size;      // in the base unit
  const char* spellings;  // '|' between them, upper case
};

// Metric by powers of ten; 3 TSP = 1 TBSP, 2 TBSP = 1 FL OZ, 16 TBSP = 1
// CUP, 2 CUP = 1 PINT, 2 PINT = 1 QUART, 4 QUART = 1 GALLON; 16 OZ = 1 LB.
constexpr std::array<UnitWords, 34> kUnits = {{
    {"TSP", Family::us_volume, 1, "TSP|TSPS|TEASPOON|TEASPOONS"},
    {"TBSP", Family::us_volume, 3, "TBSP|TBSPS|TBS|TBL|TBLS|TABLESPOON|TABLESPOONS"},
    {"FL OZ", Family::us_volume, 6, "FL OZ|FL OZS|FLUID OUNCE|FLUID OUNCES|FL"},
    {"CUP", Family::us_volume, 48, "CUP|CUPS|C"},
    {"PINT", Family::us_volume, 96, "PINT|PINTS|PT|PTS"},
    {"QUART", Family::us_volume, 192, "QUART|QUARTS|QT|QTS"},
    {"GALLON", Family::us_volume, 768, "GALLON|GALLONS|GAL|GALS"},
    {"OZ", Family::us_weight, 1, "OZ|OZS|OUNCE|OUNCES"},
    {"LB", Family::us_weight, 16, "LB|LBS|POUND|POUNDS"},
    {"ML", Family::metric_volume, 1, "ML|MLS|MILLILITER|MILLILITERS|MILLILITRE|MILLILITRES"},
    {"CL", Family::metric_volume, 10, "CL|CENTILITER|CENTILITERS|CENTILITRE|CENTILITRES"},
    {"DL", Family::metric_volume, 100, "DL|DECILITER|DECILITERS|DECILITRE|DECILITRES"},
    {"L", Family::metric_volume, 1000, "L|LITER|LITERS|LITRE|LITRES"},
    {"G", Family::metric_weight, 1, "G|GR|GRAM|GRAMS"},
    {"KG", Family::metric_weight, 1000, "KG|KGS|KILO|KILOS|KILOGRAM|KILOGRAMS"},
    {"EA", Family::count, 1, "EA|EACH"},
    {"CAN", Family::count, 1, "CAN|CANS"},
    {"PKG", Family::count, 1, "PKG|PKGS|PACKAGE|PACKAGES|PACKET|PACKETS"},
    {"CLOVE", Family::count, 1, "CLOVE|CLOVES"},
    {"SLICE", Family::count, 1, "SLICE|SLICES"},
    {"STICK", Family::count, 1, "STICK|STICKS"},
    {"HEAD", Family::count, 1, "HEAD|HEADS"},
    {"BUNCH", Family::count, 1, "BUNCH|BUNCHES"},
    {"SPRIG", Family::count, 1, "SPRIG|SPRIGS"},
    {"RIB", Family::count, 1, "RIB|RIBS"},
    {"STALK", Family::count, 1, "STALK|STALKS"},
    {"SHEET", Family::count, 1, "SHEET|SHEETS"},
    {"JAR", Family::count, 1, "JAR|JARS"},
    {"BOTTLE", Family::count, 1, "BOTTLE|BOTTLES"},
    {"BOX", Family::count, 1, "BOX|BOXES"},
    {"BAG", Family::count, 1, "BAG|BAGS"},
    {"PINCH", Family::count, 1, "PINCH|PINCHES"},
    {"DASH", Family::count, 1, "DASH|DASHES"},
    {"ENVELOPE", Family::count, 1, "ENVELOPE|ENVELOPES"},
}};

// Changes ASCII letters only; bytes from 0x80 up pass through as they are.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Every spelling of every unit, looked up many times a line.
const std::unordered_map<std::string, Unit>& spellings() {
  // Filled on the first call and kept for the rest of the run.
  static const std::unordered_map<std::string, Unit> table = [] {
    std::unordered_map<std::string, Unit> t;
    for (const UnitWords& u : kUnits) {
      std::string_view rest = u.spellings;
      while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        // substr(0, npos) takes all that is left, so the last spelling needs no bar after it.
        // emplace keeps the first entry, so a spelling given to two units would stay with the
        // earlier row.
        t.emplace(std::string(rest.substr(0, bar)), Unit{u.name, u.family, Rational(u.size)});
        // Without the test for npos, bar + 1 would wrap to 0 and the last spelling would be read
        // forever.
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
      }
    }
    return t;
  }();
  return table;
}

// The words of a unit in any case, a point after each allowed ("fl. oz.").
std::optional<Unit> lookup(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  // A point is dropped only before a blank or at the end: "fl. oz." becomes "FL OZ", but "T.SP"
  // keeps its point and is not found.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '.' && (i + 1 == text.size() || text[i + 1] == ' '))) plain += upper(text[i]);
  const auto& table = spellings();
  const auto it = table.find(plain);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

// A hyphen and a slash do not end a word, so "14-OZ" and "1/2-LB" reach size_word whole.
bool ends_word(char c) { return c == ' ' || c == ',' || c == ';' || c == '(' || c == ')'; }

// The length of the word at the start of text.
std::size_t word_length(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && !ends_word(text[n])) ++n;
  return n;
}

// "14-OZ" (a whole number or fraction, a hyphen, a weight or volume):
// the canonical size text, or nothing.
std::optional<std::string> size_word(std::string_view word) {
  // The last hyphen is the one before the measure: "1-1/2-LB" splits into "1-1/2" and "LB".
  const std::size_t hyphen = word.rfind('-');
  if (hyphen == std::string_view::npos || hyphen == 0) return std::nullopt;
  const std::string_view number = word.substr(0, hyphen);
  for (char c : number)
    if (!((c >= '0' && c <= '9') || c == '/' || c == '-')) return std::nullopt;
  // number is not empty here, since a hyphen at 0 was refused above. It must start with 1-9 and
  // end in a digit.
  if (number[0] < '1' || number[0] > '9' || number.back() < '0' || number.back() > '9') return std::nullopt;
  const std::optional<Unit> measure = lookup(word.substr(hyphen + 1));
  if (!measure || measure->family == Family::count) return std::nullopt;
  // The measure is written by its canonical name, so "14-OUNCE" and "14-OZ." both give "14-OZ" and
  // count as one unit.
  return std::string(number) + "-" + measure->name;
}

}  // namespace

Dimension dimension_of(Family family) {
  switch (family) {
    case Family::us_volume:
    case Family::metric_volume: return Dimension::volume;
    case Family::us_weight:
    case Family::metric_weight: return Dimension::weight;
    case Family::count: break;
  }
  // A family added without a case above would end up here as a count.
  return Dimension::count;
}

Unit bare_count() { return Unit{"", Family::count, 1}; }

// The whole text must be one spelling: blanks at the ends are not removed, and a size such as
// "14-OZ" is not recognised here.
std::optional<Unit> unit_named(std::string_view text) { return lookup(text); }

std::optional<UnitAt> unit_at(std::string_view text) {
  const std::size_t first = word_length(text);
  if (first == 0) return std::nullopt;
  const std::string_view word = text.substr(0, first);
  // Only a single blank joins two words; after two blanks the second word has length 0 and is left
  // out.
  const bool another = first + 1 < text.size() && text[first] == ' ';
  const std::size_t second = another ? word_length(text.substr(first + 1)) : 0;
  // For "14-OZ CANS TOMATOES" first is 5 and second is 4, giving the unit "14-OZ CAN" and length
  // 10. EA adds nothing to a size, so "14-OZ EA" gives "14-OZ" with length 5, as does a size
  // followed by an ordinary word.
  if (const std::optional<std::string> size = size_word(word)) {
    if (second > 0)
      if (const std::optional<Unit> counted = lookup(text.substr(first + 1, second));
          counted && counted->family == Family::count && counted->name != "EA")
        return UnitAt{Unit{*size + " " + counted->name, Family::count, 1}, first + 1 + second};
    return UnitAt{Unit{*size, Family::count, 1}, first};
  }
  // Two words first: "FL OZ" before "FL".
  if (second > 0)
    if (std::optional<Unit> two = lookup(text.substr(0, first + 1 + second)))
      return UnitAt{std::move(*two), first + 1 + second};
  if (std::optional<Unit> one = lookup(word)) return UnitAt{std::move(*one), first};
  return std::nullopt;
}

Family shown_family(Family family, UnitSystem system) {
  const Dimension d = dimension_of(family);
  if (d == Dimension::count || system == UnitSystem::as_written) return family;
  // both counts as not metric here, so its amounts are added up in US families.
  const bool metric = system == UnitSystem::metric;
  if (d == Dimension::volume) return metric ? Family::metric_volume : Family::us_volume;
  return metric ? Family::metric_weight : Family::us_weight;
}

Rational base_factor(Family from, Family to) {
  if (from == to) return 1;
  // 236.5882365 ml to the cup, 48 teaspoons to the cup; 28.349523125 g to the ounce.
  static const Rational ml_per_tsp = Rational(2365882365, 10000000000) * 1000 / 48;
  // Both factors are for base units: 236.5882365 / 48 makes 4.92892159375 ml to the teaspoon. A
  // cup, 48 teaspoons, comes back to 236.5882365 ml.
  static const Rational g_per_oz = Rational(28349523125, 1000000000);
  if (from == Family::us_volume && to == Family::metric_volume) return ml_per_tsp;
  // The way back is the reciprocal of the same constant, so going there and back multiplies by
  // exactly 1.
  if (from == Family::metric_volume && to == Family::us_volume) return 1 / ml_per_tsp;
  if (from == Family::us_weight && to == Family::metric_weight) return g_per_oz;
  if (from == Family::metric_weight && to == Family::us_weight) return 1 / g_per_oz;
  // Reached for volume against weight, and for a count against anything but a count.
  throw std::domain_error("no conversion between these families");
}

}  // namespace larder
