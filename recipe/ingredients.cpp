/*
 * Passes slot 1's lines and the new servings to the quantity arithmetic.
 */
#include "recipe/ingredients.h"

#include "kitchen/quantity.h"

namespace larder {

void scale_ingredients(Ui& ui, float new_servings) { scale_recipe_lines(ui.table.lines(kRecipeSlot), new_servings); }

}  // namespace larder
