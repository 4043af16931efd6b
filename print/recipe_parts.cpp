// The five printable parts of the recipe in slot 1 and the choices that
// combine them.
#include <algorithm>
#include <string>

#include "print/print_jobs.h"
#include "print/print_recipe.h"
#include "print/printed_lines.h"
#include "screen/form.h"

namespace larder {

namespace printed {

bool end_counted_line(Session& s) {
  end_line(s);
  s.print_job.lines_on_page += 1;
  return check_page(s);
}

}  // namespace printed

namespace {

bool is_choice_field(int f) { return f >= 7 && f <= 10; }

// The words of a choice field's codes in the order typed; a code that
// names no word (a file written elsewhere) is passed over.
std::string choice_value(Session& s, int f) {
  trim_trailing_blanks(s, f);
  const std::vector<std::string>& words = choice_words(f);
  std::string out;
  for (char c : s.table.at(kRecipeSlot, f)) {
    const int code = c - '0';
    if (code < 1 || code > static_cast<int>(words.size())) continue;
    if (!out.empty()) out += ", ";
    out += words[static_cast<std::size_t>(code - 1)];
  }
  return out;
}

bool title_line(Session& s) {
  printed::at(s, s.left_margin, s.table.at(kRecipeSlot, 1) + " -- Serves " + s.table.at(kRecipeSlot, 15));
  return printed::end_counted_line(s);
}

// Characters of the quantity that opens a line: up to its first blank
// among the first seven characters, else six, even on a line that short.
std::size_t quantity_length(const std::string& line) {
  const std::size_t blank = line.find(' ');
  if (blank != std::string::npos && blank < 7) return blank;
  return 6;
}

// Quantities end at left_margin + 5, the texts start at left_margin + 7.
void ingredient_line(Session& s, const std::string& line) {
  const int margin = s.left_margin;
  if (line[0] < '1' || line[0] > '9') {
    printed::at(s, margin + 6, line);
    return;
  }
  const std::size_t k = quantity_length(line);
  printed::at(s, margin + 6 - static_cast<int>(k), line.substr(0, k));
  printed::at(s, margin + 7, k + 1 < line.size() ? line.substr(k + 1) : std::string());
}

bool ingredient_block(Session& s) {
  if (!printed::end_counted_line(s)) return false;
  for (int l = 16; l <= std::min(31, s.last_ingredient_line()); ++l) {
    const std::string& line = s.table.at(kRecipeSlot, l);
    if (line.empty()) continue;
    ingredient_line(s, line);
    if (!printed::end_counted_line(s)) return false;
  }
  return true;
}

bool instruction_block(Session& s) {
  if (!printed::end_counted_line(s)) return false;
  for (int l = 32; l <= s.last_line(); ++l) {
    if (s.table.at(kRecipeSlot, l).empty()) continue;
    printed::at(s, s.left_margin, s.table.at(kRecipeSlot, l));
    if (!printed::end_counted_line(s)) return false;
  }
  return true;
}

bool form_field_block(Session& s) {
  for (int f = 2; f <= 14; ++f) {
    if (s.table.at(kRecipeSlot, f).empty()) continue;
    const std::string value = is_choice_field(f) ? choice_value(s, f) : s.table.at(kRecipeSlot, f);
    printed::at(s, s.left_margin, field_table()[static_cast<std::size_t>(f)].label);
    printed::at(s, s.left_margin + 16, value);
    if (!printed::end_counted_line(s)) return false;
  }
  return true;
}

bool index_block(Session& s) {
  printed::at(s, s.left_margin, field_table()[1].label);
  printed::at(s, s.left_margin + 16, s.table.at(kRecipeSlot, 1));
  if (!printed::end_counted_line(s)) return false;
  return form_field_block(s);
}

}  // namespace

// A cancelled job makes every block stop after its first line; the
// following blocks of the choice still print that one line each.
void print_recipe_parts(Session& s, char choice) {
  switch (choice) {
    case 'R':
      title_line(s);
      ingredient_block(s);
      instruction_block(s);
      return;
    case 'X': index_block(s); return;
    case 'L':
      title_line(s);
      ingredient_block(s);
      return;
    case 'I':
      title_line(s);
      instruction_block(s);
      return;
    case 'A':
      title_line(s);
      if (!printed::end_counted_line(s)) return;
      form_field_block(s);
      ingredient_block(s);
      instruction_block(s);
      return;
    default: return;
  }
}

void print_recipe_number(Session& s, int n) { printed::at(s, 6, std::to_string(n) + "."); }

}  // namespace larder
