// The print dialog of the browse: parts of the recipe on the screen, one
// after another, until (N)one.
#include "print/print_recipe.h"

#include "print/printed_lines.h"
#include "screen/primitives.h"

namespace larder {

namespace {

bool is_part(const Key& key) {
  return key.size() == 1 && (key[0] == 'R' || key[0] == 'X' || key[0] == 'L' || key[0] == 'I' || key[0] == 'A');
}

}  // namespace

void print_from_browse(Session& s) {
  s.left_margin = 7;
  if (!s.full_layout()) return;
  for (;;) {
    s.con.move_cursor(22, 1);
    clear_rows(s, 2);
    write_at(s, 22, 21, "PRINT (R)ecipe, Inde(X), (I)nstructions");
    s.con.end_line();
    write_at(s, 23, 21, "(L)ist of Ingredients, (A)ll, (N)one: ");
    const Key key = wait_key(s);
    s.print_job.cancelled = false;  // the key read replaces an Esc of a new sheet
    if (is_key(key, 'N')) return;
    s.con.end_line();
    PrinterJob job(s.printer);
    printed::end_line(s);
    s.print_job.lines_on_page += 1;
    if (is_part(key)) {
      print_recipe_parts(s, key[0]);
      printed::empty_lines(s, 2);
    }
    job.finish();
  }
}

}  // namespace larder
