#pragma once
// Main-menu item 3: the INDEX MENU, and the pages that list the whole
// recipe file in one index's order, twenty recipes a screen.
#include <string>

#include "state/session.h"

namespace larder {

// Runs the menu and its pages; returns when the main menu is due (Esc on
// the menu, or the end of the browse that (S)elect leads to).
void index_menu(Session& s);

// The 74-character listing of the recipe in slot 1, whose lines are as
// clear_empty_markers leaves them.
std::string index_line(Ui& ui);

}  // namespace larder
