/*
 * Writes a finished shopping list either as text lines or as one JSON document. shop_text goes
 * through the recipes, the items, the unsummed lines and the covered items, and folds long entries
 * of the last three with add_wrapped, which relies on wrapped. shop_json goes through the same
 * lists in the same order and builds one ordered JSON value, so its keys come out as they were
 * inserted. The text stays in code page 437, one byte to a column, which lets string sizes serve
 * as widths; the JSON converts its strings to UTF-8 as they go in.
 */
#include "tools/plan/shop_output.h"

#include <nlohmann/json.hpp>

#include "kitchen/amount_text.h"
#include "platform/cp437.h"

namespace larder::tool {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kNameWidth = 28;
// The prefix takes 4 columns, the name 28 and the gap 2, so amounts begin at offset 34, which is
// also the indent of carried lines.
constexpr std::size_t kAmountColumn = 4 + kNameWidth + 2;

// Longer text comes back uncut, so whatever follows it moves to the right.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string fraction_text(Rational r) {
  const std::optional<std::string> text = kitchen_fraction(r);
  return text ? *text : "0";
}

// An empty list gives an empty string, which name_line takes as nothing to put in the amount
// column.
std::string amounts_text(const std::vector<Amount>& amounts, UnitSystem units) {
  std::string out;
  for (const Amount& a : amounts) out += (out.empty() ? "" : " and ") + amount_text(a, units);
  return out;
}

std::string numbers_text(const std::vector<int>& numbers) {
  std::string out = numbers.size() == 1 ? "recipe " : "recipes ";
  for (std::size_t k = 0; k < numbers.size(); ++k) out += (k ? ", " : "") + std::to_string(numbers[k]);
  return out;
}

void add_wrapped(std::vector<std::string>& lines, const std::string& line, std::size_t indent) {
  for (std::string& l : wrapped(line, indent)) lines.push_back(std::move(l));
}

// A name and what follows it in the amount column.
std::string name_line(const std::string& prefix, const std::string& name, const std::string& after) {
  if (after.empty()) return prefix + name;
  // A name of 30 bytes is kept whole and puts its amount at offset 36, while carried lines still
  // begin at 34.
  return prefix + (name.size() <= kNameWidth ? padded(name, kNameWidth) : name) + "  " + after;
}

// A whole number becomes a JSON integer, 4 and not 4.0; 3/2 becomes 1.5, and 1/3 only the nearest
// double.
Json number_of(Rational r) {
  if (r.denominator() == 1) return r.numerator();
  return static_cast<double>(r.numerator()) / static_cast<double>(r.denominator());
}

// One amount can give several entries, since measured splits it into parts; each part repeats the
// approximate mark of the whole amount.
Json amounts_json(const std::vector<Amount>& amounts) {
  Json out = Json::array();
  for (const Amount& a : amounts) {
    const Measured m = measured(a);
    for (const MeasurePart& p : m.parts)
      out.push_back(Json{{"quantity", p.quantity}, {"unit", p.unit}, {"approximate", m.approximate}});
  }
  return out;
}

bool any_approximate(const std::vector<Amount>& amounts) {
  for (const Amount& a : amounts)
    if (measured(a).approximate) return true;
  return false;
}

Json lines_json(const std::vector<LineRef>& refs) {
  Json out = Json::array();
  for (const LineRef& r : refs) out.push_back(Json::array({r.number, r.line}));
  return out;
}

Json names_json(const std::vector<std::string>& texts) {
  Json out = Json::array();
  for (const std::string& t : texts) out.push_back(cp437_to_utf8(t));
  return out;
}

}  // namespace

// Expects an indent below width; the callers here use 34 and 8 against 80.
std::vector<std::string> wrapped(const std::string& line, std::size_t indent, std::size_t width) {
  std::vector<std::string> out;
  std::string rest = line;
  std::size_t margin = 0;  // a carried line's own blanks are no place to break
  while (rest.size() > width) {
    // The search starts at index width itself: a blank there leaves a head of exactly width
    // columns.
    std::size_t cut = rest.rfind(' ', width);
    // A break inside the margin would give an empty head and the same rest again, so the first
    // blank past the width is taken instead. A word too long for the line thus stays whole and
    // runs over.
    if (cut == std::string::npos || cut <= margin) cut = rest.find(' ', width);
    if (cut == std::string::npos) break;
    std::string head = rest.substr(0, cut);
    while (!head.empty() && head.back() == ' ') head.pop_back();
    out.push_back(std::move(head));
    while (cut < rest.size() && rest[cut] == ' ') ++cut;
    rest = std::string(indent, ' ') + rest.substr(cut);
    margin = indent;
  }
  out.push_back(rest);
  return out;
}

// The serves number is tested first, so a recipe without one reads "as written" whatever servings
// holds.
std::string servings_text(const ChosenRecipe& recipe) {
  if (!recipe.serves) return "as written";
  if (recipe.servings)
    return "for " + fraction_text(*recipe.servings) + " (serves " + fraction_text(*recipe.serves) + ")";
  return "serves " + fraction_text(*recipe.serves);
}

std::vector<std::string> shop_text(const RecipeHeader& header, const std::string& set_name,
                                   const std::vector<ChosenRecipe>& recipes, const ShoppingList& list,
                                   UnitSystem units) {
  std::vector<std::string> lines;
  lines.push_back("Shopping list from " + header.title + " (" + set_name + "), " + std::to_string(recipes.size()) +
                  (recipes.size() == 1 ? " recipe:" : " recipes:"));
  for (const ChosenRecipe& r : recipes) {
    std::string number = std::to_string(r.number);
    // Right-aligns the number in six columns: 42 gets four blanks. The min keeps the unsigned
    // subtraction from wrapping round for a longer number.
    lines.push_back(std::string(6 - std::min<std::size_t>(6, number.size()), ' ') + number + "  " + padded(r.name, 31) +
                    " " + servings_text(r));
  }
  std::string aisle;
  for (const ShoppingItem& item : list.items) {
    // The address test gives the first item its heading even when its aisle is empty and so equal
    // to the starting value. Items must come grouped by aisle, or an aisle that returns gets a
    // second heading.
    if (item.aisle != aisle || &item == &list.items.front()) {
      lines.emplace_back();
      lines.push_back(item.aisle);
      aisle = item.aisle;
    }
    std::string after = amounts_text(item.amounts, units);
    if (!item.notes.empty()) {
      after += "  (";
      for (std::size_t k = 0; k < item.notes.size(); ++k) after += (k ? "; " : "") + item.notes[k];
      after += ")";
    }
    add_wrapped(lines, name_line("[ ] ", item.ingredient, after), kAmountColumn);
  }
  if (list.items.empty()) {
    lines.emplace_back();
    lines.push_back("Nothing to buy.");
  }
  if (!list.unsummed.empty()) {
    lines.emplace_back();
    lines.push_back("Listed as written, not summed:");
    // These lines have no amount column, so carried words go to an indent of 8.
    for (const UnsummedLine& u : list.unsummed)
      add_wrapped(lines, "[ ] " + u.text + "  (" + numbers_text(u.from) + ")", 8);
  }
  if (!list.covered.empty()) {
    lines.emplace_back();
    lines.push_back("In the pantry:");
    for (const CoveredItem& c : list.covered)
      add_wrapped(lines, name_line("    ", c.ingredient, amounts_text(c.amounts, units)), kAmountColumn);
  }
  return lines;
}

std::string shop_json(const std::vector<ChosenRecipe>& recipes, const ShoppingList& list, UnitSystem units) {
  Json out;
  // An ordered_json object keeps its members in a vector, so adding a key to out can move the
  // earlier values. Finish with each of these references before the next key is added.
  Json& rs = out["recipes"] = Json::array();
  for (const ChosenRecipe& r : recipes) {
    Json entry{{"number", r.number}, {"name", cp437_to_utf8(r.name)}};
    entry["serves"] = r.serves ? number_of(*r.serves) : Json(nullptr);
    // Without servings of its own a recipe repeats its serves value, so this is null only when
    // both are absent.
    entry["servings"] = r.servings ? number_of(*r.servings) : entry["serves"];
    rs.push_back(std::move(entry));
  }
  Json& items = out["items"] = Json::array();
  for (const ShoppingItem& item : list.items) {
    Json entry{{"ingredient", cp437_to_utf8(item.ingredient)},
               {"aisle", cp437_to_utf8(item.aisle)},
               {"notes", names_json(item.notes)},
               {"from", item.from},
               {"amounts", amounts_json(item.amounts)},
               {"approximate", any_approximate(item.amounts)}};
    // The "metric" key exists only for UnitSystem::both. Counted amounts are left out of it, so it
    // can be shorter than "amounts" or empty.
    if (units == UnitSystem::both) {
      std::vector<Amount> metric;
      for (const Amount& a : item.amounts)
        if (dimension_of(a.family) != Dimension::count)
          metric.push_back(converted(a, shown_family(a.family, UnitSystem::metric)));
      entry["metric"] = amounts_json(metric);
    }
    entry["lines"] = lines_json(item.lines);
    items.push_back(std::move(entry));
  }
  Json& unsummed = out["unsummed"] = Json::array();
  for (const UnsummedLine& u : list.unsummed)
    unsummed.push_back(Json{{"text", cp437_to_utf8(u.text)}, {"from", u.from}, {"lines", lines_json(u.lines)}});
  Json& covered = out["covered"] = Json::array();
  for (const CoveredItem& c : list.covered)
    covered.push_back(Json{{"ingredient", cp437_to_utf8(c.ingredient)},
                           {"amounts", amounts_json(c.amounts)},
                           {"from", c.from},
                           {"lines", lines_json(c.lines)}});
  return out.dump(2) + "\n";
}

}  // namespace larder::tool
