#include "recipe/views.h"

#include <algorithm>
#include <string>

#include "screen/form.h"
#include "screen/line_editors.h"

namespace larder {

namespace {

// Characters before the separating blank: the first blank among the first
// seven characters marks the end, six characters when there is none.
std::size_t quantity_length(const std::string& line) {
  const std::size_t blank = line.find(' ');
  return blank != std::string::npos && blank < 7 ? blank : std::min<std::size_t>(6, line.size());
}

void show_ingredient_line(Ui& ui, int row, const std::string& line) {
  if (line.empty() || line[0] < '1' || line[0] > '9') {
    write_at(ui, row, 30, line);
  } else {
    const std::size_t k = quantity_length(line);
    // Right-aligned on what is there, so a line typed shorter than its
    // quantity field still ends at column 29.
    write_at(ui, row, 30 - static_cast<int>(k), line.substr(0, k));
    write_at(ui, row, 31, k + 1 < line.size() ? line.substr(k + 1) : std::string());
  }
  ui.con.end_line();
}

}  // namespace

void show_form_view(Ui& ui) {
  ui.view = RecipeView::form;
  ui.mode_letter = ModeLetter::print_from_browse;
  show_form(ui);
  ui.mode_letter = ModeLetter::search;
  show_form_values(ui);
  ui.con.show_cursor(true);
}

void show_ingredient_view(Ui& ui) {
  ui.view = RecipeView::ingredients;
  show_ingredient_screen(ui);
  set_role(ui, ColourRole::bright);
  write_at(ui, 1, 63, ui.table.at(kRecipeSlot, 15));
  ui.con.end_line();
  for (int line = 16; line <= 31; ++line) show_ingredient_line(ui, line - 12, ui.table.at(kRecipeSlot, line));
  ui.con.show_cursor(true);
}

void show_instruction_view(Ui& ui, int count) {
  ui.view = RecipeView::instructions;
  show_instruction_title(ui);
  show_instruction_lines(ui, 1, std::clamp(count, 0, max_instruction_lines));
  ui.con.show_cursor(true);
}

}  // namespace larder
