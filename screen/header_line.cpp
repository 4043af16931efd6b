/*
 * Writes row 1 of the form, choosing the wording by the mode letter and leaving the normal role
 * set. An amend starts at a fixed column; the other headings are centred and cut at the edge of
 * the screen.
 */
#include <string>

#include "platform/numbers.h"
#include "screen/form.h"

namespace larder {

namespace {
// A title too long for the row still starts on the screen, and ends at
// its last column.
int on_screen(int column) { return column < 1 ? 1 : column; }

void write_in_row(Ui& ui, int column, const std::string& text) { write_at(ui, 1, column, within_row(text, column)); }
}  // namespace

void draw_header_line(Ui& ui) {
  const std::string title = ui.recipe_title();
  const int title_length = static_cast<int>(title.size());
  set_role(ui, ColourRole::heading);
  switch (ui.mode_letter) {
    case ModeLetter::amend:
      write_in_row(ui, 10, "Recipe # " + inline_number(ui.current_record) + " in File " + title);
      break;
    case ModeLetter::print_selection:
    case ModeLetter::print_from_browse: {
      // The fixed words take 16 columns, hence 64 = 80 - 16; the search heading's 22 give 58. A
      // length of 14 starts at column 25.
      const int length = static_cast<int>(number_text(ui.current_record).size()) + title_length;
      write_in_row(ui, on_screen((64 - length) / 2),
                   "RECIPE " + inline_number(ui.current_record) + " IN FILE " + title);
      break;
    }
    default: write_in_row(ui, on_screen((58 - title_length) / 2), "Search for Recipes in " + title); break;
  }
  set_role(ui, ColourRole::normal);
}

}  // namespace larder
