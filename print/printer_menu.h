#pragma once
// Main-menu item 2 of the full edition: the PRINTER MENU, which prints
// lists of recipes (by index with selection criteria, the marked recipes,
// or a range of record numbers), unmarks all recipes and leads to the
// printer setup.
#include "state/session.h"

namespace larder {

// Runs the menu and its print jobs; returns when the main menu is due (Esc
// on the menu, an empty recipe file, or a failure that was not the
// printer's, after the disk-missing recovery). Printer errors during a job
// are reported here and the menu comes back.
void printer_menu(Session& s);

}  // namespace larder
