#pragma once
// What can I make with what I have: every recipe in use ranked by what it
// needs that the pantry does not hold. A recipe needs the ingredients of
// its lines with a quantity, and its key ingredient; each is at hand, at
// hand in too small an amount (which counts as missing), or not there.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace larder::tool {

enum class AtHand { enough, too_little, none };

struct Need {
  std::string_view ingredient;  // as the recipe names it, after the synonyms
  AtHand at_hand = AtHand::none;
};

// The needs of one recipe, from its record as the file holds it (a
// full-layout record: the key ingredient and the ingredient lines), against
// the pantry: each ingredient once, into `needs`. The names stay valid for
// as long as the ranking's result is used.
using NeedsOf = std::function<void(std::string_view record, std::vector<Need>& needs)>;

struct Makeable {
  int number = 0;
  std::string name;                       // code page 437
  std::vector<std::string_view> missing;  // not there, or too little of it
  std::vector<std::string_view> used;     // from the pantry
};

struct PantryRecipe {
  int number = 0;
  std::string_view record;
};

// Every recipe given, none passed over: fewest missing first, then the
// most pantry ingredients used, then record order.
std::vector<Makeable> rank_by_pantry(const std::vector<PantryRecipe>& recipes, const NeedsOf& needs);

// One recipe to a line of at most 80 columns (code page 437), a long list
// of what is missing going on over lines of its own:
// "   3  BEEF STEW                       missing CREAM (4 at hand)".
std::vector<std::string> makeable_lines(const std::vector<Makeable>& ranked);
// [{"number", "name", "missing": [...], "used": [...]}] in UTF-8.
nlohmann::ordered_json makeable_json(const std::vector<Makeable>& ranked);

}  // namespace larder::tool
