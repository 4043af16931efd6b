// The subject menu of a viewer: the titles of the menu file, numbered, and
// the number prompt.
#include <string>

#include "frame/viewers.h"
#include "platform/numbers.h"
#include "screen/primitives.h"

namespace larder {

namespace {

constexpr int first_subject_row = 4;
constexpr int title_column = 10;

// A text never runs on into the next row: what passes column 80 is cut.
std::string fit(const std::string& text, int column) {
  return text.substr(0, static_cast<std::size_t>(81 - column));
}

}  // namespace

SubjectChoice show_subject_menu(Session& s, ViewerState& v, std::string_view title) {
  s.con.clear_screen();
  print_centred(s, title);
  set_role(s, ColourRole::banner);
  s.con.move_cursor(2, 1);
  s.con.write_text("Section");
  s.con.tab_to(35);
  s.con.write_text("Subject");
  s.con.tab_to(79);
  set_role(s, ColourRole::normal);

  const int n = v.subjects;
  for (int k = 1; k <= n; ++k) s.table.at(kSpareSlot, k) = v.menu->read_line();
  v.menu.reset();

  const int prompt_row = first_subject_row + n + 1;
  const int width = static_cast<int>(std::to_string(n).size()) + 1;
  for (;;) {
    for (int k = 1; k <= n; ++k) {
      s.con.move_cursor(first_subject_row + k - 1, 1);
      s.con.write_text(inline_number(k) + ". ");
      s.con.tab_to(title_column);
      s.con.write_text(fit(s.table.at(kSpareSlot, k), title_column));
    }
    set_role(s, ColourRole::prompt);
    s.con.move_cursor(prompt_row, 20, true);
    s.con.write_text("Select a number between 1 and " + inline_number(n) + ": ");
    FieldResult typed = edit_field(s, prompt_row, width);
    set_role(s, ColourRole::normal);
    // The ending key does not matter, Escape and Ctrl-Q included.
    const double value = text_value(typed.text);
    if (value >= 1 && value <= n) return {static_cast<int>(value), typed.text};
    s.con.beep();
  }
}

}  // namespace larder
