/*
 * Holds the screen building blocks shared by the forms, menus and editors: colour roles, key and
 * yes/no input, row clearing, frames, centred text and the field editor. They all work through the
 * Console in Ui, and many depend on where the cursor was left. The current role and the last
 * centred column are kept in Ui, so later calls can restore or align to them. Both ways into the
 * field editor end in one key loop, which hands back the text together with the key that closed
 * it.
 */
#include "screen/primitives.h"

#include <algorithm>
#include <array>

namespace larder {

namespace {

struct Pair {
  int fg;
  int bg;
};

struct RoleColours {
  Pair monochrome;
  Pair colour;
};

// The role's numeric value is the index, so the rows must stand in the order of the ColourRole
// enumerators; a new role needs its row at the same place.
const RoleColours& colours_of(ColourRole role) {
  static const std::array<RoleColours, 9> table = {{
      {{7, 0}, {15, 1}},   // normal
      {{7, 0}, {14, 1}},   // prompt
      {{0, 7}, {14, 1}},   // banner
      {{15, 0}, {15, 1}},  // bright
      {{31, 0}, {28, 1}},  // alert
      {{7, 0}, {14, 1}},   // menu_prompt
      {{15, 0}, {12, 1}},  // heading
      {{0, 7}, {12, 1}},   // tag
      {{7, 0}, {14, 1}},   // label
  }};
  return table[static_cast<std::size_t>(role)];
}

bool is_single(const Key& key, char c) { return key.size() == 1 && key[0] == c; }

}  // namespace

void set_role(Ui& ui, ColourRole role) {
  // Remembered so that a caller can save the role and put it back, as enter_key_field does.
  ui.role = role;
  const RoleColours& c = colours_of(role);
  const Pair& p = ui.colour_monitor == 'Y' ? c.colour : c.monochrome;
  ui.con.set_colour(p.fg, p.bg);
}

void ask_colour_monitor(Ui& ui) {
  ui.con.move_cursor(3, 18, true);
  ui.colour_monitor = ask_yes_no(ui, "Are you using a color monitor") ? 'Y' : 'N';
  if (ui.colour_monitor == 'Y') {
    ui.con.set_text_mode(true);
    // The colours set here and in the other branch are the table's pairs for the normal role, so
    // ui.role can be set below without calling set_role.
    ui.con.set_colour(15, 1);
    ui.con.set_border(1);
    ui.con.clear_screen();
  } else {
    ui.con.set_text_mode(false);
    ui.con.set_colour(7, 0);
  }
  ui.role = ColourRole::normal;
}

Key upcase_key(const Key& key) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return Key(1, static_cast<char>(key[0] - 'a' + 'A'));
  return key;
}

Key wait_key(Ui& ui) { return upcase_key(ui.con.read_key()); }

// There is no default answer: Return beeps like every other key that is not Y or N.
bool wait_yes_no(Ui& ui) {
  for (;;) {
    Key k = wait_key(ui);
    if (is_single(k, 'Y') || is_single(k, 'N')) {
      ui.con.write_text(k);
      return k[0] == 'Y';
    }
    ui.con.beep();
  }
}

bool ask_yes_no(Ui& ui, std::string_view question) {
  ui.con.write_text(question);
  ui.con.write_text("? (Y/N): ");
  return wait_yes_no(ui);
}

// Starts at the cursor, so the caller places it at column 1 first, or uses clear_rows_from. The
// cursor ends up shown even if it was hidden before.
void clear_rows(Ui& ui, int n) {
  ui.con.show_cursor(false);
  const std::string blanks(79, ' ');
  for (int i = 0; i < n; ++i) ui.con.write_text(blanks, true);
  ui.con.show_cursor(true);
}

void clear_rows_from(Ui& ui, int row, int n) {
  ui.con.move_cursor(row, 1);
  clear_rows(ui, n);
}

void draw_frame(Ui& ui, int top, int left, int height) {
  set_role(ui, ColourRole::normal);
  ui.con.clear_screen();
  ui.con.show_cursor(false);
  // The frame is symmetrical: left 10 gives width 60 and right edge 69. Top 2 with height 19 puts
  // the bottom edge on row 20.
  const int width = 80 - 2 * left;
  const int right = left + width - 1;
  ui.con.move_cursor(top, left);
  ui.con.write_text(glyph::top_left + repeat(glyph::horizontal, width - 2) + glyph::top_right, true);
  for (int r = top + 1; r < top + height - 1; ++r) {
    write_at(ui, r, left, std::string(1, glyph::vertical));
    write_at(ui, r, right, std::string(1, glyph::vertical));
  }
  ui.con.move_cursor(top + height - 1, left);
  ui.con.write_text(glyph::bottom_left + repeat(glyph::horizontal, width - 2) + glyph::bottom_right, true);
}

int centred_column(int length) { return (80 - length) / 2 + 1; }

void print_centred(Ui& ui, std::string_view text) {
  // Cutting to 80 characters first keeps the column from falling below 1. The row is wherever the
  // cursor stands.
  text = within_row(text, 1);
  const int column = centred_column(static_cast<int>(text.size()));
  ui.centre_column = column;
  ui.con.move_cursor(ui.con.cursor_row(), column);
  ui.con.write_text(text, true);
}

namespace {

// Steps 2 and 3 of the field editor, entered with the text already shown.
FieldResult run_field(Ui& ui, int row, int start, int width, char fill, bool keep_case, std::string text) {
  Console& con = ui.con;
  auto paint_empty = [&] {
    con.move_cursor(row, start);
    con.write_text(std::string(static_cast<std::size_t>(width), fill));
    con.move_cursor(row, start);
    text.clear();
  };
  for (;;) {
    Key key = con.read_key();
    // Ctrl-Q hands back what was typed without repainting the field; the caller decides whether to
    // keep it.
    if (is_single(key, kCtrlQ)) return {text, key};
    if (is_single(key, kQuote)) continue;
    if (key.size() != 1) continue;
    if (is_single(key, kEscape) || is_single(key, kReturn)) {
      con.move_cursor(row, start);
      // Pads to one column past the field, which wipes the remaining fill characters. The text is
      // never longer than the width, so the subtraction cannot wrap.
      con.write_text(text + std::string(static_cast<std::size_t>(width + 1) - text.size(), ' '));
      return {text, key};
    }
    if (!keep_case) key = upcase_key(key);
    if (is_single(key, kBackspace)) {
      // Removing the last character repaints the whole field, which also covers Backspace in an
      // empty one.
      if (text.size() <= 1) {
        paint_empty();
      } else {
        text.pop_back();
        const int column = start + static_cast<int>(text.size());
        con.move_cursor(row, column);
        con.write_text(std::string(1, fill));
        con.move_cursor(row, column);
      }
      continue;
    }
    // Stored, a control code would reach the printer as a command.
    if (is_control_key(key)) continue;
    if (fill == '*' && static_cast<int>(text.size()) >= width) continue;
    if (static_cast<int>(text.size()) >= width) continue;  // never past the stored width
    text += key;
    con.move_cursor(row, start + static_cast<int>(text.size()) - 1);
    con.write_text(key);
    // A blank-filled field closes itself when full, and the key returned is then the last
    // character typed, not Return. With width 3, typing "120" returns "120" and the key "0".
    // Fields with another fill wait for a closing key.
    if (static_cast<int>(text.size()) == width && fill == ' ') return {text, key};
  }
}

}  // namespace

FieldResult edit_field(Ui& ui, int row, int width, char fill, bool keep_case) {
  // The start column comes from the cursor, so callers must position it before the call. Editing
  // begins empty; an old value is not offered.
  const int start = ui.con.cursor_column();
  ui.con.move_cursor(row, start);
  ui.con.write_text(std::string(static_cast<std::size_t>(width), fill));
  ui.con.move_cursor(row, start);
  return run_field(ui, row, start, width, fill, keep_case, {});
}

FieldResult resume_field(Ui& ui, int row, int column, int width, char fill, bool keep_case, std::string text) {
  // Expects the text to be on the screen already: it only places the cursor behind it.
  // add_instruction_lines uses this to continue a word carried over from the line before.
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
  ui.con.move_cursor(row, column + static_cast<int>(text.size()));
  return run_field(ui, row, column, width, fill, keep_case, std::move(text));
}

void pause_any_key(Ui& ui) {
  set_role(ui, ColourRole::prompt);
  write_at(ui, 14, 27, "Press any key to continue: ");
  wait_key(ui);
  set_role(ui, ColourRole::normal);
}

namespace {
Key pause_with(Ui& ui, std::string_view text) {
  ui.con.end_line();
  ui.con.end_line();
  set_role(ui, ColourRole::prompt);
  write_at(ui, ui.con.cursor_row(), 15, text);
  Key k = wait_key(ui);
  set_role(ui, ColourRole::normal);
  return k;
}
}  // namespace

Key pause_or_cancel(Ui& ui) { return pause_with(ui, "Press <RETURN> to continue or <Esc> to cancel: "); }

// Any key continues, since the key is dropped here; pause_or_cancel returns it for the caller to
// test.
void pause_return(Ui& ui) { pause_with(ui, "Press <Return> to continue: "); }

void show_updating_indexes(Ui& ui) {
  ui.con.show_cursor(false);
  set_role(ui, ColourRole::alert);
  ui.con.write_text("Updating sort and search indexes. ", true);
  set_role(ui, ColourRole::normal);
  ui.con.show_cursor(true);
}

void write_at(Ui& ui, int row, int column, std::string_view text) {
  ui.con.move_cursor(row, column);
  ui.con.write_text(text);
}

void write_at(Ui& ui, int row, int column, std::string_view text, ColourRole role) {
  // The role stays in force after the call, so callers set the next one themselves.
  set_role(ui, role);
  write_at(ui, row, column, text);
}

std::string_view within_row(std::string_view text, int column) {
  // Column 31 leaves room for 50 characters, column 80 for one. The result is a view into the
  // caller's text, which must outlive it.
  const int room = 80 - std::clamp(column, 1, 80) + 1;
  return text.substr(0, static_cast<std::size_t>(room));
}

// A negative count gives an empty string instead of wrapping to a huge size.
std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), c); }

}  // namespace larder
