#include <string>

#include "screen/line_editors.h"

namespace larder {

void show_ingredient_screen(Ui& ui) {
  draw_frame(ui, 2, 10, 19);
  write_at(ui, 1, 15, ui.table.at(kRecipeSlot, 1), ColourRole::heading);
  write_at(ui, 1, 50, "15. Serves: ", ColourRole::label);
  write_at(ui, 3, 32, "LIST OF INGREDIENTS", ColourRole::heading);
  set_role(ui, ColourRole::label);
  for (int line = 16; line <= 31; ++line) write_at(ui, line - 12, 12, std::to_string(line) + ".");
  // The entry loops that follow choose their own roles and show the cursor.
  ui.con.show_cursor(false);
}

void show_entry_hint(Ui& ui) {
  write_at(ui, 24, 23, "<ESC> when done, <CTRL> Q to cancel", ColourRole::prompt);
  set_role(ui, ColourRole::normal);
}

}  // namespace larder
