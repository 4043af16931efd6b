#include "kitchen/pantry.h"

#include "kitchen/kitchen_file.h"

namespace larder {

Pantry read_pantry(std::string_view text) {
  Pantry pantry;
  for (const KitchenFileLine& line : kitchen_file_lines(text)) {
    const std::optional<WrittenAmount> amount = amount_at_end(line);
    const std::string name = amount ? line.text.substr(0, amount->name_length) : line.text;
    PantryEntry* entry = pantry.table_.find(name);
    if (!entry) {
      pantry.table_.add(name, PantryEntry{});
      entry = pantry.table_.find(name);
    }
    if (!amount) {
      entry->always = true;
      continue;
    }
    bool added = false;
    for (Amount& held : entry->at_hand)
      if (adds_to(held, amount->amount)) {
        held = plus(held, amount->amount);
        added = true;
      }
    if (!added) entry->at_hand.push_back(amount->amount);
  }
  return pantry;
}

namespace {

void add_to(std::vector<Amount>& amounts, const Amount& a) {
  for (Amount& held : amounts)
    if (adds_to(held, a)) {
      held = plus(held, a);
      return;
    }
  amounts.push_back(a);
}

}  // namespace

std::vector<Amount> take_from_pantry(std::vector<Amount>& needed, const PantryEntry& entry,
                                     std::optional<Rational> grams_per_tsp) {
  std::vector<Amount> covered;
  for (Amount at_hand : entry.at_hand) {
    for (Amount& need : needed) {
      if (need.value == 0 || at_hand.value == 0) continue;
      const Dimension need_d = dimension_of(need.family), have_d = dimension_of(at_hand.family);
      if (need_d == Dimension::volume && have_d == Dimension::weight && grams_per_tsp) {
        // A weight at hand covers a volume needed as far as the volume
        // weighs: 2 TBSP of butter from a pound of it.
        const Amount need_weight = weighed(need, *grams_per_tsp, at_hand.family);
        const Amount take = least(need_weight, at_hand);
        Amount part = need;
        part.value = need.value * (take.value / need_weight.value);
        part.approximate = true;
        need = minus(need, part);
        at_hand = minus(at_hand, take);
        add_to(covered, part);
        continue;
      }
      Amount usable;
      if (need_d == have_d && need_d != Dimension::count)
        usable = converted(at_hand, need.family);
      else if (need_d == Dimension::count && adds_to(need, at_hand))
        usable = at_hand;
      else if (need_d == Dimension::weight && have_d == Dimension::volume && grams_per_tsp)
        usable = weighed(at_hand, *grams_per_tsp, need.family);
      else
        continue;
      const Amount take = least(need, usable);
      const Rational share = take.value / usable.value;
      need = minus(need, take);
      at_hand.value = at_hand.value - at_hand.value * share;
      add_to(covered, take);
    }
  }
  std::erase_if(needed, [](const Amount& a) { return a.value == 0; });
  return covered;
}

}  // namespace larder
