/*
 * Draws the recipe form in layers placed by the shared field table. show_form puts down the frame,
 * labels and rules, and show_form_values then writes the values of slot 1 over them.
 * field_position opens a field for typing at that same place.
 */
#include "screen/form.h"

#include <string>

namespace larder {

namespace {
const FieldSpec& spec_of(int f) { return field_table().at(static_cast<std::size_t>(f)); }
}  // namespace

void show_form(Ui& ui) {
  draw_frame(ui, 2, 5, 17);
  draw_header_line(ui);
  set_role(ui, ColourRole::label);
  for (int i = 1; i <= 14; ++i) {
    const FieldSpec& s = spec_of(i);
    write_at(ui, s.row, s.label_column, std::to_string(i) + ". " + s.label);
  }
  set_role(ui, ColourRole::normal);
  const std::string rule = repeat(glyph::single_horizontal, 68);
  write_at(ui, 8, 6, rule);
  write_at(ui, 14, 6, rule);
  ui.con.show_cursor(true);
}

void show_form_values(Ui& ui) {
  set_role(ui, ColourRole::bright);
  ui.con.show_cursor(false);
  for (int f = 1; f <= 14; ++f) {
    if (f == 12) ui.con.show_cursor(true);
    if (f >= 7 && f <= 10) {
      show_choice_field(ui, f);
      continue;
    }
    const FieldSpec& s = spec_of(f);
    write_at(ui, s.row, s.input_column, ui.table.at(kRecipeSlot, f));
  }
}

int field_position(Ui& ui, int f) {
  const FieldSpec& s = spec_of(f);
  ui.con.move_cursor(s.row, s.input_column, true);
  return s.input_width;
}

// Stops at one character, so a line of blanks shrinks to a single blank and does not become empty.
void trim_trailing_blanks(Ui& ui, int f) {
  std::string& line = ui.table.at(kRecipeSlot, f);
  while (line.size() > 1 && line.back() == ' ') line.pop_back();
}

}  // namespace larder
