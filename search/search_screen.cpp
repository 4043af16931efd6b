// The search screen: a recipe number, or the criteria typed on the form,
// and the start of the walk they choose.
#include <string>

#include "platform/numbers.h"
#include "screen/form.h"
#include "screen/line_editors.h"
#include "screen/notices.h"
#include "search/flow.h"
#include "store/recipes.h"
#include "store/set_lock.h"

namespace larder {

// Asks again, with a beep, until the answer is Escape or Ctrl-Q, an empty line or a usable number.
// The slot and the history are emptied once, before the loop.
Step search_screen_step(Session& s) {
  s.mode_letter = ModeLetter::search;
  s.con.clear_screen();
  reread_if_read_only(s);
  if (s.heads.recipe_count == 0) {
    no_recipes_notice(s);
    return Step::main_menu;
  }
  s.view = RecipeView::form;
  // criteria_step takes its criteria from these same lines, so text left by the last recipe shown
  // would count as typed.
  for (int line = 1; line <= s.last_line(); ++line) s.table.at(kRecipeSlot, line).clear();
  // end_of_walk_step reads history[1] == 0 as "this search found nothing", so entries of an
  // earlier search must go.
  s.history.fill(0);
  for (;;) {
    show_form(s);
    set_role(s, ColourRole::normal);
    clear_rows_from(s, 20, 4);
    write_at(s, 21, 10,
             "Recipes are numbered from 1 to " + inline_number(s.heads.highest_record) + ".  Type recipe number,");
    write_at(s, 22, 10, "press <Return> to search by index criteria,");
    write_at(s, 23, 10, "or <Esc> for Menu: ");
    const int start = s.con.cursor_column();
    FieldResult answer = edit_field(s, 23, digit_count(s.heads.highest_record));
    write_at(s, 23, start, answer.text);
    // Ctrl-Q cancels here as everywhere: nothing to cancel but the search.
    if (is_key(answer.key, kEscape) || is_key(answer.key, kCtrlQ)) return Step::main_menu;
    if (answer.text.empty()) {
      clear_rows_from(s, 21, 3);
      return Step::criteria;
    }
    // Zero means the answer was refused; it cannot be a recipe, since numbers start at 1.
    const int n = typed_record_number(answer.text, 1, s.heads.highest_record);
    if (n != 0) return show_by_number_step(s, n);
    s.con.beep();
  }
}

// A deleted record returns before the history and the search are touched, though current_record is
// already n by then.
Step show_by_number_step(Session& s, int n) {
  s.current_record = n;
  read_recipe(s, kRecipeSlot, n);
  if (s.links[kRecipeSlot].status == '0') return Step::not_found_retry;
  clear_empty_markers(s);
  s.resized = false;
  push_history(s);
  s.search.criteria = Criteria();
  // Going on from here follows record numbers: from recipe 12 the cursor moves to 13, or to 0 if
  // the file ends at 12.
  s.search.cursor = IndexCursor::in_record_order(n);
  s.ingredient_search = false;
  return Step::show_found;
}

Step criteria_step(Session& s) {
  show_entry_hint(s);
  s.ending_key.clear();
  enter_fields(s, 1, 14);
  if (is_key(s.ending_key, kCtrlQ)) return Step::search_screen;
  if (!s.full_layout()) {
    s.ingredient_search = false;
  } else {
    clear_rows_from(s, 23, 1);
    s.con.move_cursor(23, 21);
    s.ingredient_search = ask_yes_no(s, "Search by additional ingredients");
    if (s.ingredient_search) {
      s.view = RecipeView::ingredients;
      show_ingredient_screen(s);
      show_entry_hint(s);
      s.ending_key.clear();
      enter_fields(s, 15, 31);
      if (is_key(s.ending_key, kCtrlQ)) return Step::search_screen;
    }
  }
  // Slot 1 is free for the candidates from here on.
  Criteria& c = s.search.criteria;
  c = criteria_from_form(s.table.lines(kRecipeSlot), s.last_ingredient_line(), s.ingredient_search);
  // Must come after the assignment above, which resets index to 0, and before start, which reads
  // both the index and its cut-off from c.
  c.index = search_index(c, s.header.index_on);
  s.current_record = s.search.cursor.start(s, c);
  if (s.current_record == 0) return Step::not_found_retry;
  return Step::examine;
}

}  // namespace larder
