#pragma once
// The spine of a run: start-up, the colour question and opening screen, the
// choice of drive and recipe file, opening it, the main menu and the exit
// screen. Each screen returns what comes next; run() strings them together
// in loops, so nothing here recurses.
// Implemented in start_up.cpp, recipe_choice.cpp, main_menu.cpp, exit_screen.cpp and run.cpp.
#include <optional>
#include <string>

#include "state/session.h"

namespace larder {

enum class RunEnd { quit, restart };

// From start-up to the exit screen. A restart is returned, never entered
// from inside: the caller builds a fresh Session and calls run() again.
RunEnd run(Session& s);

// Resets the screen, asks the colour question and shows the opening screen.
void start_up(Session& s);
void show_opening_screen(Session& s);

// The drive question, the file list and opening, repeated until a recipe
// file is open (true) or the user pressed Escape at the drive question
// (false: the exit screen is due).
bool choose_drive(Session& s);

// Lists the recipe files of the drive and reads a name. Nothing when the
// user cancels, or when the list could not be made (the screen has then
// been cleared after the message).
std::optional<std::string> choose_recipe_file(Session& s);

// Opens the named recipe file and shows its title page. False after the
// open-failure message (the screen is cleared again).
bool open_recipe_file(Session& s, const std::string& name);

// Draws the main menu of the edition and returns the chosen item as the
// full edition numbers it, 1 to 7 (the reduced edition has no 2).
int main_menu(Session& s);
// Runs the function of a main-menu choice 1-6; it returns when the main
// menu is due again.
void dispatch(Session& s, int choice);

// The closing screen; closes all files.
RunEnd exit_screen(Session& s);

// The four lines of the opening screen's publisher block.
inline constexpr const char* publisher_block[4] = {
    "Thimbleberry Kitchen Software",
    "41 Orchard Row",
    "Millbrook Falls, OR 97999",
    "(555) 010-4471",
};

}  // namespace larder
