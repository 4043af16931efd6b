#pragma once
// The steps of search and browse. Each step returns the next one, so the
// user can go round searches and recipes for ever without the stack
// growing.
// Implemented in search_screen.cpp, walk.cpp and browse.cpp.
#include "state/session.h"

namespace larder {

enum class Step {
  search_screen,
  criteria,
  examine,
  next_candidate,
  end_of_walk,
  not_found_retry,
  not_found_choices,
  show_found,
  browse,
  after_edit,
  after_delete,
  main_menu,
};

void run_steps(Session& s, Step first);

// Individual steps, shared by the walk (walk.cpp) and the browse
// (browse.cpp).
Step search_screen_step(Session& s);
Step criteria_step(Session& s);
Step examine_step(Session& s);
Step next_candidate_step(Session& s);
Step end_of_walk_step(Session& s);
Step not_found_retry_step(Session& s);
Step not_found_choices_step(Session& s);
Step show_by_number_step(Session& s, int n);
Step show_found_step(Session& s);
Step browse_step(Session& s);
Step after_edit_step(Session& s);
Step after_delete_step(Session& s);

void push_history(Session& s);
// Back: shows the nearest older recipe still in use, or returns to the line
// Back was chosen from.
Step go_back(Session& s, Step return_line);
// Reads the current record again and shows it without touching the history.
Step reshow_current(Session& s);

}  // namespace larder
