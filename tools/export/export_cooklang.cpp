// Cooklang: one file per recipe, Larder's fields in the front matter, the
// ingredient lines in a section of their own, then the method.
#include <cstdio>

#include "format/choice_words.h"
#include "tools/export/exports.h"
#include "tools/import/ascii_text.h"
#include "tools/import/imported.h"
#include "tools/import/ingredient_measures.h"
#include "tools/import/refill.h"

namespace larder::tool {

namespace {

// Plain when the front matter reads it back as it stands, else quoted.
std::string yaml_value(const std::string& v) {
  const bool plain =
      !v.empty() && std::string_view("\"'[]{}&*!|>%@`#,?:- ").find(v.front()) == std::string_view::npos &&
      v.find(": ") == std::string::npos && v.find(" #") == std::string::npos && v.back() != ':' && v.back() != ' ';
  if (plain) return v;
  std::string out = "\"";
  for (char c : v) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string lower_key(std::string_view label) {
  std::string out;
  for (char c : label) {
    if (c == '(' || c == ')') continue;
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return out;  // "meal(s)" -> "meals"
}

std::string ingredient(const std::string& line) {
  if (line.empty()) return "";
  IngredientParts parts = split_ingredient(line);
  // A line that does not begin with a quantity (another program's) is
  // its text; the blanks after a unit stay in the text.
  if (!parts.quantity.empty() && !check_quantity_text(parts.quantity)) parts = {"", "", line};
  if (!parts.unit.empty() && !parts.text.empty() && parts.text[0] == ' ')
    parts = {parts.quantity, "", parts.unit + " " + parts.text};
  if (parts.text.empty() && !parts.unit.empty()) {
    parts.text = parts.unit;
    parts.unit.clear();
  }
  std::string amount = parts.quantity;
  if (!parts.unit.empty()) amount += "%" + parts.unit;
  return "@" + utf8_of(parts.text) + "{" + utf8_of(amount) + "}";
}

// A paragraph with markup in it, or one that would begin a section, a
// note or metadata, is written as a note, which is read as it stands.
std::string method_paragraph(const std::string& utf8) {
  const bool markup = utf8.find_first_of("@#~") != std::string::npos || utf8.find("--") != std::string::npos ||
                      utf8.find("[-") != std::string::npos || utf8[0] == '>' || utf8[0] == '=';
  return markup ? "> " + utf8 : utf8;
}

std::string file_name(const ExportedRecipe& r) {
  char number[8];
  std::snprintf(number, sizeof number, "%04d", r.record);
  std::string slug;
  for (char c : r.lines[1]) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      slug += static_cast<char>(c >= 'A' ? c - 'A' + 'a' : c);
    else if (!slug.empty() && slug.back() != '-')
      slug += '-';
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return std::string(number) + (slug.empty() ? "" : "-" + slug) + ".cook";
}

std::string recipe_text(const ExportedRecipe& r, const std::set<int>& carried) {
  const RecipeLines& l = r.lines;
  std::string out = "---\n";
  out += "title: " + yaml_value(utf8_of(l[1])) + "\n";
  if (!l[kServesLine].empty()) out += "servings: " + yaml_value(utf8_of(l[kServesLine])) + "\n";
  for (int n = 2; n <= kLastFieldLine; ++n) {
    std::string value = l[static_cast<std::size_t>(n)];
    if (is_choice_field(n)) value = choice_words_text(n, value);
    // The time stays for other programs even where its line is carried.
    if (value.empty() || (carried.count(n) && n != 11)) continue;
    out += lower_key(larder_field_label(n)) + ": " + yaml_value(utf8_of(value)) + "\n";
  }
  for (int n : carried)
    out += lower_ascii(exact_line_label(n)) + ": " + yaml_value(utf8_of(l[static_cast<std::size_t>(n)])) + "\n";
  out += "---\n\n";
  const int last = last_ingredient_line(l);
  if (last >= kFirstIngredientLine) {
    out += "= Ingredients\n\n";
    for (int n = kFirstIngredientLine; n <= last; ++n) out += ingredient(l[static_cast<std::size_t>(n)]) + "\n";
    out += "\n= Method\n\n";
  }
  for (const std::string& p : instruction_paragraphs(l))
    out += p.empty() ? "\n" : method_paragraph(utf8_of(p)) + "\n\n";
  return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> export_cooklang(const std::vector<ExportedRecipe>& recipes) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const ExportedRecipe& r : recipes) {
    const std::string name = file_name(r);
    std::string text = recipe_text(r, {});
    const std::set<int> carry = lines_to_carry(r, parse_cooklang(text, name));
    if (!carry.empty()) text = recipe_text(r, carry);
    files.emplace_back(name, text);
  }
  return files;
}

}  // namespace larder::tool
