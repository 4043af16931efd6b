// The subject menu of a viewer: the titles of the menu file, numbered, and
// the number prompt.
#include <string>
#include <vector>

#include "frame/viewers.h"
#include "platform/numbers.h"
#include "screen/menu.h"
#include "screen/primitives.h"

namespace larder {

namespace {

constexpr int first_subject_row = 4;
constexpr int title_column = 10;

// A text never runs on into the next row: what passes column 80 is cut.
std::string fit(const std::string& text, int column) { return text.substr(0, static_cast<std::size_t>(81 - column)); }

// "12. " and the title from its column on.
std::string subject_line(int k, const std::string& title) {
  std::string line = inline_number(k) + ". ";
  if (static_cast<int>(line.size()) < title_column - 1) line.resize(static_cast<std::size_t>(title_column - 1), ' ');
  return line + fit(title, title_column);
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

  // Chosen by a typed number, not by one key.
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(n));
  std::vector<MenuItem> items;
  for (int k = 1; k <= n; ++k) {
    lines.push_back(subject_line(k, s.table.at(kSpareSlot, k)));
    items.push_back({first_subject_row + k - 1, 1, lines.back(), 0, k});
  }
  const int prompt_row = first_subject_row + n + 1;
  const std::string prompt = "Select a number between 1 and " + inline_number(n) + ": ";
  const int width = static_cast<int>(std::to_string(n).size()) + 1;
  for (;;) {
    draw_menu_items(s, items, ColourRole::normal);
    show_menu_prompt(s, {prompt_row, 20, prompt, ColourRole::prompt});
    FieldResult typed = edit_field(s, prompt_row, width);
    set_role(s, ColourRole::normal);
    // The ending key does not matter, Escape and Ctrl-Q included.
    const double value = text_value(typed.text);
    if (value >= 1 && value <= n) return {static_cast<int>(value), typed.text};
    s.con.beep();
  }
}

}  // namespace larder
