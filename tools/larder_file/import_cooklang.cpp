/*
 * Returns an empty recipe list without reading its arguments.
 */
#include "imported.h"
namespace larder::tool {
std::vector<ImportedRecipe> parse_cooklang(std::string_view, const std::string&) { return {}; }
}
