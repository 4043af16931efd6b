#include "frame/screens.h"
#include "frame/viewers.h"
#include "print/printer_menu.h"
#include "print/printer_setup.h"
#include "screen/menu.h"
#include "screen/primitives.h"
#include "search/index_menu.h"
#include "search/search.h"

namespace larder {

namespace {

// Each item's choice is the full edition's item number, which dispatch()
// runs.
constexpr MenuItem kFullItems[] = {
    {8, 21, "1.  Search/Edit/Delete", '1', 1},
    {9, 21, "2.  Print Recipes", '2', 2},
    {10, 21, "3.  Index", '3', 3},
    {12, 21, "4.  Supplementary Information", '4', 4},
    {13, 21, "5.  Instructions and Product Information", '5', 5},
    {15, 21, "6.  Display/Modify Printer Setup", '6', 6},
    {17, 21, "7.  Exit the Program", '7', 7},
};

// The reduced edition has no printer menu: its items move up by one.
constexpr MenuItem kReducedItems[] = {
    {8, 21, "1.  Search/Edit/Delete", '1', 1},
    {9, 21, "2.  Index", '2', 3},
    {11, 21, "3.  Supplementary Information", '3', 4},
    {12, 21, "4.  Instructions and Product Information", '4', 5},
    {14, 21, "5.  Display/Modify Printer Setup", '5', 6},
    {16, 21, "6.  Exit the Program", '6', 7},
};

struct Menu {
  std::span<const MenuItem> items;
  int frame_height;
  MenuPrompt prompt;
};

Menu menu_of(Edition edition) {
  if (edition == Edition::reduced)
    return {kReducedItems, 13, {21, 25, "Select a number from 1 to 6: ", ColourRole::menu_prompt}};
  return {kFullItems, 14, {21, 25, "Select a number from 1 to 7: ", ColourRole::menu_prompt}};
}

// The mode the chosen item's screens start in.
ModeLetter mode_of(int item) {
  switch (item) {
    case 1: return ModeLetter::search;
    case 2: return ModeLetter::print_selection;
    case 3: return ModeLetter::index;
    default: return ModeLetter::other;
  }
}

}  // namespace

int main_menu(Session& s) {
  const Menu menu = menu_of(s.edition);
  draw_frame(s, 6, 15, menu.frame_height);
  draw_menu_title(s, 2, "Larderwise:  " + s.header.title, ColourRole::bright);
  draw_menu_title(s, 4, "MAIN MENU");
  draw_menu_items(s, menu.items);
  set_role(s, ColourRole::normal);
  for (;;) {
    show_menu_prompt(s, menu.prompt);
    const Key key = wait_key(s);
    set_role(s, ColourRole::normal);
    if (const MenuItem* item = chosen_item(menu.items, key)) {
      s.mode_letter = mode_of(item->choice);
      return item->choice;
    }
    s.con.beep();
  }
}

// The one place where the main menu hands over to the other functions;
// each returns when the main menu is due again.
void dispatch(Session& s, int choice) {
  switch (choice) {
    case 1: search_screen(s); return;
    case 2: printer_menu(s); return;
    case 3: index_menu(s); return;
    case 4: run_viewer(s, ViewerKind::supplementary); return;
    case 5: run_viewer(s, ViewerKind::instructions); return;
    case 6: printer_setup(s); return;
    default: return;  // 7 is the exit screen, which run() shows
  }
}

}  // namespace larder
