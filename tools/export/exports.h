#pragma once
// Writing Larder recipes out in the foreign formats, in UTF-8. Each export
// carries Larder's own fields where the format has no place for them, so
// that importing it gives the same lines back.
// Implemented in one writer per format (export_mealmaster.cpp,
// export_cooklang.cpp, export_json.cpp) and export_shared.cpp, the pieces
// they share.
#include <string>
#include <utility>
#include <vector>

#include "format/record_bytes.h"

namespace larder::tool {

struct ExportedRecipe {
  int record = 0;
  RecipeLines lines;  // code page 437, unpadded
  bool full = true;
};

std::string export_mealmaster(const std::vector<ExportedRecipe>& recipes);
std::string export_json(const std::vector<ExportedRecipe>& recipes);
// One file per recipe: its name and its text.
std::vector<std::pair<std::string, std::string>> export_cooklang(const std::vector<ExportedRecipe>& recipes);

// Pieces the three exports share.
std::string utf8_of(const std::string& cp437);
// "Dinner, Dessert, ...": the words of the choice fields and the key word,
// cuisine, food group and occasion, for programs that read categories.
std::vector<std::string> category_words(const RecipeLines& lines);
// The last ingredient line that is not empty; kServesLine when all are.
int last_ingredient_line(const RecipeLines& lines);
// "1-1/2" -> "1 1/2".
std::string written_quantity(const std::string& larder_quantity);
// ISO 8601 duration of a Time text ("1:30" -> "PT1H30M"), "" when none.
std::string iso_duration(const std::string& time);

}  // namespace larder::tool
