#include "frame/screens.h"
#include "screen/primitives.h"

namespace larder {

void start_up(Session& s) {
  // The tables (form fields, line widths, index ranges) are built in and the
  // session is fresh, so only the screen needs resetting: a restart after a
  // colour answer must not leave blue behind.
  s.con.set_text_mode(false);
  s.con.set_colour(7, 0);
  s.role = ColourRole::normal;
  s.con.clear_screen();
  s.con.show_cursor(false);
  ask_colour_monitor(s);
  show_opening_screen(s);
}

void show_opening_screen(Session& s) {
  draw_frame(s, 1, 4, 20);
  set_role(s, ColourRole::menu_prompt);
  s.con.move_cursor(3, 1);
  print_centred(s, "PUBLISHED BY");
  for (const char* line : publisher_block) print_centred(s, line);
  set_role(s, ColourRole::normal);
  write_at(s, 9, 5, repeat(glyph::horizontal, 70));
  set_role(s, ColourRole::banner);
  s.con.move_cursor(16, 1);
  print_centred(s, "LARDERWISE");
  set_role(s, ColourRole::normal);
}

namespace {

// Asks once; the letter, or nothing for Escape. A key that is not a letter
// beeps and yields a blank so the caller asks again.
std::optional<char> ask_drive_letter(Session& s) {
  for (;;) {
    write_at(s, 12, 10, "Enter the letter of the disk drive for the Recipe file");
    s.con.end_line();
    s.con.move_cursor(13, 10, true);
    s.con.write_text("(or <ESC> to cancel): ");
    const Key key = wait_key(s);
    if (is_key(key, kEscape)) return std::nullopt;
    if (is_control_key(key)) continue;  // no glyph for it, no answer either
    // A two-character key has no character to show: a blank stands for it.
    s.con.write_text(key.size() == 1 ? key : Key(" "));
    s.con.end_line();
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return key[0];
    s.con.beep();
  }
}

}  // namespace

bool choose_drive(Session& s) {
  for (;;) {
    const std::optional<char> letter = ask_drive_letter(s);
    if (!letter) return false;
    s.drive_prefix = std::string(1, *letter) + ":";
    write_at(s, 10, 20, " ");
    const std::optional<std::string> name = choose_recipe_file(s);
    // Without a name the question is asked again over whatever is shown.
    if (name && open_recipe_file(s, *name)) return true;
  }
}

}  // namespace larder
