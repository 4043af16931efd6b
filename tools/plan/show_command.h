#pragma once
// larder-file show: one recipe as plain lines (the form's fields, the
// ingredients, the instructions), rescaled exactly and in kitchen
// measures. Returns the exit status; a wrong command line throws
// UsageError, a failure ToolError.
#include <string>
#include <vector>

#include "format/record_format.h"
#include "kitchen/units.h"
#include "store/recipe_file.h"
#include "tools/set/tool_errors.h"

namespace larder::tool {

extern const char* const kShowUsage;

int show_command(const std::vector<std::string>& args);

// The lines of recipe `number` (lines as the store reads them) made for
// `servings` (nothing: as written), in code page 437. Throws ToolError
// when servings are asked of a recipe that gives none.
std::vector<std::string> recipe_text(const RecipeHeader& header, const std::string& set_name, int number,
                                     const RecipeLines& lines, std::optional<int> servings, UnitSystem units);

}  // namespace larder::tool
