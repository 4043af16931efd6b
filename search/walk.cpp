// The walk over an index: each candidate examined, the next one, and the
// not-found choices; and the loop that runs the steps of search and browse.
#include <string>

#include "screen/form.h"
#include "search/flow.h"
#include "search/search.h"
#include "store/indexes.h"
#include "store/recipes.h"

namespace larder {

namespace {

bool in_range(const Session& s, int n) { return n >= 1 && n <= s.heads.highest_record; }

// Rows 21-24 cleared and the two progress lines, in the current colours.
// Drawn again only when something else was drawn since: a walk past
// thousands of candidates does not rewrite them for each.
void show_progress(Session& s) {
  SearchState& w = s.search;
  if (w.progress_drawn && w.progress_grid_writes == s.con.grid_writes() && w.progress_order == w.criteria.index &&
      s.con.cursor_row() == 23 && s.con.cursor_column() == 50 && s.con.cursor_visible() &&
      s.con.foreground() == w.progress_fg && s.con.background() == w.progress_bg)
    return;
  clear_rows_from(s, 21, 3);
  clear_rows(s, 1);
  write_at(s, 22, 21, std::string("Searching in ") + order_name(w.criteria.index) + " order.");
  write_at(s, 23, 21, "Press <Esc> to cancel search.");
  w.progress_drawn = true;
  w.progress_grid_writes = s.con.grid_writes();
  w.progress_order = w.criteria.index;
  w.progress_fg = s.con.foreground();
  w.progress_bg = s.con.background();
}

}  // namespace

Step examine_step(Session& s) {
  show_progress(s);
  if (is_key(s.con.poll_key(), kEscape)) return Step::search_screen;
  if (!in_range(s, s.current_record)) return Step::end_of_walk;

  const Criteria& c = s.search.criteria;
  IndexCursor& cursor = s.search.cursor;
  if (c.index != 0 && c.has_key_criteria()) {
    // The candidates their keys rule out are passed over without drawing,
    // each polled as the steps would poll it: the progress rows stand as
    // the step above left them, and a poll never writes to the cells.
    const IndexCursor::Seek found = cursor.seek(s, c, s.links[kRecipeSlot], [&s](int n) {
      s.current_record = n;
      return is_key(s.con.poll_key(), kEscape);
    });
    s.current_record = cursor.record();
    if (found == IndexCursor::Seek::cancelled) return Step::search_screen;
    if (found == IndexCursor::Seek::end) return Step::end_of_walk;
    if (found == IndexCursor::Seek::past_cut_off) {
      read_recipe(s, kRecipeSlot, s.current_record);
      clear_empty_markers(s);
      return Step::end_of_walk;
    }
  }
  if (cursor.read(s, c, kRecipeSlot) != IndexCursor::Read::recipe) return Step::next_candidate;
  clear_empty_markers(s);
  if (c.index != 0 && !record_matches(s.table.lines(kRecipeSlot), c)) return Step::next_candidate;
  s.resized = false;
  push_history(s);
  return Step::show_found;
}

Step next_candidate_step(Session& s) {
  s.current_record = s.search.cursor.next(s);
  return s.current_record == 0 ? Step::end_of_walk : Step::examine;
}

Step end_of_walk_step(Session& s) { return s.history[1] == 0 ? Step::not_found_retry : Step::not_found_choices; }

Step not_found_retry_step(Session& s) {
  s.con.beep();
  clear_rows_from(s, 21, 3);
  write_at(s, 22, 21, "Recipe not found. Do you wish to");
  write_at(s, 23, 21, "reenter search criteria");
  return wait_yes_no(s) ? Step::search_screen : Step::main_menu;
}

Step not_found_choices_step(Session& s) {
  for (;;) {
    s.con.beep();
    s.con.clear_screen();
    write_at(s, 22, 21, "Recipe not found. CHOICES: (B)ack,");
    write_at(s, 23, 21, "(C)hange search, (M)ain Menu: ");
    const Key key = wait_key(s);
    if (is_key(key, 'C')) return Step::search_screen;
    if (is_key(key, 'M')) return Step::main_menu;
    if (is_key(key, 'B')) {
      s.current_record = s.history[1];
      if (in_range(s, s.current_record)) {
        read_recipe(s, kRecipeSlot, s.current_record);
        if (s.links[kRecipeSlot].status == '1') {
          clear_empty_markers(s);
          s.resized = false;
          return Step::show_found;
        }
      }
      const Step back = go_back(s, Step::not_found_choices);
      if (back != Step::not_found_choices) return back;
    }
  }
}

void search_screen(Session& s) { run_steps(s, Step::search_screen); }

void show_by_number(Session& s, int n) {
  const Step first = show_by_number_step(s, n);
  run_steps(s, first);
}

void run_steps(Session& s, Step step) {
  while (step != Step::main_menu) {
    switch (step) {
      case Step::search_screen: step = search_screen_step(s); break;
      case Step::criteria: step = criteria_step(s); break;
      case Step::examine: step = examine_step(s); break;
      case Step::next_candidate: step = next_candidate_step(s); break;
      case Step::end_of_walk: step = end_of_walk_step(s); break;
      case Step::not_found_retry: step = not_found_retry_step(s); break;
      case Step::not_found_choices: step = not_found_choices_step(s); break;
      case Step::show_found: step = show_found_step(s); break;
      case Step::browse: step = browse_step(s); break;
      case Step::after_edit: step = after_edit_step(s); break;
      case Step::after_delete: step = after_delete_step(s); break;
      case Step::main_menu: break;
    }
  }
}

}  // namespace larder
