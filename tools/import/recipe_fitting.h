#pragma once
// How a foreign recipe becomes the lines of a Larder recipe, and the
// pieces of those rules that the exports need to write lines back so that
// they read in again as the same lines. The README gives the mapping.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/record_bytes.h"
#include "tools/import/imported.h"

namespace larder::tool {

// Ends a line that --fit had to cut (code page 437 0xAF).
inline constexpr char kCutMarker = '\xAF';
inline constexpr int kInstructionWidth = 47;
inline constexpr int kIngredientTextWidth = 28;

struct Fitted {
  RecipeLines lines;  // code page 437, unpadded; line 0 empty
  // What does not fit as it stands; with --fit, each is what was done.
  std::vector<std::string> problems;
};

// source_name: the Source when the recipe names none (the file's name).
Fitted fit_recipe(const ImportedRecipe& recipe, bool full_layout, const std::string& source_name);

// "1 1/2" -> "1-1/2", "0.5" -> "1/2", "2" -> "2"; nullopt when the text
// cannot be a Larder quantity (a range, an inexact decimal, too long).
std::optional<std::string> larder_quantity(std::string_view text);
// The value of a quantity text as written (0 when it has none).
double quantity_value(std::string_view text);
// The Larder word of a unit ("c" with 2 -> "CUPS", "tablespoons" -> "TBSP");
// nullopt for a word that is no unit. A Larder unit word maps to itself.
std::optional<std::string> larder_unit(std::string_view unit, double quantity);
// The two-letter code whose import gives back this Larder unit word.
std::optional<std::string> mealmaster_unit_code(std::string_view word, double quantity);
// The words of a recognised unit at the start of a text: 0, 1 or 2.
int unit_words_at(std::string_view text);

// Greedy refill; a word longer than the width stands alone on its line.
std::vector<std::string> refill(std::string_view paragraph, int width = kInstructionWidth);

// An ingredient line split as an export writes it.
struct IngredientParts {
  std::string quantity;  // Larder form, "" when the line has none
  std::string unit;      // a Larder unit word the line starts with, or ""
  std::string text;      // the rest
};
IngredientParts split_ingredient(const std::string& line);

// Instruction lines 32-50 as paragraphs that refill gives back line for
// line; "" is one empty line. Trailing empty lines are left out.
std::vector<std::string> instruction_paragraphs(const RecipeLines& lines);

// The words of a choice field (7-10) or "" for a code with none.
std::string choice_word(int field, char code);
// "BREAKFAST, LUNCH" for the codes "13".
std::string choice_words_text(int field, const std::string& codes);

std::string upper_ascii(std::string text);
std::string lower_ascii(std::string_view text);
std::string trim(std::string_view text);
std::vector<std::string> split_list(std::string_view text, char separator = ',');

}  // namespace larder::tool
