#pragma once
// The screen never scrolls. The prompts of a print job go down the screen
// from wherever the cursor is; one that would run past row 24 goes on the
// last rows instead, blanked first.
// Implemented in pagination.cpp.
#include "state/session.h"

namespace larder {

// Makes room for a prompt that uses the rows_below rows under the cursor.
void keep_on_screen(Session& s, int rows_below);

}  // namespace larder
