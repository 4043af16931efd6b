// Lists of recipes printed from the printer menu: by index with selection
// criteria, the marked recipes, and a range of record numbers.
#include <string>

#include "platform/numbers.h"
#include "print/print_jobs.h"
#include "print/print_lists.h"
#include "print/print_recipe.h"
#include "print/printed_lines.h"
#include "recipe/ingredients.h"
#include "screen/notices.h"
#include "screen/form.h"
#include "screen/primitives.h"
#include "store/criteria.h"
#include "store/index_cursor.h"
#include "store/indexes.h"
#include "store/recipes.h"

namespace larder {

namespace {

bool in_use(const Session& s) { return s.links[kRecipeSlot].status != '0'; }

// After a pass: whether another copy follows, with its beginning printed.
// One recipe per page or card needs nothing between the copies: the last
// recipe has fed the rest of its card, and every recipe starts its card
// with the count at 0 (a top margin here would shift every later card;
// finishing the page would feed a blank card or ask for a sheet twice).
// Otherwise index lists finish the page, the other lists only print a
// top margin right after the previous copy.
bool next_copy(Session& s, bool finish_page) {
  if (!another_copy(s)) return false;
  if (s.print_job.page_mode == 'I') return true;
  if (finish_page) return page_break(s);
  begin_page(s);
  return true;
}

// Passes return false when the job was abandoned: nothing more is printed.

bool index_pass(Session& s, const Criteria& c) {
  IndexCursor cursor;
  for (int r = cursor.start(s, c); r != 0; r = cursor.next(s, s.links[kRecipeSlot])) {
    if (stop_before_recipe(s)) return false;
    read_recipe(s, kRecipeSlot, r);
    clear_empty_markers(s);
    if (past_criterion(s.table.at(kRecipeSlot, c.index), c.cut_off())) return true;
    if (in_use(s) && record_matches(s.table.lines(kRecipeSlot), c) && !print_listed_recipe(s, r)) return false;
  }
  return true;
}

bool marked_pass(Session& s) {
  for (int i = 1; i <= s.marked.count; ++i) {
    const MarkedEntry entry = s.marked.entries[static_cast<std::size_t>(i)];
    if (stop_before_recipe(s)) return false;
    read_recipe(s, kRecipeSlot, entry.record);
    if (!in_use(s)) continue;  // deleted since it was marked
    clear_empty_markers(s);
    if (entry.servings > 0) scale_ingredients(s, entry.servings);
    if (!print_listed_recipe(s, entry.record)) return false;
  }
  return true;
}

bool range_pass(Session& s, int first, int last) {
  for (int r = first; r <= last; ++r) {
    if (stop_before_recipe(s)) return false;
    read_recipe(s, kRecipeSlot, r);
    if (in_use(s) && !print_listed_recipe(s, r)) return false;
  }
  return true;
}

// A record number from lowest to the highest of the file, typed after the
// question; 0 when Ctrl-Q cancelled.
int ask_record_number(Session& s, int row, const char* question, int lowest) {
  const int width = digit_count(s.heads.highest_record);
  for (;;) {
    write_at(s, row, 21, question);
    const FieldResult answer = edit_field(s, row, width);
    if (is_key(answer.key, kCtrlQ)) return 0;
    const int n = typed_record_number(answer.text, lowest, s.heads.highest_record);
    if (n != 0) return n;
    s.con.beep();
  }
}

}  // namespace

void print_index_list(Session& s, int k) {
  s.con.clear_screen();
  if (!s.header.index_on[static_cast<std::size_t>(k)]) {
    index_off_notice(s, order_name(k));
    return;
  }
  s.view = RecipeView::form;
  s.mode_letter = ModeLetter::search;  // the form's title line of a search
  show_form(s);
  s.mode_letter = ModeLetter::print_selection;

  s.ingredient_search = false;
  s.ending_key.clear();
  enter_fields(s, 1, 14);
  if (is_key(s.ending_key, kCtrlQ)) return;
  // The list's own index is walked, whichever fields were filled in.
  Criteria c = criteria_from_form(s.table.lines(kRecipeSlot), s.last_ingredient_line(), s.ingredient_search);
  c.index = k;

  if (!print_options(s)) return;
  if (s.print_job.print_heading) {
    print_file_line(s, k);
    print_criteria_block(s, c);
  }
  do {
    if (!index_pass(s, c)) return;
  } while (next_copy(s, true));
}

void print_marked_list(Session& s) {
  s.con.clear_screen();
  if (s.marked.count == 0) {
    s.con.beep();
    write_at(s, 1, 21, "There are no marked recipes.  Press");
    write_at(s, 3, 21, "any key to continue: ");
    wait_key(s);
    return;
  }
  if (!print_options(s)) return;
  if (s.print_job.print_heading) {
    print_file_line(s, 7);
    printed::empty_lines(s, 1);
    s.print_job.lines_on_page += 3;
  }
  do {
    if (!marked_pass(s)) return;
  } while (next_copy(s, false));
}

void print_range_list(Session& s) {
  s.con.clear_screen();
  write_at(s, 1, 21, "Recipes are numbered from 1 to " + number_text(s.heads.highest_record) + " ", ColourRole::bright);
  set_role(s, ColourRole::normal);
  const int first = ask_record_number(s, 6, "Start printing with recipe # ", 1);
  if (first == 0) return;
  const int last = ask_record_number(s, 8, "End printing with recipe # ", first);
  if (last == 0) return;

  if (!print_options(s)) return;
  if (s.print_job.print_heading) {
    print_file_line(s, 6);
    printed::at(s, 5, "Recipes " + number_text(first) + " " + " to " + number_text(last) + " ");
    printed::end_line(s);
    printed::empty_lines(s, 2);
    s.print_job.lines_on_page += 5;
  }
  do {
    if (!range_pass(s, first, last)) return;
  } while (next_copy(s, false));
}

}  // namespace larder
