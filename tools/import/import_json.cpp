// Reading schema.org Recipe JSON: a single object, an array, an @graph,
// or the JSON-LD blocks of a web page.
#include <nlohmann/json.hpp>

#include "tools/import/ascii_text.h"
#include "tools/import/durations.h"
#include "tools/import/imported.h"
#include "tools/import/ingredient_text.h"

namespace larder::tool {

namespace {

using nlohmann::json;

int line_at(std::string_view text, std::size_t offset) {
  int line = 1;
  for (std::size_t k = 0; k < std::min(offset, text.size()); ++k)
    if (text[k] == '\n') ++line;
  return line;
}

bool is_type(const json& node, std::string_view type) {
  if (!node.is_object() || !node.contains("@type")) return false;
  const json& t = node["@type"];
  if (t.is_string()) return t.get<std::string>() == type;
  if (t.is_array())
    for (const json& e : t)
      if (e.is_string() && e.get<std::string>() == type) return true;
  return false;
}

void find_recipes(const json& node, std::vector<const json*>& out) {
  if (node.is_array()) {
    for (const json& e : node) find_recipes(e, out);
  } else if (node.is_object()) {
    if (is_type(node, "Recipe")) {
      out.push_back(&node);
      return;
    }
    for (const auto& item : node.items()) find_recipes(item.value(), out);
  }
}

std::string text_of(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number()) {
    std::string s = v.dump();
    return s;
  }
  if (v.is_object() && v.contains("name")) return text_of(v["name"]);
  if (v.is_object() && v.contains("text")) return text_of(v["text"]);
  if (v.is_array() && !v.empty()) return text_of(v[0]);
  return {};
}

// Strings, arrays of strings, or comma lists within strings.
std::vector<std::string> list_of(const json& v) {
  std::vector<std::string> out;
  if (v.is_array()) {
    for (const json& e : v)
      for (std::string& s : list_of(e)) out.push_back(std::move(s));
  } else {
    for (std::string& s : split_list(text_of(v))) out.push_back(std::move(s));
  }
  return out;
}

// Each step, string or section heading is a paragraph; a string with line
// breaks is one paragraph per line.
void instructions(const json& v, std::vector<std::string>& out) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (trim(s).empty()) {
      out.emplace_back();
      return;
    }
    std::size_t at = 0;
    while (at <= s.size()) {
      const std::size_t end = std::min(s.find('\n', at), s.size());
      const std::string line = trim(s.substr(at, end - at));
      if (!line.empty()) out.push_back(line);
      at = end + 1;
    }
  } else if (v.is_array()) {
    for (const json& e : v) instructions(e, out);
  } else if (v.is_object()) {
    if (is_type(v, "HowToSection")) {
      if (v.contains("name")) out.push_back(trim(text_of(v["name"])));
      if (v.contains("itemListElement")) instructions(v["itemListElement"], out);
    } else if (v.contains("text")) {
      instructions(v["text"], out);
    } else if (v.contains("itemListElement")) {
      instructions(v["itemListElement"], out);
    } else if (v.contains("name")) {
      instructions(v["name"], out);
    }
  }
}

ImportedRecipe recipe_of(const json& node, const std::string& file, int line) {
  ImportedRecipe r;
  r.file = file;
  r.line = line;
  r.format = Format::json;
  r.original = node.dump(2);
  if (node.contains("name")) r.title = trim(text_of(node["name"]));
  const json* ingredients = node.contains("recipeIngredient") ? &node["recipeIngredient"]
                            : node.contains("ingredients")    ? &node["ingredients"]
                                                              : nullptr;
  if (ingredients) {
    const json list = ingredients->is_array() ? *ingredients : json::array({*ingredients});
    for (const json& i : list) {
      ImportedIngredient got = parse_ingredient_text(text_of(i));
      got.blank = trim(text_of(i)).empty();
      r.ingredients.push_back(std::move(got));
    }
  }
  if (node.contains("recipeInstructions")) instructions(node["recipeInstructions"], r.paragraphs);
  if (node.contains("recipeYield")) {
    // Of several yields, a number of servings says most.
    const json& y = node["recipeYield"];
    r.yield = trim(text_of(y));
    if (y.is_array())
      for (const json& e : y) {
        const std::string t = trim(text_of(e));
        if (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos) {
          r.yield = t;
          break;
        }
      }
  }
  if (node.contains("recipeCuisine")) {
    std::vector<std::string> cuisines = list_of(node["recipeCuisine"]);
    if (!cuisines.empty()) r.cuisine = cuisines[0];
    for (std::size_t k = 1; k < cuisines.size(); ++k) r.categories.push_back(cuisines[k]);
  }
  for (const char* key : {"recipeCategory", "cookingMethod", "keywords"})
    if (node.contains(key))
      for (std::string& c : list_of(node[key])) r.categories.push_back(std::move(c));
  if (node.contains("author")) r.source = trim(text_of(node["author"]));
  if (node.contains("totalTime")) {
    r.minutes = iso_minutes(text_of(node["totalTime"]));
  } else if (node.contains("prepTime") || node.contains("cookTime")) {
    int sum = 0;
    for (const char* key : {"prepTime", "cookTime"})
      if (node.contains(key)) sum += iso_minutes(text_of(node[key])).value_or(0);
    if (sum > 0) r.minutes = sum;
  }
  if (node.contains("larderFields") && node["larderFields"].is_object()) {
    const json& fields = node["larderFields"];
    for (const auto& item : fields.items()) {
      if (const int line = exact_line_of_label(item.key())) r.exact_lines[line] = text_of(item.value());
      else if (const int field = larder_field_of_label(item.key())) r.fields[field] = text_of(item.value());
    }
    // Ingredient lines exactly as Larder holds them.
    if (fields.contains("Ingredient Lines") && fields["Ingredient Lines"].is_array()) {
      r.ingredients.clear();
      for (const json& e : fields["Ingredient Lines"]) {
        const std::string line = text_of(e);
        ImportedIngredient i;
        i.blank = line.empty();
        const std::size_t blank = line.find(' ');
        i.heading = !line.empty() && line[0] == ' ';
        if (i.heading || blank == std::string::npos) {
          i.text = i.heading ? line.substr(1) : line;
        } else {
          i.quantity = line.substr(0, blank);
          i.text = line.substr(blank + 1);
        }
        r.ingredients.push_back(std::move(i));
      }
    }
  }
  for (const char* key : {"description", "nutrition", "suitableForDiet", "video", "tool", "supply", "comment"})
    if (node.contains(key) && !node[key].is_null() && !(node[key].is_string() && trim(text_of(node[key])).empty()))
      r.left_out.push_back(key);
  return r;
}

json parse_or_throw(std::string_view text, const std::string& file, std::size_t first_line) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    const std::size_t colon = what.find("syntax error");
    if (colon != std::string::npos) what = what.substr(colon);
    const int line = static_cast<int>(first_line) + line_at(text, e.byte == 0 ? 0 : e.byte - 1) - 1;
    throw ImportError(file + ":" + std::to_string(line) +
                      ": not valid JSON: " + what);
  }
}

}  // namespace

std::vector<ImportedRecipe> parse_json_recipes(std::string_view text, const std::string& file) {
  // The JSON itself, or the JSON-LD blocks of a page (their first lines).
  std::vector<std::pair<std::string_view, std::size_t>> blocks;
  const std::string start = trim(text.substr(0, 64));
  if (!start.empty() && (start[0] == '{' || start[0] == '[')) {
    blocks.emplace_back(text, 0);
  } else {
    const std::string lower = lower_ascii(text);
    std::size_t at = 0;
    while ((at = lower.find("application/ld+json", at)) != std::string::npos) {
      const std::size_t open = lower.find('>', at);
      const std::size_t close = lower.find("</script", open);
      if (open == std::string::npos || close == std::string::npos) break;
      blocks.emplace_back(text.substr(open + 1, close - open - 1), open + 1);
      at = close;
    }
    if (blocks.empty()) throw ImportError(file + ":1: neither JSON nor a page with JSON-LD");
  }
  std::vector<ImportedRecipe> out;
  for (const auto& [block, offset] : blocks) {
    const int first_line = line_at(text, offset);
    const json doc = parse_or_throw(block, file, static_cast<std::size_t>(first_line));
    std::vector<const json*> nodes;
    find_recipes(doc, nodes);
    // Where each recipe's "Recipe" type stands, for the report.
    std::size_t counted = 0;  // lines are counted up to here
    std::size_t search = 0;
    int line = first_line;
    for (const json* node : nodes) {
      const std::size_t at = block.find("\"Recipe\"", search);
      if (at != std::string_view::npos) {
        line += line_at(block.substr(counted, at - counted), std::string_view::npos) - 1;
        counted = at;
        search = at + 1;
      }
      out.push_back(recipe_of(*node, file, line));
    }
  }
  return out;
}

}  // namespace larder::tool
