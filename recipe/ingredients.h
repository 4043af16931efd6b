#pragma once
// Rescaling the shown recipe (slot 1) to another number of servings; the
// arithmetic is kitchen/quantity.h's. Implemented in ingredients.cpp.
#include "screen/ui.h"

namespace larder {

// Rescales slot 1 from its servings text to new_servings and sets the
// servings text to the new number. A recipe whose servings text has no
// value above 0 cannot be rescaled and stays exactly as it is.
void scale_ingredients(Ui& ui, float new_servings);

}  // namespace larder
