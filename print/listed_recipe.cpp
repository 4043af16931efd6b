// One recipe of a printed list: on the printer with the page handling of
// the job, or on the screen in its views.
#include <cmath>

#include "platform/numbers.h"
#include "print/print_jobs.h"
#include "print/print_recipe.h"
#include "print/printed_lines.h"
#include "print/screen_room.h"
#include "recipe/views.h"
#include "screen/notices.h"
#include "screen/form.h"
#include "screen/primitives.h"
#include "store/recipes.h"

namespace larder {

namespace {

// False on Esc: the job is abandoned.
bool pause(Session& s) {
  keep_on_screen(s, 2);
  const Key key = pause_or_cancel(s);
  // The answer travels in the return value; the flag belongs to the new-sheet prompt and is left
  // false here.
  s.print_job.cancelled = false;
  return !is_key(key, kEscape);
}

void end_of_recipe(Session& s) {
  PrintJob& j = s.print_job;
  if (j.page_mode == 'P') {
    printed::empty_lines(s, 2);
    j.lines_on_page += 2;
    return;
  }
  // One recipe per page or card: feed the rest of it.
  const double remaining = j.page_length - j.lines_on_page;
  if (remaining > 0 && !j.single_sheets) printed::empty_lines(s, static_cast<int>(std::lround(remaining)));
  j.lines_on_page = 0;
}

bool print_on_paper(Session& s, int n) {
  PrintJob& j = s.print_job;
  if (j.page_mode == 'I') j.lines_on_page = 0;
  if (j.single_sheets && !page_break(s)) return false;
  if (j.page_length - j.lines_on_page <= 5 && !page_break(s)) return false;
  if (j.pause_each && !pause(s)) return false;
  if (j.print_number) print_recipe_number(s, n);
  print_recipe_parts(s, j.parts);
  end_of_recipe(s);
  return true;
}

void recipe_number_heading(Session& s, int row, int column, int n) {
  write_at(s, row, column, "Recipe number " + number_text(n) + " ", ColourRole::heading);
  set_role(s, ColourRole::normal);
}

bool show_on_screen(Session& s, int n) {
  const char parts = s.print_job.parts;
  if (parts == 'A' || parts == 'X') {
    const ModeLetter mode = s.mode_letter;
    s.mode_letter = ModeLetter::amend;  // the title line names the recipe and the file
    show_form(s);
    s.mode_letter = mode;
    show_form_values(s);
    if (!pause(s)) return false;
    if (parts == 'X') return true;
  }
  if (!s.full_layout()) return true;
  if (parts != 'I') {
    show_ingredient_view(s);
    recipe_number_heading(s, 20, 21, n);
    s.con.end_line();
    if (!pause(s)) return false;
    if (parts == 'L') return true;
  }
  show_instruction_view(s, 19);
  recipe_number_heading(s, 2, 13, n);
  s.con.move_cursor(20, 1);
  return pause(s);
}

}  // namespace

bool print_listed_recipe(Session& s, int n) {
  const char parts = s.print_job.parts;
  // X and L do not use the instructions and skip this read.
  if (parts == 'I' || parts == 'A' || parts == 'R') load_instructions(s, n);
  // range_pass does not clear the markers itself and relies on this call.
  clear_empty_markers(s);
  // Column 12 leaves room for the recipe number, which starts in column 6 of the same line.
  s.left_margin = 12;
  s.current_record = n;
  if (s.print_job.destination == 'P' && s.header.printer == 'Y') return print_on_paper(s, n);
  return show_on_screen(s, n);
}

bool printer_fault(Session& s, const DeviceError& e) {
  if (!is_printer_error(e)) {
    disk_missing_recovery(s);
    return false;
  }
  printer_off_notice(s);
  return true;
}

}  // namespace larder
