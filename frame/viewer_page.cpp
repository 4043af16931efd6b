// One page of a subject file: reading it, showing it, printing it.
#include <string>

#include "frame/viewers.h"
#include "print/printed_lines.h"
#include "screen/primitives.h"

namespace larder {

namespace {

constexpr int page_lines = 21;
constexpr int text_column = 5;

}  // namespace

void read_page(Session& s, ViewerState& v) {
  // Reading can stop early, so every line is emptied first; otherwise a short last page would keep
  // the tail of the page before it.
  for (int i = 1; i <= page_lines; ++i) s.table.at(kRecipeSlot, i).clear();
  for (int i = 1; i <= page_lines; ++i) {
    s.table.at(kRecipeSlot, i) = v.subject->read_line();
    if (v.subject->at_end()) {
      // The file's last line is never shown.
      s.table.at(kRecipeSlot, i).clear();
      v.end_reached = true;
      break;
    }
  }
  if (v.end_reached) {
    v.subject.reset();
    v.subject = s.disk.open_document(v.subject_name);
    v.end_reached = false;
  }
}

char show_page(Session& s, const ViewerState& v) {
  set_role(s, ColourRole::normal);
  s.con.clear_screen();
  s.con.show_cursor(false);
  set_role(s, ColourRole::banner);
  write_at(s, 1, 1, std::string(79, ' '));
  s.con.move_cursor(1, 1);
  print_centred(s, s.table.at(kSpareSlot, v.choice).substr(0, 79));
  set_role(s, ColourRole::normal);
  for (int i = 1; i <= page_lines; ++i) {
    // Cut at column 80 rather than run on into the next row.
    write_at(s, i + 1, text_column, s.table.at(kRecipeSlot, i).substr(0, 81 - text_column));
  }
  for (;;) {
    set_role(s, ColourRole::banner);
    write_at(s, 23, 1, std::string(79, ' '));
    s.con.move_cursor(23, 21, true);
    s.con.write_text("(P)rint, (F)orward, (M)enu: ");
    const Key key = wait_key(s);
    set_role(s, ColourRole::normal);
    // run_pass prints on anything but F and M, so no other key may pass.
    if (is_key(key, 'P') || is_key(key, 'F') || is_key(key, 'M')) return key[0];
    s.con.beep();
  }
}

void print_page(Session& s) {
  PrinterJob job(s.printer);
  // Blank lines are sent too, and long ones are not cut here as they are on screen.
  for (int i = 1; i <= page_lines; ++i) {
    printed::at(s, text_column, s.table.at(kRecipeSlot, i));
    printed::end_line(s);
  }
  job.finish();
}

}  // namespace larder
