#include "frame/screens.h"
#include "frame/viewers.h"
#include "print/printer_menu.h"
#include "print/printer_setup.h"
#include "screen/primitives.h"
#include "search/index_menu.h"
#include "search/search.h"

namespace larder {

namespace {

struct MenuItem {
  int row;
  const char* text;
  int action;  // the full edition's item number, which dispatch() runs
};

constexpr MenuItem kFullItems[] = {
    {8, "1.  Search/Edit/Delete", 1},
    {9, "2.  Print Recipes", 2},
    {10, "3.  Index", 3},
    {12, "4.  Supplementary Information", 4},
    {13, "5.  Instructions and Product Information", 5},
    {15, "6.  Display/Modify Printer Setup", 6},
    {17, "7.  Exit the Program", 7},
};

// The reduced edition has no printer menu: its items move up by one.
constexpr MenuItem kReducedItems[] = {
    {8, "1.  Search/Edit/Delete", 1},
    {9, "2.  Index", 3},
    {11, "3.  Supplementary Information", 4},
    {12, "4.  Instructions and Product Information", 5},
    {14, "5.  Display/Modify Printer Setup", 6},
    {16, "6.  Exit the Program", 7},
};

struct Menu {
  const MenuItem* items;
  int count;
  int frame_height;
  const char* prompt;
};

Menu menu_of(Edition edition) {
  if (edition == Edition::reduced)
    return {kReducedItems, 6, 13, "Select a number from 1 to 6: "};
  return {kFullItems, 7, 14, "Select a number from 1 to 7: "};
}

// The mode the chosen item's screens start in.
ModeLetter mode_of(int item) {
  switch (item) {
    case 1:
      return ModeLetter::search;
    case 2:
      return ModeLetter::print_selection;
    case 3:
      return ModeLetter::index;
    default:
      return ModeLetter::other;
  }
}

}  // namespace

int main_menu(Session& s) {
  const Menu menu = menu_of(s.edition);
  draw_frame(s, 6, 15, menu.frame_height);
  set_role(s, ColourRole::bright);
  s.con.move_cursor(2, 1);
  print_centred(s, "Larderwise:  " + s.header.title);
  set_role(s, ColourRole::heading);
  s.con.move_cursor(4, 1);
  print_centred(s, "MAIN MENU");
  set_role(s, ColourRole::bright);
  for (int i = 0; i < menu.count; ++i) write_at(s, menu.items[i].row, 21, menu.items[i].text);
  set_role(s, ColourRole::normal);
  for (;;) {
    set_role(s, ColourRole::menu_prompt);
    s.con.move_cursor(21, 25, true);
    s.con.write_text(menu.prompt);
    const Key key = wait_key(s);
    set_role(s, ColourRole::normal);
    if (key.size() == 1 && key[0] >= '1' && key[0] < '1' + menu.count) {
      const MenuItem& item = menu.items[key[0] - '1'];
      s.mode_letter = mode_of(item.action);
      return item.action;
    }
    s.con.beep();
  }
}

// The one place where the main menu hands over to the other functions;
// each returns when the main menu is due again.
void dispatch(Session& s, int choice) {
  switch (choice) {
    case 1:
      search_screen(s);
      return;
    case 2:
      printer_menu(s);
      return;
    case 3:
      index_menu(s);
      return;
    case 4:
      run_viewer(s, ViewerKind::supplementary);
      return;
    case 5:
      run_viewer(s, ViewerKind::instructions);
      return;
    case 6:
      printer_setup(s);
      return;
    default:
      return;  // 7 is the exit screen, which run() shows
  }
}

}  // namespace larder
