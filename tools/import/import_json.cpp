// Reading schema.org Recipe JSON: a single object, an array, an @graph,
// or the JSON-LD blocks of a web page. Nodes given by "@id" reference are
// followed; every walk over the document is bounded, as the document's
// depth is before it is parsed.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "tools/import/ascii_text.h"
#include "tools/import/durations.h"
#include "tools/import/html_entities.h"
#include "tools/import/imported.h"
#include "tools/import/ingredient_text.h"

namespace larder::tool {

namespace {

using nlohmann::json;

// Deeper than any recipe needs; the parser, the walks and the writer of
// the rejects file stay within it.
constexpr int kMostDepth = 64;
// References followed one after another before a walk gives up (a ring
// of references ends there).
constexpr int kMostHops = 16;

// Lines count from 1: an offset before the first line break gives 1. The offset is cut to the
// text's size, so npos counts the whole text, which parse_json_recipes uses to count the breaks in
// a piece.
int line_at(std::string_view text, std::size_t offset) {
  int line = 1;
  for (std::size_t k = 0; k < std::min(offset, text.size()); ++k)
    if (text[k] == '\n') ++line;
  return line;
}

// Where the nesting first goes deeper than kMostDepth, or npos.
std::size_t too_deep(std::string_view text) {
  // Brackets inside strings are text and must not count, so the scan follows quotes and skips the
  // character after a backslash; otherwise the \" in "a\"[" would end the string too early.
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_string = false;
      continue;
    }
    if (c == '"')
      in_string = true;
    else if (c == '[' || c == '{') {
      // Exactly 64 open brackets pass; the offset returned is that of the 65th, which
      // parse_or_throw turns into a line for its message.
      if (++depth > kMostDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

// The text with every number too large for a double (1E400, 400 digits)
// made a string, which the parser would refuse as a whole; `found` gets
// each with its line.
std::string out_of_range_as_strings(std::string_view text, int line, std::vector<std::string>& found) {
  // The output differs from the input only by added quotes, never by line breaks, so a line
  // counted in it is also the line in the original block.
  std::string out;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (in_string) {
      out += c;
      // The escaped character is copied together with its backslash, so that an escaped quote does
      // not end the string.
      if (c == '\\' && i + 1 < text.size())
        out += text[++i];
      else if (c == '"')
        in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    if (c == '-' || (c >= '0' && c <= '9')) {
      // The token takes every character a number may hold, well formed or not. A malformed one
      // such as 1-2 is copied unchanged and left for the parser to refuse.
      std::size_t end = i + 1;
      while (end < text.size() && std::string_view("0123456789.eE+-").find(text[end]) != std::string_view::npos) ++end;
      const std::string token(text.substr(i, end - i));
      const double v = std::strtod(token.c_str(), nullptr);
      // strtod gives infinity for 1E400, so that token goes out as "1E400" in quotes. A number too
      // small for a double comes back finite and passes as it is.
      if (!std::isfinite(v)) {
        found.push_back("the number " + token.substr(0, 40) + (token.size() > 40 ? "..." : "") + " on line " +
                        std::to_string(line) + " is out of range; read as text");
        out += '"' + token + '"';
      } else {
        out += token;
      }
      // The loop's own ++i then lands on the first character after the token.
      i = end - 1;
      continue;
    }
    out += c;
  }
  return out;
}

class Document {
 public:
  // The index holds pointers into `doc`, which must outlive this object and stay unchanged. The
  // walk keeps its own stack instead of recursing.
  explicit Document(const json& doc) {
    // Every object that carries an "@id" and more than that, by its id.
    std::vector<const json*> stack = {&doc};
    while (!stack.empty()) {
      const json* node = stack.back();
      stack.pop_back();
      if (node->is_object()) {
        const auto id = node->find("@id");
        // Objects with nothing but an "@id" are references and stay out, or one could take the
        // place of the node it points to. For a repeated id, emplace keeps the node met first.
        if (id != node->end() && id->is_string() && node->size() > 1) ids_.emplace(id->get<std::string>(), node);
        for (const auto& item : node->items()) stack.push_back(&item.value());
      } else if (node->is_array()) {
        for (const json& e : *node) stack.push_back(&e);
      }
    }
  }

  // The node a reference stands for ({"@id": "#author"}), else the node.
  const json& resolve(const json& node) const {
    const json* at = &node;
    // A reference is an object with "@id" alone, or with "@id" and "@type"; anything fuller is the
    // node itself. An unknown id, or a node that leads back to itself, ends the walk, and what was
    // reached so far is returned.
    for (int hop = 0; hop < kMostHops && at->is_object() && at->size() <= 2; ++hop) {
      const auto id = at->find("@id");
      if (id == at->end() || !id->is_string() || (at->size() == 2 && !at->contains("@type"))) break;
      const auto found = ids_.find(id->get<std::string>());
      if (found == ids_.end() || found->second == at) break;
      at = found->second;
    }
    return *at;
  }

  // Recipe nodes in document order.
  std::vector<const json*> recipes(const json& doc) const {
    std::vector<const json*> out;
    std::vector<const json*> stack = {&doc};
    while (!stack.empty()) {
      const json* node = stack.back();
      stack.pop_back();
      if (node->is_array()) {
        // Children are pushed last to first, because the stack gives them back in reverse.
        for (auto e = node->rbegin(); e != node->rend(); ++e) stack.push_back(&*e);
      } else if (node->is_object()) {
        if (is_type(*node, "Recipe")) {
          out.push_back(node);
          // The walk does not go down into a recipe, so a recipe nested within another is not
          // listed on its own.
          continue;
        }
        std::vector<const json*> children;
        for (const auto& item : node->items()) children.push_back(&item.value());
        for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
      }
    }
    return out;
  }

  // "@type" may be one string or an array of them, and the match is exact. The contains() check
  // has to come first, since operator[] on a const json must not be given a missing key.
  static bool is_type(const json& node, std::string_view type) {
    if (!node.is_object() || !node.contains("@type")) return false;
    const json& t = node["@type"];
    if (t.is_string()) return t.get<std::string>() == type;
    if (t.is_array())
      for (const json& e : t)
        if (e.is_string() && e.get<std::string>() == type) return true;
    return false;
  }

  // The plain text of a value: an object gives its "name" before its "text", an array its first
  // element, a number its digits. Null, booleans and empty arrays give an empty string. The depth
  // limit ends a "name" that refers back to its own object.
  std::string text_of(const json& raw, int depth = 0) const {
    if (depth > kMostHops) return {};
    const json& v = resolve(raw);
    if (v.is_string()) return decode_entities(v.get<std::string>());
    if (v.is_number_integer() || v.is_number_unsigned() || v.is_number_float()) return v.dump();
    if (v.is_object() && v.contains("name")) return text_of(v["name"], depth + 1);
    if (v.is_object() && v.contains("text")) return text_of(v["text"], depth + 1);
    if (v.is_array() && !v.empty()) return text_of(v[0], depth + 1);
    return {};
  }

  // Strings, arrays of strings, or comma lists within strings.
  std::vector<std::string> list_of(const json& raw, int depth = 0) const {
    std::vector<std::string> out;
    const json& v = resolve(raw);
    if (v.is_array() && depth <= kMostHops) {
      for (const json& e : v)
        for (std::string& s : list_of(e, depth + 1)) out.push_back(std::move(s));
    } else {
      for (std::string& s : split_list(text_of(v))) out.push_back(std::move(s));
    }
    return out;
  }

  // Every name of a list of people or organisations.
  std::vector<std::string> names_of(const json& raw) const {
    std::vector<std::string> out;
    const json& v = resolve(raw);
    if (v.is_array()) {
      for (const json& e : v) {
        const std::string name = trim(text_of(e));
        if (!name.empty()) out.push_back(name);
      }
    } else if (const std::string name = trim(text_of(v)); !name.empty()) {
      out.push_back(name);
    }
    return out;
  }

  // Each step, string or section heading is a paragraph; a string with
  // line breaks is one paragraph per line.
  void instructions(const json& raw, std::vector<std::string>& out, int depth = 0) const {
    // The limit is higher than kMostDepth because following references can lead deeper than the
    // text is nested, or round in a ring.
    if (depth > kMostDepth + kMostHops) return;
    const json& v = resolve(raw);
    if (v.is_string()) {
      const std::string s = decode_entities(v.get<std::string>());
      if (trim(s).empty()) {
        // A string that is blank as a whole keeps its place as one empty paragraph, while blank
        // lines within a longer string are dropped below.
        out.emplace_back();
        return;
      }
      std::size_t at = 0;
      // For "Mix.\n\nBake." the turns give "Mix.", an empty line that is skipped, and "Bake.". At
      // the last line `end` is the size, so `at` becomes size + 1 and the loop ends.
      while (at <= s.size()) {
        const std::size_t end = std::min(s.find('\n', at), s.size());
        const std::string line = trim(s.substr(at, end - at));
        if (!line.empty()) out.push_back(line);
        at = end + 1;
      }
    } else if (v.is_array()) {
      for (const json& e : v) instructions(e, out, depth + 1);
    } else if (v.is_object()) {
      // Sections are tested first so that their name goes out as a heading before their steps. For
      // other objects "text" wins, then "itemListElement", and "name" serves only when both are
      // absent.
      if (is_type(v, "HowToSection")) {
        if (v.contains("name")) out.push_back(trim(text_of(v["name"])));
        if (v.contains("itemListElement")) instructions(v["itemListElement"], out, depth + 1);
      } else if (v.contains("text")) {
        instructions(v["text"], out, depth + 1);
      } else if (v.contains("itemListElement")) {
        instructions(v["itemListElement"], out, depth + 1);
      } else if (v.contains("name")) {
        instructions(v["name"], out, depth + 1);
      }
    }
  }

 private:
  std::unordered_map<std::string, const json*> ids_;
};

// Takes the recipe from `node` and resolves references through `d`. `line` is only recorded for
// the report.
ImportedRecipe recipe_of(const Document& d, const json& node, const std::string& file, int line) {
  ImportedRecipe r;
  r.file = file;
  r.line = line;
  r.format = Format::json;
  r.original = node.dump(2);
  if (node.contains("name")) r.title = trim(d.text_of(node["name"]));
  const json* ingredients = node.contains("recipeIngredient") ? &node["recipeIngredient"]
                            : node.contains("ingredients")    ? &node["ingredients"]
                                                              : nullptr;
  if (ingredients) {
    const json& given = d.resolve(*ingredients);
    // A lone value is wrapped in an array, so that one loop serves both forms.
    const json list = given.is_array() ? given : json::array({given});
    for (const json& i : list) {
      const std::string text = d.text_of(i);
      ImportedIngredient got = parse_ingredient_text(text);
      // An empty entry stays in the list, marked blank, so the positions of the others are kept.
      got.blank = trim(text).empty();
      r.ingredients.push_back(std::move(got));
    }
  }
  if (node.contains("recipeInstructions")) d.instructions(node["recipeInstructions"], r.paragraphs);
  if (node.contains("recipeYield")) {
    // Of several yields, a number of servings says most.
    const json& y = d.resolve(node["recipeYield"]);
    // The first yield stands unless an element of digits alone is found: ["1 loaf", "8"] gives
    // "8", while ["1 loaf", "2 tins"] gives "1 loaf".
    r.yield = trim(d.text_of(y));
    if (y.is_array())
      for (const json& e : y) {
        const std::string t = trim(d.text_of(e));
        if (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos) {
          r.yield = t;
          break;
        }
      }
  }
  if (node.contains("recipeCuisine")) {
    std::vector<std::string> cuisines = d.list_of(node["recipeCuisine"]);
    // Only one cuisine can be held, so the first fills that field and the rest become categories.
    if (!cuisines.empty()) r.cuisine = cuisines[0];
    for (std::size_t k = 1; k < cuisines.size(); ++k) r.categories.push_back(cuisines[k]);
  }
  for (const char* key : {"recipeCategory", "cookingMethod", "keywords"})
    if (node.contains(key))
      for (std::string& c : d.list_of(node[key])) r.categories.push_back(std::move(c));
  if (node.contains("author")) r.authors = d.names_of(node["author"]);
  // The key must be present in `node`. Text that can't be read as a duration is noted in `unread`,
  // while an empty value passes without a note.
  auto minutes = [&](const char* key) -> std::optional<int> {
    const std::string text = trim(d.text_of(node[key]));
    const std::optional<int> m = iso_minutes(text);
    if (!m && !text.empty()) r.unread.push_back(std::string(key) + " " + text + " is not a duration; left out");
    return m;
  };
  // When "totalTime" is present the other two are not looked at, even if it can't be read.
  if (node.contains("totalTime")) {
    r.minutes = minutes("totalTime");
  } else if (node.contains("prepTime") || node.contains("cookTime")) {
    int sum = 0;
    // An unreadable part counts as 0, and a sum of 0 leaves the minutes unset.
    for (const char* key : {"prepTime", "cookTime"})
      if (node.contains(key)) sum += minutes(key).value_or(0);
    if (sum > 0) r.minutes = sum;
  }
  if (node.contains("larderFields") && node["larderFields"].is_object()) {
    const json& fields = node["larderFields"];
    for (const auto& item : fields.items()) {
      // Both lookups give 0 for a label they don't know, and the exact lines are tried first.
      if (const int line = exact_line_of_label(item.key()))
        r.exact_lines[line] = d.text_of(item.value());
      else if (const int field = larder_field_of_label(item.key()))
        r.fields[field] = d.text_of(item.value());
    }
    // Ingredient lines exactly as Larder holds them.
    if (fields.contains("Ingredient Lines") && fields["Ingredient Lines"].is_array()) {
      // These lines replace whatever was read from the recipe's ingredient list above.
      r.ingredients.clear();
      for (const json& e : fields["Ingredient Lines"]) {
        const std::string line = d.text_of(e);
        ImportedIngredient i;
        i.blank = line.empty();
        const std::size_t blank = line.find(' ');
        // A leading blank marks a heading: " Sauce" becomes the heading "Sauce". Otherwise the
        // first blank ends the quantity, so "2 eggs" gives "2" and "eggs", and "Salt" is text
        // alone.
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
  // Keys that the import does not carry over are named for the report, unless they hold null or a
  // blank string.
  for (const char* key : {"description", "nutrition", "suitableForDiet", "video", "tool", "supply", "comment"})
    if (node.contains(key) && !node[key].is_null() && !(node[key].is_string() && trim(d.text_of(node[key])).empty()))
      r.left_out.push_back(key);
  return r;
}

json parse_or_throw(std::string_view text, const std::string& file, std::size_t first_line) {
  if (const std::size_t deep = too_deep(text); deep != std::string_view::npos)
    throw ImportError(file + ":" + std::to_string(static_cast<int>(first_line) + line_at(text, deep) - 1) +
                      ": not read: the JSON is nested more than " + std::to_string(kMostDepth) + " deep");
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // The library's message opens with a position counted within the block, which would disagree
    // with the file line given here, so it is cut off.
    const std::size_t colon = what.find("syntax error");
    if (colon != std::string::npos) what = what.substr(colon);
    // The parser counts bytes from 1, hence the step back; 0 is guarded so that the subtraction
    // can't wrap round.
    const int line = static_cast<int>(first_line) + line_at(text, e.byte == 0 ? 0 : e.byte - 1) - 1;
    throw ImportError(file + ":" + std::to_string(line) + ": not valid JSON: " + what);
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
    // The search runs on the lower-case copy and the blocks are cut from `text`, so offsets must
    // mean the same in both.
    const std::string lower = lower_ascii(text);
    std::size_t at = 0;
    while ((at = lower.find("application/ld+json", at)) != std::string::npos) {
      const std::size_t open = lower.find('>', at);
      const std::size_t close = lower.find("</script", open);
      // A script left open ends the search, but the blocks found before it are still read.
      if (open == std::string::npos || close == std::string::npos) break;
      blocks.emplace_back(text.substr(open + 1, close - open - 1), open + 1);
      at = close;
    }
    if (blocks.empty()) throw ImportError(file + ":1: neither JSON nor a page with JSON-LD");
  }
  std::vector<ImportedRecipe> out;
  for (const auto& [block, offset] : blocks) {
    const int first_line = line_at(text, offset);
    std::vector<std::string> out_of_range;
    const std::string readable = out_of_range_as_strings(block, first_line, out_of_range);
    // `doc` is declared before `d` and lives as long, as the index and the recipe pointers point
    // into it. An error here throws away the recipes of earlier blocks too.
    const json doc = parse_or_throw(readable, file, static_cast<std::size_t>(first_line));
    const Document d(doc);
    // Where each recipe's "Recipe" type stands, for the report.
    std::size_t counted = 0;  // lines are counted up to here
    // Each recipe takes the next "Recipe" in quotes after the last one found. When there is none
    // left, it keeps the line of the recipe before it.
    std::size_t search = 0;
    int line = first_line;
    for (const json* node : d.recipes(doc)) {
      const std::size_t at = block.find("\"Recipe\"", search);
      if (at != std::string_view::npos) {
        // Only the stretch since the last match is counted, so the block is not counted again from
        // its start for each recipe.
        line += line_at(block.substr(counted, at - counted), std::string_view::npos) - 1;
        counted = at;
        search = at + 1;
      }
      out.push_back(recipe_of(d, *node, file, line));
      // The numbers are known by block and not by recipe, so every recipe of the block carries all
      // of these notes.
      for (const std::string& n : out_of_range) out.back().unread.push_back(n);
    }
  }
  return out;
}

}  // namespace larder::tool
