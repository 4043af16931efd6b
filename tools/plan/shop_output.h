#pragma once
// A shopping list written out: as text of at most 80 columns, one "[ ]"
// line per ingredient grouped by aisle, with the recipes and servings it
// was made from at the top and what the pantry covers apart; or as JSON
// for scripts. Every amount is written by kitchen/amount_text.h.
#include <string>
#include <vector>

#include "kitchen/shopping_list.h"
#include "store/recipe_file.h"

namespace larder::tool {

// The text lines in code page 437, as the recipes hold their text (the
// printer takes them so; the standard output gets them in UTF-8).
std::vector<std::string> shop_text(const RecipeHeader& header, const std::string& set_name,
                                   const std::vector<ChosenRecipe>& recipes, const ShoppingList& list,
                                   UnitSystem units);

// {"recipes": [...], "items": [...], "unsummed": [...], "covered": [...]},
// keys in that order, in UTF-8.
std::string shop_json(const std::vector<ChosenRecipe>& recipes, const ShoppingList& list, UnitSystem units);

// "for 8 (serves 4)", "serves 4", "as written": how a recipe is made.
std::string servings_text(const ChosenRecipe& recipe);

// Lines of at most `width` columns: words carried over to lines that
// begin with `indent` blanks.
std::vector<std::string> wrapped(const std::string& line, std::size_t indent, std::size_t width = 80);

}  // namespace larder::tool
