/*
 * Returns an empty recipe list without reading its arguments.
 */
#include "imported.h"
namespace larder::tool {
std::vector<ImportedRecipe> parse_json_recipes(std::string_view, const std::string&) { return {}; }
}
