// The two loops that drive entry over the current view.
#include <cmath>
#include <string>

#include "platform/numbers.h"
#include "screen/form.h"
#include "screen/line_editors.h"

namespace larder {

namespace {

// Enters lines first to last; false when Ctrl-Q cancelled the entry.
bool enter_range(Ui& ui, int first, int last) {
  for (int f = first; f <= last; ++f) {
    set_role(ui, ColourRole::bright);
    enter_field(ui, f);
    set_role(ui, ColourRole::normal);
    if (is_key(ui.ending_key, kEscape)) return true;
    if (is_key(ui.ending_key, kCtrlQ)) return false;
    show_entry_hint(ui);
    set_role(ui, ColourRole::normal);
  }
  return true;
}

// A typed line number: "1." is line 1; anything with a fraction left over
// names no line.
int line_number_of(const std::string& text) {
  const double value = text_value(text);
  if (value != std::floor(value)) return -1;
  return static_cast<int>(value);
}

// Asks for line numbers until Return alone or Ctrl-Q.
void change_lines(Ui& ui) {
  for (;;) {
    clear_rows_from(ui, 22, 2);
    write_at(ui, 24, 1, repeat(' ', 79));
    set_role(ui, ColourRole::prompt);
    write_at(ui, 22, 21, "Enter the number of the line to change,");
    write_at(ui, 23, 21, "<RETURN> when OK, or <CTRL>Q to cancel: ");
    FieldResult r = edit_field(ui, 23, 2);
    set_role(ui, ColourRole::normal);
    ui.ending_key = r.key;
    if (is_key(r.key, kCtrlQ) || r.text.empty()) return;
    const int line = line_number_of(r.text);
    if (line < first_line_of(ui.view) || line > last_line_of(ui.view)) {
      ui.con.beep();
      continue;
    }
    clear_rows_from(ui, 22, 2);
    write_at(ui, 24, 1, repeat(' ', 60));
    set_role(ui, ColourRole::bright);
    enter_field(ui, line);
    set_role(ui, ColourRole::normal);
    if (is_key(ui.ending_key, kCtrlQ)) return;
  }
}

// A printer-menu selection typed on the form may go on to ingredient
// criteria.
bool offers_ingredient_criteria(const Ui& ui) {
  return ui.mode_letter == ModeLetter::print_selection && ui.full_layout() && !is_key(ui.ending_key, kCtrlQ) &&
         ui.view == RecipeView::form;
}

}  // namespace

void change_fields(Ui& ui) {
  // At most twice round: the second pass runs on the ingredient screen,
  // where the question is not asked again.
  for (;;) {
    change_lines(ui);
    clear_rows_from(ui, 22, 2);
    if (!offers_ingredient_criteria(ui)) return;
    clear_rows_from(ui, 21, 3);
    ui.con.move_cursor(22, 21);
    ui.ingredient_search = ask_yes_no(ui, "Search by additional ingredients");
    if (!ui.ingredient_search) return;
    ui.view = RecipeView::ingredients;
    ui.ending_key.clear();
    show_ingredient_screen(ui);
    set_role(ui, ColourRole::normal);
    show_entry_hint(ui);
    set_role(ui, ColourRole::normal);
    if (!enter_range(ui, 15, 31)) return;
  }
}

void enter_fields(Ui& ui, int first, int last) {
  if (enter_range(ui, first, last)) change_fields(ui);
}

}  // namespace larder
