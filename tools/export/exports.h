#pragma once
// Writing Larder recipes out in the foreign formats, in UTF-8. Each export
// carries Larder's own fields where the format has no place for them, and
// each recipe's lines as they are where its text in the format would not
// read back to them, so that importing it gives the same lines back.
// Implemented in one writer per format (export_mealmaster.cpp,
// export_cooklang.cpp, export_json.cpp) and export_shared.cpp, the pieces
// they share.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "format/record_bytes.h"
#include "tools/import/imported.h"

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
// The line of a recipe read back as import reads it, and that line as the
// record would hold it (cut to its width, without trailing blanks).
std::string as_stored(const RecipeLines& lines, int line);
// The lines a recipe's text read back (`back`) does not give as Larder
// holds them, an ingredient or instruction line with the rest of its
// group: what the writer then carries as they are (exact_line_label), in
// place of a field's own label. Nothing when all come back.
std::set<int> lines_to_carry(const ExportedRecipe& r, const std::vector<ImportedRecipe>& back);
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
