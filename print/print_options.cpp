// The print options dialog that opens every print job.
#include <cmath>
#include <string>

#include "platform/numbers.h"
#include "print/print_jobs.h"
#include "screen/menu.h"
#include "screen/primitives.h"

namespace larder {

namespace {

// Each item's choice is its part letter.
constexpr MenuItem kPartItems[] = {
    {5, 23, "1.  Recipe -- 37 lines", '1', 'R'},
    {7, 23, "2.  Index -- 14 lines", '2', 'X'},
    {9, 23, "3.  List of Ingredients -- 18 lines", '3', 'L'},
    {11, 23, "4.  Instructions -- 21 lines", '4', 'I'},
    {13, 23, "5.  All -- 51 lines", '5', 'A'},
};

constexpr MenuPrompt kPartPrompt{17, 23, "Select a number between 1 and 5: ", ColourRole::menu_prompt};

// Halves go up: 2.5 copies print 3.
int whole(double v) { return static_cast<int>(std::lround(v)); }

// Gives back the part letter of the item chosen, so that pressing 2 returns 'X', or 0 for Esc. A
// key that matches no item beeps, and the loop draws the whole menu afresh.
char choose_parts(Session& s) {
  for (;;) {
    draw_frame(s, 3, 15, 13);
    draw_menu_title(s, 1, "PRINT CHOICES        <Esc> to Printer Menu");
    draw_menu_items(s, kPartItems);
    show_menu_prompt(s, kPartPrompt);
    const Key key = wait_key(s);
    if (is_key(key, kEscape)) return 0;
    if (const MenuItem* item = chosen_item(kPartItems, key)) return static_cast<char>(item->choice);
    s.con.beep();
  }
}

char ask_destination(Session& s) {
  for (;;) {
    s.con.clear_screen();
    write_at(s, 1, 21, "Do you want output sent to the printer");
    write_at(s, 3, 21, "or the screen? (PRESS 'P' OR 'S'):  ");
    const Key key = wait_key(s);
    if (is_control_key(key)) continue;
    if (key.size() == 1) s.con.write_text(key);
    if (is_key(key, 'P') || is_key(key, 'S')) return key[0];
    s.con.beep();
  }
}

// A number typed at the cursor; answers below 1 beep and are asked again
// with ask (which writes the question and leaves the cursor after it).
template <typename Ask>
double ask_at_least_one(Session& s, int row, int width, Ask ask, bool rounded) {
  for (;;) {
    ask();
    double v = text_value(edit_field(s, row, width).text);
    // Rounding comes before the test: 0.5 becomes 1 and is taken, 0.4 becomes 0 and is asked
    // again. Unrounded, 0.5 is refused.
    if (rounded) v = whole(v);
    if (v >= 1) return v;
    s.con.beep();
  }
}

void ask_paper(Session& s) {
  PrintJob& j = s.print_job;
  s.con.clear_screen();
  j.page_mode = 'P';
  // The note goes up first so that it can be read while the question on row 1 waits; the
  // page-length question then clears it away.
  s.con.move_cursor(4, 1);
  print_centred(s, "If YES, be sure that page or index card has sufficient lines.");
  s.con.move_cursor(1, 21);
  if (ask_yes_no(s, "Only one recipe per page")) j.page_mode = 'I';

  // Kept unrounded, since end_of_recipe rounds only what is left to feed: 66.5 lines less 37
  // counted leave 29.5, fed as 30.
  j.page_length = ask_at_least_one(
      s, 2, 4,
      [&] {
        s.con.clear_screen();
        write_at(s, 1, 21, "How many lines on a page?  At 6 lines per");
        write_at(s, 2, 21, "inch, 11 inch paper has 66 lines: ");
      },
      false);

  s.con.move_cursor(4, 21);
  j.single_sheets = ask_yes_no(s, "Single sheets");
  j.pause_each = false;
  // One recipe per page on single sheets already stops at the new-sheet prompt before each recipe,
  // so a pause would hold the user up twice.
  if (!(j.page_mode == 'I' && j.single_sheets)) {
    s.con.move_cursor(6, 21);
    j.pause_each = ask_yes_no(s, "Pause after each recipe");
  }

  j.copy_number = 1;
  j.copies = static_cast<int>(ask_at_least_one(
      s, 8, 3, [&] { write_at(s, 8, 21, "Number of copies to print: "); }, true));
  s.con.move_cursor(10, 21);
  j.print_number = ask_yes_no(s, "Print recipe number");
  j.print_heading = false;
  s.con.move_cursor(12, 21);
  j.print_heading = ask_yes_no(s, "Print heading");
}

// Draws on rows 15 to 21 without clearing; the paper questions end on row 12, so their answers
// stay in view.
void show_output_instructions(Session& s) {
  set_role(s, ColourRole::heading);
  write_at(s, 15, 15, repeat(glyph::horizontal, 50));
  write_at(s, 21, 15, repeat(glyph::horizontal, 50));
  set_role(s, ColourRole::prompt);
  write_at(s, 16, 24, "INSTRUCTIONS FOR CONTROLLING OUTPUT");
  write_at(s, 18, 25, "Press <Esc> to cancel print");
  // The pause is the keyboard's own; nothing here takes part in it.
  write_at(s, 20, 24, "Press '<CTRL> <NUM LOCK>' to pause");
}

bool wait_for_return(Session& s) {
  for (;;) {
    write_at(s, 23, 21, "Press <RETURN> to begin printing: ");
    const Key key = wait_key(s);
    if (is_key(key, kEscape)) return false;
    if (is_key(key, kReturn)) return true;
    s.con.beep();
  }
}

}  // namespace

// Fills s.print_job from the questions in turn. Nothing is printed before Return is pressed, and
// each way out sets the colour role back to normal.
bool print_options(Session& s) {
  PrintJob& j = s.print_job;
  // Every key this dialog reads replaces an Esc left from a new sheet.
  j.cancelled = false;
  // Without the full layout there is no part menu: 'X' is the choice that prints neither
  // ingredient nor instruction lines.
  if (!s.full_layout()) {
    j.parts = 'X';
  } else {
    const char parts = choose_parts(s);
    if (parts == 0) {
      set_role(s, ColourRole::normal);
      return false;
    }
    j.parts = parts;
  }
  set_role(s, ColourRole::normal);
  j.print_number = true;

  if (s.header.printer != 'Y') {
    j.destination = 'S';
    s.con.clear_screen();
  } else {
    j.destination = ask_destination(s);
    if (j.destination == 'P') ask_paper(s);
  }

  show_output_instructions(s);
  const bool go = wait_for_return(s);
  set_role(s, ColourRole::normal);
  if (!go) return false;

  // A job that will prompt between recipes or sheets needs the rows for its prompts; other printer
  // jobs leave the control instructions showing.
  if (j.destination == 'P' && (j.pause_each || j.single_sheets)) s.con.clear_screen();
  // With one recipe per page, print_on_paper sets the count to 0 for each recipe, and a top margin
  // here would push the first card's lines down.
  if (j.destination == 'P' && j.page_mode == 'P') begin_page(s);
  return true;
}

}  // namespace larder
