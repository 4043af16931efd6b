#include "print/printer_setup.h"

#include "screen/primitives.h"
#include "state/read_only.h"
#include "store/set_lock.h"

namespace larder {

namespace {
// A printer that does not feed paper on a carriage return gets its line
// feed from the end of every printed line.
std::string line_terminator_for(char auto_line_feed) { return auto_line_feed == 'N' ? "\n" : ""; }
}  // namespace

void printer_setup(Session& s) {
  draw_frame(s, 4, 10, 18);
  if (s.header.printer == 'N')
    write_at(s, 8, 35, "No printer");
  else if (s.header.auto_line_feed == 'Y')
    write_at(s, 8, 27, "Printer has auto line feed.");
  else
    write_at(s, 8, 22, "Printer does not have auto line feed.");
  if (refused_read_only(s, 14, 22)) return;
  s.con.move_cursor(14, 22, true);
  if (!ask_yes_no(s, "Change printer parameters")) return;
  ask_printer(s);
  if (files_replaced(s)) {
    // Only the two answers go over the header as it is on the disk now.
    const RecipeHeader answered = s.header;
    read_set_again(s);
    if (s.read_only) {
      changed_elsewhere_notice(s, 16, 22, kChangedNowReadOnly);
      return;
    }
    s.header.printer = answered.printer;
    s.header.auto_line_feed = answered.auto_line_feed;
    s.printer_line_terminator = line_terminator_for(s.header.auto_line_feed);
    changed_elsewhere_notice(s, 16, 22, kChangedReadAgain);
  }
  const SaveLock saving(s);
  write_header(s);
}

void ask_printer(Session& s) {
  draw_frame(s, 5, 10, 18);
  s.con.move_cursor(8, 23, true);
  s.header.printer = ask_yes_no(s, "Do you have a printer") ? 'Y' : 'N';
  if (s.header.printer == 'N') {
    // Without a printer the feed letter is meaningless; it is kept as Y.
    s.header.auto_line_feed = 'Y';
    s.printer_line_terminator.clear();
    return;
  }
  s.con.move_cursor(12, 18);
  s.header.auto_line_feed = ask_yes_no(s, "Does printer have auto linefeed") ? 'Y' : 'N';
  s.printer_line_terminator = line_terminator_for(s.header.auto_line_feed);
}

}  // namespace larder
