#include "frame/screens.h"
#include "platform/errors.h"

namespace larder {

RunEnd run(Session& s) {
  start_up(s);
  if (!choose_drive(s)) return exit_screen(s);
  // Once the file is open, any disk failure abandons what was going on and
  // comes back here through the recovery, which ends in the main menu.
  for (;;) {
    try {
      const int choice = main_menu(s);
      if (choice == 7) return exit_screen(s);
      dispatch(s, choice);
    } catch (const DeviceError&) {
      disk_missing_recovery(s);
    }
  }
}

}  // namespace larder
