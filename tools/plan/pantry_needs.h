#pragma once
// What a recipe needs against the pantry, by the kitchen's own rules for
// ingredient lines (kitchen/ingredient_line.h), names (plurals, synonyms)
// and amounts at hand, as the shopping list takes from the pantry: a line
// with a quantity needs its ingredient in that amount, the key ingredient
// needs to be there at all (unless a line names it already). A line, a
// name and a pair of names is worked out once, however many recipes hold
// it: a file of ten thousand recipes says the same few hundred things.
#include <cstdint>
#include <deque>
#include <optional>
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
  PantryNeeds(const PantryNeeds&) = delete;
  PantryNeeds& operator=(const PantryNeeds&) = delete;
  // The needs of a full-layout record, each ingredient once; their names
  // stay valid as long as this lives.
  void operator()(std::string_view record, std::vector<Need>& needs);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class T>
  using Cache = std::unordered_map<std::string, T, Hash, std::equal_to<>>;

  // An ingredient line read once: the name it needs (-1 for none) and how much.
  struct Line {
    int name = -1;
    Amount amount;
  };
  // Everything a recipe wants of one ingredient.
  struct Wanted {
    int name = -1;
    std::vector<Amount> amounts;  // none: the key ingredient alone
  };
  struct Name {
    std::string text;
    const PantryEntry* at_hand = nullptr;
    std::optional<Rational> grams_per_tsp;
  };

  int name_id(const std::string& name);
  const Line& line(std::string_view stored);
  int key_ingredient(std::string_view stored);
  // Memos of two names: one ingredient; the second the key the first names.
  bool same(int a, int b);
  bool names_key(int line_name, int key);

  const KitchenFiles& files_;
  std::deque<Name> names_;  // by id; a deque, so that names stay where they are
  Cache<int> ids_;
  Cache<Line> lines_;
  Cache<int> keys_;
  std::unordered_map<std::uint64_t, bool> same_, names_key_;
  std::vector<Wanted> wanted_;  // of the recipe at hand, kept for the next
};

}  // namespace larder::tool
