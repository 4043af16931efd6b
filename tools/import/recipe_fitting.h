#pragma once
// How a foreign recipe becomes the lines of a Larder recipe: the mapping
// of its title, categories, yield, ingredients and directions onto the
// fields and lines, and what does not fit. The README gives the mapping.
// The pieces of those rules that the exports need too, to write lines
// that read in again as the same lines, are ingredient_measures.h (units
// and quantities), refill.h (instruction lines) and format/choice_words.h.
#include <string>
#include <vector>

#include "format/record_format.h"
#include "tools/import/imported.h"

namespace larder::tool {

// Ends a line that --fit had to cut (code page 437 0xAF).
inline constexpr char kCutMarker = '\xAF';

struct Fitted {
  RecipeLines lines;  // code page 437, unpadded; line 0 empty
  // Recipes NAME (2), NAME (3), ... that continue the instructions.
  std::vector<RecipeLines> more;
  // What does not fit as it stands; with --fit, each is what was done.
  std::vector<std::string> problems;
  // What is always changed, and said in the report (a key's accented
  // first letter stored as its base letter, an author with no room).
  std::vector<std::string> notes;
};

// source_name: the Source when the recipe names none (the file's name,
// UTF-8).
Fitted fit_recipe(const ImportedRecipe& recipe, bool full_layout, const std::string& source_name);

}  // namespace larder::tool
