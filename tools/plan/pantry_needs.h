#pragma once
// What a recipe needs against the pantry, by the kitchen's own rules for
// ingredient lines (kitchen/ingredient_line.h), names (plurals, synonyms)
// and amounts at hand, as the shopping list takes from the pantry: a line
// with a quantity needs its ingredient in that amount, the key ingredient
// needs to be there at all (unless a line names it already).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kitchen/shopping_list.h"
#include "tools/plan/pantry_rank.h"

namespace larder::tool {

class PantryNeeds {
 public:
  explicit PantryNeeds(const KitchenFiles& files) : files_(files) {}
  // The needs of a full-layout record, each ingredient once.
  std::vector<Need> operator()(std::string_view record);

 private:
  // An ingredient line read once, however many recipes hold it.
  struct Line {
    bool measured = false;
    std::string name;  // listed as the synonyms say
    Amount amount;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class T>
  using Cache = std::unordered_map<std::string, T, Hash, std::equal_to<>>;

  const Line& line(std::string_view stored);
  const std::string& key_ingredient(std::string_view stored);
  const PantryEntry* entry(const std::string& name);

  const KitchenFiles& files_;
  Cache<Line> lines_;
  Cache<std::string> keys_;
  Cache<const PantryEntry*> entries_;
};

}  // namespace larder::tool
