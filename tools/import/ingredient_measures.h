#pragma once
// The quantities and units of ingredient lines: as other formats write
// them, as Larder stores them, and an ingredient line split into them
// again as an export writes it.
#include <optional>
#include <string>
#include <string_view>

namespace larder::tool {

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

// An ingredient line split as an export writes it.
struct IngredientParts {
  std::string quantity;  // Larder form, "" when the line has none
  std::string unit;      // a Larder unit word the line starts with, or ""
  std::string text;      // the rest
};
IngredientParts split_ingredient(const std::string& line);

}  // namespace larder::tool
