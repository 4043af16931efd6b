// MealMaster text: the five-M header, one-column ingredients, the
// directions as paragraphs, and a last paragraph of Larder's own fields.
#include <cstdio>

#include "format/choice_words.h"
#include "tools/export/exports.h"
#include "tools/import/imported.h"
#include "tools/import/ingredient_measures.h"
#include "tools/import/refill.h"

namespace larder::tool {

namespace {

std::string ingredient_line(const std::string& line) {
  if (line.empty()) return "";
  const IngredientParts parts = split_ingredient(line);
  std::string code;
  if (!parts.unit.empty())
    if (auto c = mealmaster_unit_code(parts.unit, quantity_value(parts.quantity))) code = *c;
  std::string text = parts.text;
  if (code.empty() && !parts.unit.empty()) text = parts.unit + (text.empty() ? "" : " " + text);
  char head[16];
  std::snprintf(head, sizeof head, "%7s %-2s ", written_quantity(parts.quantity).c_str(), code.c_str());
  std::string out = head + utf8_of(text);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string export_mealmaster(const std::vector<ExportedRecipe>& recipes) {
  std::string out;
  for (const ExportedRecipe& r : recipes) {
    const RecipeLines& l = r.lines;
    out += "MMMMM----- Recipe via larder-file\n\n";
    out += "      Title: " + utf8_of(l[1]) + "\n";
    std::string categories;
    for (const std::string& w : category_words(l)) categories += (categories.empty() ? "" : ", ") + utf8_of(w);
    out += " Categories: " + categories + "\n";
    if (!l[kServesLine].empty()) out += "      Yield: " + utf8_of(l[kServesLine]) + "\n";
    out += "\n";
    const int last = last_ingredient_line(l);
    for (int n = kFirstIngredientLine; n <= last; ++n) out += ingredient_line(l[static_cast<std::size_t>(n)]) + "\n";
    out += "\n";
    for (const std::string& p : instruction_paragraphs(l)) {
      if (p.empty()) {
        out += "\n";
        continue;
      }
      for (const std::string& line : refill(p, 76)) out += utf8_of(line) + "\n";
      out += "\n";
    }
    for (int n = 2; n <= kLastFieldLine; ++n) {
      std::string value = l[static_cast<std::size_t>(n)];
      if (is_choice_field(n)) value = choice_words_text(n, value);
      if (value.empty()) continue;
      out += std::string(larder_field_label(n)) + ": " + utf8_of(value) + "\n";
    }
    out += "MMMMM\n\n";
  }
  return out;
}

}  // namespace larder::tool
