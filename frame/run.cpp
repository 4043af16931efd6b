#include "frame/screens.h"
#include "platform/errors.h"
#include "state/read_only.h"
#include "store/set_lock.h"

namespace larder {

namespace {

// Files renamed over ours are not a missing disk: they are read again and
// the user is told, and the main menu follows.
bool changed_elsewhere(Session& s) {
  if (!files_replaced(s)) return false;
  try {
    read_set_again(s);
  } catch (const DeviceError&) {
    return false;
  }
  changed_elsewhere_notice(s, 22, 21, s.read_only ? kChangedNowReadOnly : kChangedReadAgain);
  return true;
}

}  // namespace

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
      if (!changed_elsewhere(s)) disk_missing_recovery(s);
    }
  }
}

}  // namespace larder
