/*
 * Ends a session: shows the backup reminder and turns the yes or no answer into a restart or a
 * quit.
 */
#include "frame/screens.h"
#include "screen/primitives.h"
#include "store/set_lock.h"

namespace larder {

RunEnd exit_screen(Session& s) {
  // Closing and unlocking come before the question, so the recipe file is not held while the user
  // decides.
  s.disk.close_all();
  unlock_recipe_file(s);
  draw_frame(s, 1, 4, 19);
  set_role(s, ColourRole::heading);
  s.con.move_cursor(6, 1);
  print_centred(s, "LARDERWISE");
  set_role(s, ColourRole::banner);
  write_at(s, 10, 35, "DON'T FORGET");
  write_at(s, 12, 28, "to backup the recipe files!");
  set_role(s, ColourRole::normal);
  write_at(s, 16, 24, "Do you want to work with a different");
  s.con.move_cursor(17, 23, true);
  const bool another = ask_yes_no(s, "LARDERWISE recipe file");
  s.disk.close_all();
  return another ? RunEnd::restart : RunEnd::quit;
}

}  // namespace larder
