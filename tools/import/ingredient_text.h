#pragma once
// An ingredient written as one free text ("1 1/2 cups flour, sifted"), as
// schema.org JSON gives them, split into quantity, unit and text.
#include <optional>
#include <string>
#include <string_view>

#include "tools/import/imported.h"

namespace larder::tool {

ImportedIngredient parse_ingredient_text(std::string_view text);

// Minutes of an ISO 8601 duration ("PT1H30M", "P1DT2H"); nullopt when the
// text is not one.
std::optional<int> iso_minutes(std::string_view text);
// Minutes of a loose duration ("1h 30m", "45 minutes", "1 hour"), or of
// an ISO 8601 one.
std::optional<int> loose_minutes(std::string_view text);

}  // namespace larder::tool
