#pragma once
// The pantry file: what is at hand. A line "SALT" says it is always there;
// "FLOUR 5 CUPS" (any amount as a recipe writes it, "EGGS 6" a count) is
// how much there is, to be taken off what the recipes need.
#include <string_view>
#include <vector>

#include "kitchen/amount.h"
#include "kitchen/ingredient_name.h"

namespace larder {

struct PantryEntry {
  bool always = false;
  std::vector<Amount> at_hand;  // amounts of one family added up, in the order written
};

class Pantry {
 public:
  // The entry of an ingredient, under its singular or plural too.
  const PantryEntry* find(std::string_view name) const { return table_.find(name); }
  bool empty() const { return table_.empty(); }

 private:
  friend Pantry read_pantry(std::string_view text);
  NameTable<PantryEntry> table_;
};

// Throws KitchenFileError for an amount whose unit is none.
Pantry read_pantry(std::string_view text);

}  // namespace larder
