// The walk over an index: each candidate examined, the next one, and the
// not-found choices; and the loop that runs the steps of search and browse.
#include <string>

#include "screen/form.h"
#include "search/flow.h"
#include "search/search.h"
#include "state/record_matches.h"
#include "store/indexes.h"
#include "store/recipes.h"

namespace larder {

namespace {

bool in_range(const Session& s, int n) { return n >= 1 && n <= s.heads.highest_record; }

}  // namespace

Step examine_step(Session& s) {
  clear_rows_from(s, 21, 3);
  clear_rows(s, 1);
  write_at(s, 22, 21, std::string("Searching in ") + order_name(s.search.walk_order) + " order.");
  write_at(s, 23, 21, "Press <Esc> to cancel search.");
  if (is_key(s.con.poll_key(), kEscape)) return Step::search_screen;
  if (!in_range(s, s.current_record)) return Step::end_of_walk;

  read_recipe(s, kRecipeSlot, s.current_record);
  if (s.links[kRecipeSlot].status == '0') return Step::next_candidate;
  clear_empty_markers(s);
  const int k = s.search.walk_order;
  if (k != 0) {
    if (past_criterion(s.table.at(kRecipeSlot, k), s.table.at(kCriteriaSlot, k))) return Step::end_of_walk;
    if (!record_matches(s)) return Step::next_candidate;
  }
  s.resized = false;
  push_history(s);
  return Step::show_found;
}

Step next_candidate_step(Session& s) {
  if (s.search.walk_order == 0) {
    s.current_record++;
    return in_range(s, s.current_record) ? Step::examine : Step::end_of_walk;
  }
  s.current_record = next_in_walk(s, s.search.walk_order);
  return s.current_record == 0 ? Step::end_of_walk : Step::examine;
}

Step end_of_walk_step(Session& s) {
  return s.history[1] == 0 ? Step::not_found_retry : Step::not_found_choices;
}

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
