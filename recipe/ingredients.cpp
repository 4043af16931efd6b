#include <string>

#include "platform/numbers.h"
#include "recipe/quantity.h"

namespace larder {

bool has_quantity(std::string_view line) { return !line.empty() && line[0] >= '1' && line[0] <= '9'; }

void scale_ingredients(Ui& ui, float new_servings) {
  std::string& serves = ui.table.at(kRecipeSlot, 15);
  const auto old_servings = static_cast<float>(text_value(serves));
  // Without a known number of servings there is nothing to scale from; the
  // recipe keeps its servings too, so it never claims quantities it lacks.
  if (!(old_servings > 0)) return;
  serves = number_text(new_servings);
  for (int line = 16; line <= 31; ++line) {
    std::string& text = ui.table.at(kRecipeSlot, line);
    if (has_quantity(text)) text = scale_quantity(text, parse_quantity(text), new_servings, old_servings);
  }
}

std::string fit_ingredient_line(std::string line) {
  const auto width = static_cast<std::size_t>(ingredient_width);
  if (line.size() <= width) return line;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (line.size() <= width) return line;
  // A scaled quantity is a few characters long, far short of the stored
  // width, so the cut always falls in the text after it.
  line.resize(width);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace larder
