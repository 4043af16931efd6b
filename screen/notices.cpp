/*
 * Shows one message on a cleared screen and holds the program until a key is pressed. Most of the
 * waiting is left to pause_any_key, while the disk prompt words its own request and calls
 * wait_key. The key is dropped and nothing is redrawn, so the caller must paint its own screen
 * again.
 */
#include "screen/notices.h"

#include "screen/primitives.h"

namespace larder {

void no_recipes_notice(Ui& ui) {
  ui.con.clear_screen();
  ui.con.beep();
  write_at(ui, 1, 1, "There are no recipes in this file.");
  pause_any_key(ui);
}

void index_off_notice(Ui& ui, std::string_view order) {
  ui.con.clear_screen();
  ui.con.beep();
  // The view is made a string first because + does not join it to a literal.
  write_at(ui, 1, 1, "The " + std::string(order) + " Index is not used in this recipe file.");
  pause_any_key(ui);
}

void printer_off_notice(Ui& ui) {
  set_role(ui, ColourRole::normal);
  ui.con.clear_screen();
  ui.con.beep();
  set_role(ui, ColourRole::banner);
  ui.con.move_cursor(1, 1);
  print_centred(ui, "The printer is not turned on.");
  set_role(ui, ColourRole::normal);
  pause_any_key(ui);
}

void recipe_disk_prompt(Ui& ui, const std::string& drive_prefix) {
  set_role(ui, ColourRole::normal);
  ui.con.beep();
  ui.con.clear_screen();
  ui.con.move_cursor(1, 21);
  ui.con.write_text("Insert the ");
  set_role(ui, ColourRole::alert);
  ui.con.write_text("Recipe");
  set_role(ui, ColourRole::normal);
  ui.con.write_text(" disk in DRIVE " + drive_prefix, true);
  ui.con.move_cursor(3, 21);
  ui.con.write_text("and press any key: ");
  wait_key(ui);
}

}  // namespace larder
