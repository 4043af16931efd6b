/*
 * Turns the quantities and units of foreign ingredient lines into the forms Larder stores, and
 * takes a stored line apart again. One table of units serves both directions: an import looks
 * spellings up in it, and an export runs the two-letter codes through the same conversion to find
 * the one that fits. Quantity text is either rewritten as a whole number or fraction or refused,
 * while its numeric value serves here to choose between singular and plural. Nothing is kept
 * between calls.
 */
#include "tools/import/ingredient_measures.h"

#include <algorithm>

#include "format/record_format.h"
#include "tools/import/ascii_text.h"

namespace larder::tool {

namespace {

struct Unit {
  const char* spellings;  // lower case, '|' between them
  const char* singular;
  const char* plural;
};

constexpr Unit kUnits[] = {
    {"ts|tsp|tsps|teaspoon|teaspoons", "TSP", "TSP"},
    {"tb|tbs|tbsp|tbsps|tbl|tablespoon|tablespoons", "TBSP", "TBSP"},
    {"c|cup|cups", "CUP", "CUPS"},
    {"fl|fl oz|fluid ounce|fluid ounces", "FL OZ", "FL OZ"},
    {"oz|ounce|ounces", "OZ", "OZ"},
    {"lb|lbs|pound|pounds", "LB", "LB"},
    {"pt|pint|pints", "PT", "PT"},
    {"qt|quart|quarts", "QT", "QT"},
    {"ga|gal|gallon|gallons", "GAL", "GAL"},
    {"ml|milliliter|milliliters|millilitre|millilitres", "ML", "ML"},
    {"cl|centiliter|centiliters|centilitre|centilitres", "CL", "CL"},
    {"dl|deciliter|deciliters|decilitre|decilitres", "DL", "DL"},
    {"l|liter|liters|litre|litres", "L", "L"},
    {"mg|milligram|milligrams", "MG", "MG"},
    {"cg|centigram|centigrams", "CG", "CG"},
    {"dg|decigram|decigrams", "DG", "DG"},
    {"g|gram|grams", "G", "G"},
    {"kg|kilogram|kilograms", "KG", "KG"},
    {"cb|cc", "CC", "CC"},
    {"pn|pinch|pinches", "PINCH", "PINCH"},
    {"ds|dash|dashes", "DASH", "DASH"},
    {"dr|drop|drops", "DROP", "DROPS"},
    {"cn|can|cans", "CAN", "CANS"},
    {"pk|pkg|pkgs|package|packages", "PKG", "PKG"},
    {"ct|carton|cartons", "CTN", "CTN"},
    {"bn|bunch|bunches", "BUNCH", "BUNCH"},
    {"sl|slice|slices", "SLICE", "SLICES"},
    {"ea|each", "EACH", "EACH"},
    {"sm|small", "SM", "SM"},
    {"md|med|medium", "MED", "MED"},
    {"lg|large", "LG", "LG"},
    {"clove|cloves", "CLOVE", "CLOVES"},
    {"stick|sticks", "STICK", "STICKS"},
    {"sprig|sprigs", "SPRIG", "SPRIGS"},
    {"x", "X", "X"},
};

// The two-letter codes in the order an export prefers them.
constexpr const char* kMealMasterCodes[] = {"ts", "tb", "c",  "fl", "oz", "lb", "pt", "qt", "ga", "ml", "cl",
                                            "dl", "l",  "mg", "cg", "dg", "g",  "kg", "cb", "pn", "ds", "dr",
                                            "cn", "pk", "ct", "bn", "sl", "ea", "sm", "md", "lg", "x"};

// Compares whole spellings between the bars, so "c" does not match "cup". At the last spelling
// find gives npos, substr takes all that remains, and the loop stops. The pointer returned is into
// the static table.
const Unit* unit_of(std::string_view spelling) {
  const std::string want = lower_ascii(spelling);
  for (const Unit& u : kUnits) {
    std::string_view all = u.spellings;
    while (!all.empty()) {
      const std::size_t bar = all.find('|');
      if (all.substr(0, bar) == want) return &u;
      if (bar == std::string_view::npos) break;
      all.remove_prefix(bar + 1);
    }
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> larder_quantity(std::string_view raw) {
  std::string text = trim(raw);
  // Unicode fractions as a source may write them.
  static const std::pair<const char*, const char*> kVulgar[] = {
      {"\u00BD", " 1/2"}, {"\u2153", " 1/3"}, {"\u2154", " 2/3"}, {"\u00BC", " 1/4"}, {"\u00BE", " 3/4"},
      {"\u215B", " 1/8"}, {"\u215C", " 3/8"}, {"\u215D", " 5/8"}, {"\u215E", " 7/8"}, {"\xAB", " 1/2"}};
  for (const auto& [from, to] : kVulgar)
    for (std::size_t at; (at = text.find(from)) != std::string::npos;)
      text.replace(at, std::string_view(from).size(), to);
  text = trim(text);
  if (text.empty()) return std::nullopt;
  auto digits = [](std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  std::string out;
  const std::size_t dot = text.find('.');
  if (dot != std::string::npos) {
    const std::string whole = text.substr(0, dot);
    const std::string part = text.substr(dot + 1);
    if ((!whole.empty() && !digits(whole)) || (!part.empty() && !digits(part)) || (whole.empty() && part.empty()))
      return std::nullopt;
    if (part.size() > 6) return std::nullopt;
    const long w = whole.empty() ? 0 : std::stol(whole.substr(0, 6));
    long sixteenths = 0;
    long scale = 1;
    long frac = 0;
    for (char c : part) {
      frac = frac * 10 + (c - '0');
      scale *= 10;
    }
    // Only exact sixteenths pass. 0.25 gives frac 25 and scale 100, so 400 / 100 = 4 sixteenths,
    // halved twice to 1/4; 0.3 gives 48 over 10, which leaves a remainder and is refused.
    if (frac * 16 % scale != 0) return std::nullopt;  // no exact kitchen fraction
    sixteenths = frac * 16 / scale;
    long den = 16;
    while (sixteenths != 0 && sixteenths % 2 == 0) {
      sixteenths /= 2;
      den /= 2;
    }
    if (sixteenths == 0)
      out = std::to_string(w);
    else if (w == 0)
      out = std::to_string(sixteenths) + "/" + std::to_string(den);
    else
      out = std::to_string(w) + "-" + std::to_string(sixteenths) + "/" + std::to_string(den);
  } else {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
      if (!digits(text)) return std::nullopt;
      out = text;
    } else {
      // The last blank or hyphen before the slash parts the whole number from the fraction: "1
      // 1/2" splits at index 1 and comes out as "1-1/2". Without one, as in "3/4", everything is
      // fraction.
      const std::size_t split = text.find_last_of(" -", slash);
      const std::string whole = split == std::string::npos ? "" : trim(text.substr(0, split));
      const std::string num = trim(text.substr(split == std::string::npos ? 0 : split + 1,
                                               slash - (split == std::string::npos ? 0 : split + 1)));
      const std::string den = trim(text.substr(slash + 1));
      if (!digits(num) || !digits(den) || (split != std::string::npos && !digits(whole))) return std::nullopt;
      out = whole.empty() ? num + "/" + den : whole + "-" + num + "/" + den;
    }
  }
  // Too long a result is refused rather than cut: "10-1/2" has six characters and fits, "10-3/16"
  // has seven and does not.
  if (out.size() > 6 || !check_quantity_text(out)) return std::nullopt;
  return out;
}

// Reads only the number at the start: "1-1/2" gives 1.5, but a range such as "2-3" gives 2, since
// no slash follows the 3. A zero denominator is ignored, so nothing is divided by 0.
double quantity_value(std::string_view raw) {
  const std::string text = trim(raw);
  double value = 0;
  std::size_t i = 0;
  auto number = [&](double& n) {
    const std::size_t start = i;
    n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') n = n * 10 + (text[i++] - '0');
    if (i < text.size() && text[i] == '.') {
      double scale = 0.1;
      for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) n += (text[i] - '0') * scale;
    }
    return i > start;
  };
  double first = 0;
  if (!number(first)) return 0;
  value = first;
  if (i < text.size() && text[i] == '/') {
    ++i;
    double den = 0;
    if (number(den) && den > 0) return first / den;
    return first;
  }
  if (i < text.size() && (text[i] == ' ' || text[i] == '-')) {
    const std::size_t save = i++;
    double num = 0, den = 0;
    if (number(num) && i < text.size() && text[i] == '/' && (++i, number(den)) && den > 0) return value + num / den;
    i = save;
  }
  return value;
}

std::optional<std::string> larder_unit(std::string_view unit, double quantity) {
  const std::string written = trim(unit);
  // Case tells these two apart, so they must be handled before unit_of, whose lower-casing would
  // make them the same.
  if (written == "t") return "TSP";
  if (written == "T") return "TBSP";
  const std::string upper = upper_ascii(written);
  // Larder's own words come back unchanged whatever the quantity: "CUPS" with 1 stays "CUPS".
  // split_ingredient relies on this.
  for (const Unit& u : kUnits)
    if (upper == u.singular || upper == u.plural) return upper;
  const Unit* u = unit_of(written);
  if (!u) return std::nullopt;
  return std::string(quantity > 1 ? u->plural : u->singular);
}

// Runs the codes forwards through larder_unit with the same quantity instead of keeping a reverse
// table. "CUPS" with 2 finds "c", but with 1 it finds nothing, as "c" would then give "CUP".
std::optional<std::string> mealmaster_unit_code(std::string_view word, double quantity) {
  for (const char* code : kMealMasterCodes)
    if (larder_unit(code, quantity) == word) return std::string(code);
  return std::nullopt;
}

int unit_words_at(std::string_view text) {
  const std::string t = trim(text);
  const std::size_t first_end = t.find(' ');
  if (first_end != std::string::npos) {
    const std::size_t second_end = t.find(' ', first_end + 1);
    const std::string two = t.substr(0, second_end);
    // Two words are tried first, or "fl oz" would be taken as "fl" with "oz" left in the text.
    if (two.find(' ') != std::string::npos && unit_of(two)) return 2;
  }
  const std::string one = t.substr(0, first_end);
  // A lone "x" is not counted as a unit here, although the table has it.
  if (one.empty() || lower_ascii(one) == "x") return 0;
  return unit_of(one) ? 1 : 0;
}

IngredientParts split_ingredient(const std::string& line) {
  IngredientParts parts;
  if (line.empty()) return parts;
  // A leading blank marks a line without a quantity; the rest is text, with no search for a unit.
  if (line[0] == ' ') {
    parts.text = line.substr(1);
    return parts;
  }
  const std::size_t blank = line.find(' ');
  parts.quantity = line.substr(0, blank);
  parts.text = blank == std::string::npos ? "" : line.substr(blank + 1);
  const int words = unit_words_at(parts.text);
  if (words > 0) {
    std::size_t end = parts.text.find(' ');
    if (words == 2) end = parts.text.find(' ', end + 1);
    const std::string unit = parts.text.substr(0, end);
    // Only a unit already in Larder's form is split off: "1-1/2 CUPS flour" gives "CUPS" and
    // "flour", while "2 cloves garlic" keeps "cloves" in the text, because larder_unit returns
    // "CLOVES".
    if (larder_unit(unit, quantity_value(parts.quantity)) == unit) {
      parts.unit = unit;
      parts.text = end == std::string::npos ? "" : parts.text.substr(end + 1);
    }
  }
  return parts;
}

}  // namespace larder::tool
