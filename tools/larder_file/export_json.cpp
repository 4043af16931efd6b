/*
 * Returns an empty string, whatever recipes are given.
 */
#include "exports.h"
namespace larder::tool {
std::string export_json(const std::vector<ExportedRecipe>&) { return {}; }
}
