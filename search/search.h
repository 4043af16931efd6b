#pragma once
// Main-menu item 1: the search screen, the walk over an index, and the
// browse of the recipes found, until the user asks for the main menu.
// Implemented in walk.cpp; the steps are search/flow.h.
#include "state/session.h"

namespace larder {

// Runs from the search screen; returns when the main menu is due.
void search_screen(Session& s);
// Shows recipe n (1 to the highest record number) as found by number and
// browses from there; returns when the main menu is due. The index menu's
// Select empties the history first.
void show_by_number(Session& s, int n);

}  // namespace larder
