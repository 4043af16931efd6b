// schema.org Recipe JSON: an array of Recipe objects, with Larder's own
// fields in "larderFields", which other programs pass over.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "format/choice_words.h"
#include "tools/export/exports.h"
#include "tools/import/ascii_text.h"
#include "tools/import/imported.h"
#include "tools/import/refill.h"

namespace larder::tool {

namespace {

using ordered = nlohmann::ordered_json;

// The line is cut at its first blank: what stands before it is the quantity, so "1-1/2 cups flour"
// gives "1 1/2 cups flour", the rest keeping its leading blank. A line that begins with a blank
// has no quantity and loses that one blank only.
std::string ingredient_text(const std::string& line) {
  if (line.empty()) return "";
  if (line[0] == ' ') return utf8_of(line.substr(1));
  const std::size_t blank = line.find(' ');
  const std::string quantity = line.substr(0, blank);
  const std::string rest = blank == std::string::npos ? "" : line.substr(blank);
  return utf8_of(written_quantity(quantity) + rest);
}

// Built with an empty set first, then again with the lines that did not read back. A carried line
// changes only larderFields; the schema.org keys come out the same both times.
ordered recipe_json(const ExportedRecipe& r, const std::set<int>& carried) {
  const RecipeLines& l = r.lines;
  ordered o;
  o["@context"] = "https://schema.org";
  o["@type"] = "Recipe";
  o["name"] = utf8_of(l[1]);
  o["author"] = {{"@type", "Person"}, {"name", utf8_of(l[5])}};
  if (!l[kServesLine].empty()) o["recipeYield"] = utf8_of(l[kServesLine]);
  if (l[4] != "UNKNOWN") o["recipeCuisine"] = utf8_of(l[4]);
  ordered courses = ordered::array();
  for (char c : l[8]) courses.push_back(choice_word(8, c));
  if (!courses.empty()) o["recipeCategory"] = courses;
  // The courses and the cuisine have places of their own.
  const std::vector<std::string> course_words = split_list(choice_words_text(8, l[8]));
  std::string keywords;
  for (const std::string& w : category_words(l)) {
    if (w == l[4] || std::find(course_words.begin(), course_words.end(), w) != course_words.end()) continue;
    keywords += (keywords.empty() ? "" : ", ") + utf8_of(w);
  }
  if (!keywords.empty()) o["keywords"] = keywords;
  const std::string duration = iso_duration(l[11]);
  if (!duration.empty()) o["totalTime"] = duration;
  const int last = last_ingredient_line(l);
  ordered ingredients = ordered::array();
  // Empty lines between ingredients go in as empty strings, so that the ones after them keep their
  // places; without ingredients the loop does not run and the array stays empty.
  for (int n = kFirstIngredientLine; n <= last; ++n)
    ingredients.push_back(ingredient_text(l[static_cast<std::size_t>(n)]));
  o["recipeIngredient"] = ingredients;
  ordered steps = ordered::array();
  for (const std::string& p : instruction_paragraphs(l))
    steps.push_back({{"@type", "HowToStep"}, {"text", utf8_of(p)}});
  o["recipeInstructions"] = steps;
  ordered fields = ordered::object();
  for (int n = 2; n <= kLastFieldLine; ++n) {
    std::string value = l[static_cast<std::size_t>(n)];
    if (is_choice_field(n)) value = choice_words_text(n, value);
    if (!value.empty() && !carried.count(n)) fields[std::string(larder_field_label(n))] = utf8_of(value);
  }
  // Carried lines are written even when empty, and with their raw codes where the loop above gives
  // words; that loop passes them over, so a line does not stand under two labels.
  for (int n : carried) fields[exact_line_label(n)] = utf8_of(l[static_cast<std::size_t>(n)]);
  o["larderFields"] = fields;
  return o;
}

}  // namespace

std::string export_json(const std::vector<ExportedRecipe>& recipes) {
  ordered all = ordered::array();
  for (const ExportedRecipe& r : recipes) {
    ordered o = recipe_json(r, {});
    // Each recipe is parsed alone, as a single object, since the comparison needs exactly one
    // recipe back. The second build replaces the first and is not compared again.
    const std::set<int> carry = lines_to_carry(r, parse_json_recipes(o.dump(), "export"));
    if (!carry.empty()) o = recipe_json(r, carry);
    all.push_back(std::move(o));
  }
  return all.dump(2) + "\n";
}

}  // namespace larder::tool
