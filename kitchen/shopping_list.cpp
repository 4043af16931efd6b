/*
 * Turns the chosen recipes into a shopping list. Each ingredient line that is not empty goes one
 * of two ways: with an amount and a name it is scaled and summed into an item, otherwise it is
 * kept as text. Summing waits until all measured names are known, because they decide which
 * plurals are merged. Each item then has its volumes weighed where possible and the pantry taken
 * off, and what is left gets an aisle. Both ways put what the pantry meets into one map of covered
 * ingredients.
 */
#include "kitchen/shopping_list.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "kitchen/ingredient_line.h"
#include "kitchen/ingredient_name.h"

namespace larder {

namespace {

// A line with an amount, read and rescaled.
struct Measured {
  // The name after synonyms, but before a plural is merged with its singular.
  std::string name;
  Amount amount;
  std::vector<std::string> notes;
  LineRef ref;
};

// A line without one.
struct Plain {
  std::string text;
  // Empty when the line names no ingredient; the pantry is then not asked.
  std::string name;
  LineRef ref;
};

template <class T>
void add_once(std::vector<T>& list, const T& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Sums into the first amount that can take this one, else appends it. Lists built only through
// here keep one amount for each group that can be summed.
void add_to(std::vector<Amount>& amounts, const Amount& a) {
  for (Amount& held : amounts)
    if (adds_to(held, a)) {
      held = plus(held, a);
      return;
    }
  amounts.push_back(a);
}

// Volumes weighed into the first weight, where the density table names
// the ingredient; both must be there, so that nothing is weighed that the
// recipes never wrote as a weight.
void weigh_volumes(std::vector<Amount>& amounts, std::optional<Rational> grams_per_tsp) {
  if (!grams_per_tsp) return;
  const auto weight = std::find_if(amounts.begin(), amounts.end(),
                                   [](const Amount& a) { return dimension_of(a.family) == Dimension::weight; });
  if (weight == amounts.end()) return;
  Amount total = *weight;
  // The total starts as the first weight and takes in volumes only. Further weights stay separate
  // amounts, and counts are untouched.
  for (const Amount& a : amounts)
    if (dimension_of(a.family) == Dimension::volume) total = plus(total, weighed(a, *grams_per_tsp, total.family));
  // Rebuilt in the old order, with the total in the place of the first weight. The iterator weight
  // points into amounts, so amounts is replaced only after the loop.
  std::vector<Amount> kept;
  for (auto it = amounts.begin(); it != amounts.end(); ++it)
    if (it == weight)
      kept.push_back(total);
    else if (dimension_of(it->family) != Dimension::volume)
      kept.push_back(*it);
  amounts = std::move(kept);
}

// What is at hand taken off what is needed; returns what it covered.
std::vector<Amount> take_from_pantry(std::vector<Amount>& needed, const PantryEntry& entry,
                                     std::optional<Rational> grams_per_tsp) {
  std::vector<Amount> covered;
  // at_hand is a copy that is used up across the needs; the pantry entry itself stays as it was.
  for (Amount at_hand : entry.at_hand) {
    for (Amount& need : needed) {
      // Skipping a spent amount also keeps the division by usable.value below from dividing by 0.
      if (need.value == 0 || at_hand.value == 0) continue;
      const Dimension need_d = dimension_of(need.family), have_d = dimension_of(at_hand.family);
      Amount usable;
      // Usable is what is at hand, expressed in the family of the need. A volume at hand can meet
      // a weight needed if the density is known, but a weight at hand is not set against a volume.
      if (need_d == have_d && need_d != Dimension::count)
        usable = converted(at_hand, need.family);
      else if (need_d == Dimension::count && adds_to(need, at_hand))
        usable = at_hand;
      else if (need_d == Dimension::weight && have_d == Dimension::volume && grams_per_tsp)
        usable = weighed(at_hand, *grams_per_tsp, need.family);
      else
        continue;
      const Amount take = least(need, usable);
      // The share carries the use back to the family at hand without converting back. If 100 g are
      // needed and a volume at hand weighs 400 g, the share is 1/4 and that volume loses a
      // quarter.
      const Rational share = take.value / usable.value;
      need = minus(need, take);
      at_hand.value = at_hand.value - at_hand.value * share;
      add_to(covered, take);
    }
  }
  // Needs met in full are removed only now, since the loops hold references into the vector. An
  // empty vector tells the caller there is nothing left to buy.
  std::erase_if(needed, [](const Amount& a) { return a.value == 0; });
  return covered;
}

}  // namespace

// Falls back to 1, the recipe as written, when either number is missing. Six servings of a recipe
// that serves four give 3/2.
Rational scale_of(const ChosenRecipe& recipe) {
  if (!recipe.servings || !recipe.serves) return 1;
  return *recipe.servings / *recipe.serves;
}

// Reads the number that opens the text and stops at the first character that cannot continue it:
// "4-6" is 4 and "2.5" is 25/10, so 5/2. Text without a leading number, or with the value 0, gives
// nothing, which scale_of treats as no scaling.
std::optional<Rational> servings_of(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::int64_t digits = 0, scale = 1;
  bool point = false, any = false;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9' || digits > 100000000) break;
    digits = digits * 10 + (c - '0');
    if (point) scale *= 10;
    any = true;
  }
  if (!any || digits == 0) return std::nullopt;
  return Rational(digits, scale);
}

ShoppingList shopping_list(const std::vector<ChosenRecipe>& recipes, UnitSystem units, const KitchenFiles& files) {
  std::vector<Measured> measured;
  std::vector<Plain> plain;
  for (const ChosenRecipe& recipe : recipes) {
    const Rational scale = scale_of(recipe);
    for (std::size_t k = 0; k < recipe.ingredient_lines.size(); ++k) {
      const IngredientLine line = read_ingredient_line(recipe.ingredient_lines[k]);
      const LineRef ref{recipe.number, static_cast<int>(k) + 1};
      if (line.kind == IngredientLine::Kind::empty) continue;
      // A quantity without a name cannot be summed under anything, so such a line is kept as text
      // too.
      if (line.kind == IngredientLine::Kind::quantified && !line.name.empty())
        measured.push_back(
            {files.synonyms.listed_as(line.name), amount_of(line.quantity * scale, line.unit), line.notes, ref});
      else
        plain.push_back({line.text, line.name.empty() ? "" : files.synonyms.listed_as(line.name), ref});
    }
  }

  std::set<std::string> names;
  for (const Measured& m : measured) names.insert(m.name);
  // Needs the names of all recipes: ONIONS in one is listed as ONION only if another line says
  // ONION.
  const std::map<std::string, std::string> listed = listed_names(names);

  std::vector<ShoppingItem> items;
  std::map<std::string, std::size_t> item_of;
  for (const Measured& m : measured) {
    const std::string& name = listed.at(m.name);
    // The map holds positions, not pointers, because items may move in memory as it grows.
    auto [it, is_new] = item_of.emplace(name, items.size());
    if (is_new) items.push_back(ShoppingItem{name, "", {}, {}, {}, {}});
    ShoppingItem& item = items[it->second];
    for (const std::string& note : m.notes) add_once(item.notes, note);
    add_once(item.from, m.ref.number);
    item.lines.push_back(m.ref);
    // Converted before it is added, so that amounts shown in the same family can be summed.
    add_to(item.amounts, converted(m.amount, shown_family(m.amount.family, units)));
  }

  ShoppingList list;
  std::map<std::string, CoveredItem> covered;
  for (ShoppingItem& item : items) {
    const std::optional<Rational> density = files.densities.grams_per_tsp(item.ingredient);
    // Done before the pantry is taken off, so that the pantry is set against the combined weight.
    weigh_volumes(item.amounts, density);
    const PantryEntry* entry = files.pantry.find(item.ingredient);
    if (entry) {
      std::vector<Amount> taken;
      // Takes everything and leaves the item without amounts, so it is dropped from the list
      // below.
      if (entry->always)
        taken = std::exchange(item.amounts, {});
      else
        taken = take_from_pantry(item.amounts, *entry, density);
      // An item met in part appears twice: with 500 g needed and 200 g at hand, 200 g are covered
      // and 300 g stay on the list.
      if (!taken.empty() || entry->always) {
        CoveredItem& c = covered[item.ingredient];
        c.ingredient = item.ingredient;
        for (const Amount& a : taken) add_to(c.amounts, a);
        for (int n : item.from) add_once(c.from, n);
        // Copied rather than moved, since the item may still go on the list with the rest.
        c.lines.insert(c.lines.end(), item.lines.begin(), item.lines.end());
      }
    }
    if (item.amounts.empty()) continue;
    item.aisle = files.aisles.aisle_of(item.ingredient);
    list.items.push_back(std::move(item));
  }
  std::stable_sort(list.items.begin(), list.items.end(), [&](const ShoppingItem& a, const ShoppingItem& b) {
    const std::size_t ra = files.aisles.rank(a.aisle), rb = files.aisles.rank(b.aisle);
    return ra != rb ? ra < rb : a.ingredient < b.ingredient;
  });

  for (const Plain& p : plain) {
    // Only an entry that is always there covers a line without an amount; from an entry with
    // amounts there is nothing definite to take off.
    const PantryEntry* entry = p.name.empty() ? nullptr : files.pantry.find(p.name);
    if (entry && entry->always) {
      CoveredItem& c = covered[p.name];
      c.ingredient = p.name;
      add_once(c.from, p.ref.number);
      c.lines.push_back(p.ref);
      continue;
    }
    auto same = std::find_if(list.unsummed.begin(), list.unsummed.end(),
                             [&](const UnsummedLine& u) { return u.text == p.text; });
    if (same == list.unsummed.end()) {
      list.unsummed.push_back(UnsummedLine{p.text, {}, {}});
      // push_back may have moved the elements, so the iterator is taken anew.
      same = list.unsummed.end() - 1;
    }
    add_once(same->from, p.ref.number);
    same->lines.push_back(p.ref);
  }
  // The map hands its entries over in the order of their names, so the covered list needs no sort.
  for (auto& [name, c] : covered) list.covered.push_back(std::move(c));
  return list;
}

}  // namespace larder
