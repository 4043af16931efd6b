/*
 * Reads lines that set a volume of an ingredient equal to a weight, and keeps one number for each
 * name: grams per teaspoon. read_densities cuts a line at its first "=", has amount_at_end read
 * both sides, converts them to teaspoons and grams and stores the quotient, which grams_per_tsp
 * later looks up. The first line that does not fit ends the reading with KitchenFileError.
 */
#include "kitchen/densities.h"

#include "kitchen/amount.h"
#include "kitchen/kitchen_file.h"
#include "platform/cp437.h"

namespace larder {

std::optional<Rational> Densities::grams_per_tsp(std::string_view name) const {
  const Rational* found = table_.find(name);
  if (!found) return std::nullopt;
  return *found;
}

Densities read_densities(std::string_view text) {
  Densities densities;
  const char* form = "a density is written NAME AMOUNT UNIT = AMOUNT UNIT, such as FLOUR 1 CUP = 120 G";
  for (const KitchenFileLine& line : kitchen_file_lines(text)) {
    const std::size_t equals = line.text.find('=');
    if (equals == std::string::npos) throw KitchenFileError(line.number, form);
    std::string left_text = line.text.substr(0, equals);
    while (!left_text.empty() && left_text.back() == ' ') left_text.pop_back();
    // The right side on its own reads as "W AMOUNT UNIT", an amount after a word.
    std::string right_text = "W" + line.text.substr(equals + 1);
    // "=120 G" would give "W120 G", one word with the number in it; the blank parts them.
    if (right_text.size() > 1 && right_text[1] != ' ') right_text.insert(1, " ");
    const std::optional<WrittenAmount> volume = amount_at_end({line.number, left_text});
    const std::optional<WrittenAmount> weight = amount_at_end({line.number, right_text});
    // A name length other than 1 means that something besides the added W stands before the
    // weight.
    if (!volume || !weight || weight->name_length != 1) throw KitchenFileError(line.number, form);
    if (dimension_of(volume->amount.family) != Dimension::volume)
      throw KitchenFileError(line.number, "the left side must be a volume (CUP, TBSP, ML, ...)");
    if (dimension_of(weight->amount.family) != Dimension::weight)
      throw KitchenFileError(line.number, "the right side must be a weight (G, OZ, LB, ...)");
    const std::string name = left_text.substr(0, volume->name_length);
    // FLOUR 1 CUP = 120 G comes to 120 grams over 48 teaspoons, stored as 5/2.
    const Rational grams = converted(weight->amount, Family::metric_weight).value;
    const Rational tsp = converted(volume->amount, Family::us_volume).value;
    if (!densities.table_.add(name, grams / tsp))
      throw KitchenFileError(line.number, cp437_to_utf8(name) + " has a density already");
  }
  return densities;
}

}  // namespace larder
