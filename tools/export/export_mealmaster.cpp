// MealMaster text: the five-M header, one-column ingredients, the
// directions as paragraphs, and a last paragraph of Larder's own fields.
#include <cstdio>

#include "format/choice_words.h"
#include "tools/export/exports.h"
#include "tools/import/ascii_text.h"
#include "tools/import/imported.h"
#include "tools/import/ingredient_measures.h"
#include "tools/import/refill.h"

namespace larder::tool {

namespace {

// What a MealMaster reader takes for blanks at the ends of a line or a
// value (code page 437: 0xFF is the no-break space).
constexpr const char* kReadAsBlanks = " \f\r\xFF";

// Words a MealMaster reader may take for a header line ("Title:") when a
// line begins with them, whatever the blanks.
bool header_words(std::string_view line) {
  for (std::string_view word : {"title", "categories", "yield", "servings"}) {
    if (line.size() < word.size() || lower_ascii(line.substr(0, word.size())) != word) continue;
    const std::size_t colon = line.find_first_not_of(kReadAsBlanks, word.size());
    if (colon != std::string_view::npos && line[colon] == ':') return true;
  }
  return false;
}

// A direction line a reader could take for a quantity (the first one, just
// after the ingredients), a recipe's end or header, or a header line.
bool looks_like_structure(std::string_view line, bool first) {
  if (first && std::string(line.substr(0, 7)).find_first_not_of(" 0123456789/-.") == std::string::npos) return true;
  const std::size_t start = std::min(line.find_first_not_of(kReadAsBlanks), line.size());
  const std::string_view s = line.substr(start);
  return s.rfind("MMMMM", 0) == 0 || s.rfind("-----", 0) == 0 || header_words(s);
}

std::string ingredient_line(const std::string& line) {
  if (line.empty()) return "";
  IngredientParts parts = split_ingredient(line);
  // A line that does not begin with a quantity (another program's) is
  // its text, so that it stays an ingredient.
  if (!parts.quantity.empty() && !check_quantity_text(parts.quantity)) parts = {"", "", line};
  // A unit code would lose the blanks after the unit.
  if (!parts.unit.empty() && !parts.text.empty() && parts.text[0] == ' ')
    parts = {parts.quantity, "", parts.unit + " " + parts.text};
  // Text in the twelfth column: further in, it would read as the directions.
  const std::size_t first = parts.text.find_first_not_of(' ');
  parts.text.erase(0, first == std::string::npos ? parts.text.size() : first);
  std::string code;
  if (!parts.unit.empty())
    if (auto c = mealmaster_unit_code(parts.unit, quantity_value(parts.quantity))) code = *c;
  std::string text = parts.text;
  if (code.empty() && !parts.unit.empty()) text = parts.unit + (text.empty() ? "" : " " + text);
  // Without a quantity before it, a text could read as a header or an end
  // line: set off, it reads as an ingredient (and the lines travel as they
  // are).
  if (parts.quantity.empty() && looks_like_structure(text, false)) text.insert(0, "> ");
  char head[16];
  std::snprintf(head, sizeof head, "%7s %-2s ", written_quantity(parts.quantity).c_str(), code.c_str());
  std::string out = head + utf8_of(text);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The lines of a paragraph at most 76 wide; on one line where a break
// would lose a gap of more than one blank. A line that would read as
// structure is set off with "> "; the instruction lines then travel as
// they are too.
std::vector<std::string> direction_lines(const std::string& paragraph, bool first) {
  std::vector<std::string> lines = refill(paragraph, 76);
  std::string joined;
  for (const std::string& l : lines) joined += (joined.empty() ? "" : " ") + l;
  if (joined != paragraph) lines = {paragraph};
  for (std::string& l : lines) {
    if (looks_like_structure(l, first)) l.insert(0, "> ");
    first = false;
  }
  return lines;
}

// A value of the last paragraph (code page 437); in double quotes where
// blanks at its ends or its own quotes would not read back.
std::string field_value(const std::string& value) {
  auto blank = [](char c) { return std::string_view(kReadAsBlanks).find(c) != std::string_view::npos; };
  const bool quote = !value.empty() && (blank(value.front()) || blank(value.back()) ||
                                        (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
  const std::string utf8 = utf8_of(value);
  if (!quote) return utf8;
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string recipe_text(const ExportedRecipe& r, const std::set<int>& carried) {
  const RecipeLines& l = r.lines;
  std::string out = "MMMMM----- Recipe via larder-file\n\n";
  out += "      Title: " + utf8_of(l[1]) + "\n";
  std::string categories;
  for (const std::string& w : category_words(l)) categories += (categories.empty() ? "" : ", ") + utf8_of(w);
  out += " Categories: " + categories + "\n";
  if (!l[kServesLine].empty()) out += "      Yield: " + utf8_of(l[kServesLine]) + "\n";
  out += "\n";
  const int last = last_ingredient_line(l);
  for (int n = kFirstIngredientLine; n <= last; ++n) out += ingredient_line(l[static_cast<std::size_t>(n)]) + "\n";
  out += "\n";
  bool first = true;
  for (const std::string& p : instruction_paragraphs(l)) {
    if (p.empty()) {
      out += "\n";
      continue;
    }
    for (const std::string& line : direction_lines(p, first)) out += utf8_of(line) + "\n";
    out += "\n";
    first = false;
  }
  for (int n = 2; n <= kLastFieldLine; ++n) {
    std::string value = l[static_cast<std::size_t>(n)];
    if (is_choice_field(n)) value = choice_words_text(n, value);
    if (value.empty() || carried.count(n)) continue;
    out += std::string(larder_field_label(n)) + ": " + field_value(value) + "\n";
  }
  for (int n : carried) {
    const std::string value = field_value(l[static_cast<std::size_t>(n)]);
    out += exact_line_label(n) + ":" + (value.empty() ? "" : " " + value) + "\n";
  }
  out += "MMMMM\n\n";
  return out;
}

}  // namespace

std::string export_mealmaster(const std::vector<ExportedRecipe>& recipes) {
  std::string out;
  for (const ExportedRecipe& r : recipes) {
    std::string text = recipe_text(r, {});
    std::set<int> carry = lines_to_carry(r, parse_mealmaster(text, "export"));
    if (!carry.empty()) {
      text = recipe_text(r, carry);
      // What the text around the carried lines is still read as (a line of
      // the directions taken for the header's, say) goes too: then every
      // line is carried.
      if (!lines_to_carry(r, parse_mealmaster(text, "export")).empty()) {
        for (int n = 1; n <= layout_last_line(r.full); ++n) carry.insert(n);
        text = recipe_text(r, carry);
      }
    }
    out += text;
  }
  return out;
}

}  // namespace larder::tool
