#pragma once
// The density table: lines "FLOUR 1 CUP = 120 G", a volume of the
// ingredient on the left and what it weighs on the right. The only way a
// volume becomes a weight, and every amount it gives is approximate.
#include <optional>
#include <string_view>

#include "kitchen/ingredient_name.h"
#include "kitchen/rational.h"

namespace larder {

class Densities {
 public:
  // Grams that one teaspoon of the ingredient weighs, when a line names it
  // (under its singular or plural too).
  std::optional<Rational> grams_per_tsp(std::string_view name) const;
  bool empty() const { return table_.empty(); }

 private:
  friend Densities read_densities(std::string_view text);
  NameTable<Rational> table_;
};

// Throws KitchenFileError for a line that is not NAME VOLUME = WEIGHT, or
// names an ingredient a second time.
Densities read_densities(std::string_view text);

}  // namespace larder
