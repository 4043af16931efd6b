// Cooklang: one file per recipe, Larder's fields in the front matter, the
// ingredient lines in a section of their own, then the method.
#include <cstdio>

#include "format/choice_words.h"
#include "tools/export/exports.h"
#include "tools/import/imported.h"
#include "tools/import/ingredient_measures.h"
#include "tools/import/refill.h"

namespace larder::tool {

namespace {

// Plain when the front matter reads it back as it stands, else quoted.
std::string yaml_value(const std::string& v) {
  const bool plain = !v.empty() && std::string_view("\"'[]{}&*!|>%@`#,?:-").find(v.front()) == std::string_view::npos &&
                     v.find(": ") == std::string::npos && v.find(" #") == std::string::npos && v.back() != ':' &&
                     v.back() != ' ';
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
  if (parts.text.empty() && !parts.unit.empty()) {
    parts.text = parts.unit;
    parts.unit.clear();
  }
  std::string amount = parts.quantity;
  if (!parts.unit.empty()) amount += "%" + parts.unit;
  return "@" + utf8_of(parts.text) + "{" + utf8_of(amount) + "}";
}

std::string file_name(const ExportedRecipe& r) {
  char number[8];
  std::snprintf(number, sizeof number, "%04d", r.record);
  std::string slug;
  for (char c : r.lines[1]) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) slug += static_cast<char>(c >= 'A' ? c - 'A' + 'a' : c);
    else if (!slug.empty() && slug.back() != '-') slug += '-';
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return std::string(number) + (slug.empty() ? "" : "-" + slug) + ".cook";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> export_cooklang(const std::vector<ExportedRecipe>& recipes) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const ExportedRecipe& r : recipes) {
    const RecipeLines& l = r.lines;
    std::string out = "---\n";
    out += "title: " + yaml_value(utf8_of(l[1])) + "\n";
    if (!l[kServesLine].empty()) out += "servings: " + yaml_value(utf8_of(l[kServesLine])) + "\n";
    for (int n = 2; n <= kLastFieldLine; ++n) {
      std::string value = l[static_cast<std::size_t>(n)];
      if (is_choice_field(n)) value = choice_words_text(n, value);
      if (value.empty()) continue;
      out += lower_key(larder_field_label(n)) + ": " + yaml_value(utf8_of(value)) + "\n";
    }
    out += "---\n\n";
    const int last = last_ingredient_line(l);
    if (last >= kFirstIngredientLine) {
      out += "= Ingredients\n\n";
      for (int n = kFirstIngredientLine; n <= last; ++n) out += ingredient(l[static_cast<std::size_t>(n)]) + "\n";
      out += "\n= Method\n\n";
    }
    for (const std::string& p : instruction_paragraphs(l)) out += p.empty() ? "\n" : utf8_of(p) + "\n\n";
    files.emplace_back(file_name(r), out);
  }
  return files;
}

}  // namespace larder::tool
