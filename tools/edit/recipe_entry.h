#pragma once
// Recipes as a cook types them for larder-file add and edit: the blocks of
// the text source without its header, read the way the programs' form
// takes a recipe. Keys in any case and any order; the form's fields, Serves
// and the ingredient lines made capitals (the instruction lines keep their
// case); choice fields as their digits or their words; quantities as
// "1 1/2", "0.5" or "½" made the kitchen fractions the form stores; a
// "recipe:" line with or without a number. What the form would refuse is
// a problem, named by its line.
#include <string>
#include <string_view>
#include <vector>

#include "format/record_format.h"

namespace larder::tool {

struct EntryProblem {
  int line = 0;  // of the text, from 1
  std::string reason;
};

struct EntryRecipe {
  int line = 0;       // of its "recipe:" line
  RecipeLines lines;  // 1-50 as the record holds them: code page 437, unpadded
};

struct Entries {
  std::vector<EntryRecipe> recipes;  // blocks with nothing in them left out
  std::vector<EntryProblem> problems;
};

// UTF-8 text; `full` says whether Serves, ingredient and step lines belong.
Entries read_entries(std::string_view text, bool full);

// The block of one recipe as read_entries reads it back to the same
// lines: choice fields as their words, a line without a quantity with the
// blank that says so.
std::string entry_text(const RecipeLines& lines, bool full, int record);

// An ingredient line as typed ("1 1/2 cups flour", "salt") as the form
// stores it ("1-1/2 CUPS FLOUR", " SALT"), or the reason it cannot be one.
// UTF-8 in, code page 437 out.
struct TypedIngredient {
  std::string line;
  std::string problem;  // empty when the line is fine
};
TypedIngredient typed_ingredient(std::string_view typed);

}  // namespace larder::tool
