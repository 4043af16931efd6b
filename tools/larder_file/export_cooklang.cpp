/*
 * Returns an empty list of text pairs, whatever recipes are given.
 */
#include "exports.h"
namespace larder::tool {
std::vector<std::pair<std::string, std::string>> export_cooklang(const std::vector<ExportedRecipe>&) { return {}; }
}
