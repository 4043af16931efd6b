#pragma once
// An ingredient written as one free text ("1 1/2 cups flour, sifted"), as
// schema.org JSON gives them, split into quantity, unit and text.
#include <string_view>

#include "tools/import/imported.h"

namespace larder::tool {

ImportedIngredient parse_ingredient_text(std::string_view text);

}  // namespace larder::tool
