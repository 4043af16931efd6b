// The page of a print job: its line count, page breaks, top margins and
// new sheets, and the tests between recipes and passes.
#include <cmath>

#include "print/print_jobs.h"
#include "print/printed_lines.h"
#include "print/screen_room.h"
#include "screen/primitives.h"

namespace larder {

namespace {

// The count is set to 5, not raised by 5, because these are the first lines of a new page. One
// recipe per page gets no margin.
void top_margin(Session& s) {
  if (s.print_job.page_mode != 'P') return;
  printed::empty_lines(s, 5);
  s.print_job.lines_on_page = 5;
}

}  // namespace

void keep_on_screen(Session& s, int rows_below) {
  const int last_row = 24;
  if (s.con.cursor_row() + rows_below <= last_row) return;
  // With the cursor on row 23 and 3 rows wanted, rows 22 to 24 are cleared and the cursor goes to
  // row 21, so the caller's next line end leads into the cleared rows.
  const int first = last_row - rows_below + 1;
  s.con.move_cursor(first, 1);
  clear_rows(s, rows_below);
  s.con.move_cursor(first - 1, 1);
}

void begin_page(Session& s) {
  s.print_job.lines_on_page = 0;
  // The page mode is not looked at here; print_options and next_copy keep jobs with one recipe per
  // page away from this margin.
  if (s.print_job.destination == 'P') {
    printed::empty_lines(s, 5);
    s.print_job.lines_on_page = 5;
  }
}

bool check_page(Session& s) {
  if (s.edition == Edition::reduced) return true;
  const PrintJob& j = s.print_job;
  // The result can be dropped: the Esc that makes page_break false also sets cancelled, which is
  // read through the reference below.
  if (j.destination == 'P' && j.page_mode == 'P' && j.page_length - j.lines_on_page < 6) page_break(s);
  return !j.cancelled;
}

bool page_break(Session& s) {
  PrintJob& j = s.print_job;
  const double remaining = j.page_length - j.lines_on_page;
  if (!j.single_sheets) {
    // Continuous paper: feed to the top of the next page.
    if (remaining > 0) {
      // The page length may have a fraction, so the feed is rounded to whole lines.
      printed::empty_lines(s, static_cast<int>(std::lround(remaining)));
      j.lines_on_page = 0;
    }
  } else if (!new_sheet(s)) {
    return false;
  }
  top_margin(s);
  return true;
}

bool new_sheet(Session& s) {
  PrintJob& j = s.print_job;
  j.lines_on_page = 0;
  s.con.beep();
  keep_on_screen(s, 3);
  s.con.end_line();
  s.con.end_line();
  set_role(s, ColourRole::prompt);
  write_at(s, s.con.cursor_row(), 15, "Insert a new piece of paper and press <RETURN> to print,");
  s.con.end_line();
  write_at(s, s.con.cursor_row(), 15, "press <Esc> to cancel: ");
  const Key key = wait_key(s);
  set_role(s, ColourRole::normal);
  // Written on either answer, so going on also wipes an earlier cancel.
  j.cancelled = is_key(key, kEscape);
  return !j.cancelled;
}

bool stop_before_recipe(Session& s) {
  if (s.print_job.cancelled) return true;
  return is_key(s.con.poll_key(), kEscape);
}

bool another_copy(Session& s) {
  PrintJob& j = s.print_job;
  // Screen jobs leave here before copy_number is read, since the dialog sets it for paper alone.
  // With 2 copies, the first pass raises it to 2 and goes on, the second to 3 and stops.
  if (j.destination != 'P' || j.cancelled) return false;
  j.copy_number++;
  return j.copy_number <= j.copies;
}

}  // namespace larder
