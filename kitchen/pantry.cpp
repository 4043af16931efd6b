/*
 * Folds the lines of a pantry file into one entry per ingredient; a repeated name, or its plural
 * or singular, adds to the entry already there.
 */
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
    // Reached only when no held amount can take this one, so amounts that cannot be summed stand
    // side by side.
    if (!added) entry->at_hand.push_back(amount->amount);
  }
  return pantry;
}

}  // namespace larder
