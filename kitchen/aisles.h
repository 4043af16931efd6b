#pragma once
// The aisle file: lines "PRODUCE: ONION, CARROT, LEMON", the aisles in the
// order a shop walks them. An ingredient no line names is in OTHER, which
// comes last unless the file places it.
#include <string>
#include <string_view>
#include <vector>

#include "kitchen/ingredient_name.h"

namespace larder {

inline constexpr const char* kOtherAisle = "OTHER";

class Aisles {
 public:
  // The aisle of an ingredient, under its singular or plural too.
  std::string aisle_of(std::string_view ingredient) const;
  // Where an aisle comes in the walk.
  std::size_t rank(std::string_view aisle) const;

 private:
  friend Aisles read_aisles(std::string_view text);
  std::vector<std::string> order_;
  NameTable<std::size_t> table_;  // ingredient -> index into order_
};

// Throws KitchenFileError for a line without ":" or with an empty aisle
// name, and for an ingredient a line before has placed already.
Aisles read_aisles(std::string_view text);

}  // namespace larder
