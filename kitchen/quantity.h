#pragma once
// Ingredient quantities: reading the quantity at the start of a line,
// rescaling it in kitchen fractions, rescaling a recipe's lines, and
// fitting a rescaled line to its stored width. Pure text and numbers, so
// that larder-file computes what the programs show.
#include <string>
#include <string_view>

#include "format/record_format.h"

namespace larder {

// The arithmetic is single precision on purpose: the rounding of the
// kitchen fractions depends on it.
struct Quantity {
  float whole = 0;
  float numerator = 0;
  float denominator = 1;
  int hyphen_at = 0;  // 1-based position within the quantity, 0 when absent
  int slash_at = 0;
  int length = 0;  // characters the quantity occupies, 0-6
};

Quantity parse_quantity(std::string_view line);

// The line with its quantity replaced by the quantity scaled by
// new_servings / old_servings. A quantity with no defined scaled value
// (denominator 0, old servings not above 0) leaves the line as it is.
std::string scale_quantity(std::string_view line, const Quantity& quantity, float new_servings, float old_servings);

// True when the line begins with a quantity that scaling rewrites (a digit
// 1-9); every other line is never changed.
bool has_quantity(std::string_view line);

// Rescales the ingredient lines from the servings text to new_servings and
// sets the servings text to the new number. Lines whose servings text has
// no value above 0 cannot be rescaled and stay exactly as they are.
void scale_recipe_lines(RecipeLines& lines, float new_servings);

// Stored width of an ingredient line.
inline constexpr int ingredient_width = kIngredientWidth;

// An ingredient line fitted to its stored width for saving: trailing
// blanks go first, then the end of the text; the quantity at the start is
// never cut.
std::string fit_ingredient_line(std::string line);

}  // namespace larder
