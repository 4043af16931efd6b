#include "frame/screens.h"
#include "screen/primitives.h"
#include "search/search.h"

namespace larder {

namespace {

struct MenuItem {
  int row;
  const char* text;
};

constexpr MenuItem kItems[] = {
    {8, "1.  Search/Edit/Delete"},
    {9, "2.  Print Recipes"},
    {10, "3.  Index"},
    {12, "4.  Supplementary Information"},
    {13, "5.  Instructions and Product Information"},
    {15, "6.  Display/Modify Printer Setup"},
    {17, "7.  Exit the Program"},
};

constexpr const char* kModeLetters = "SPIXXXX";

}  // namespace

int main_menu(Session& s) {
  draw_frame(s, 6, 15, 14);
  set_role(s, ColourRole::bright);
  s.con.move_cursor(2, 1);
  print_centred(s, "Larderwise:  " + s.header.title);
  set_role(s, ColourRole::heading);
  s.con.move_cursor(4, 1);
  print_centred(s, "MAIN MENU");
  set_role(s, ColourRole::bright);
  for (const MenuItem& item : kItems) write_at(s, item.row, 21, item.text);
  set_role(s, ColourRole::normal);
  for (;;) {
    set_role(s, ColourRole::menu_prompt);
    s.con.move_cursor(21, 25, true);
    s.con.write_text("Select a number from 1 to 7: ");
    const Key key = wait_key(s);
    set_role(s, ColourRole::normal);
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '7') {
      const int choice = key[0] - '0';
      s.mode_letter = kModeLetters[choice - 1];
      return choice;
    }
    s.con.beep();
  }
}

// The one place where the main menu hands over to the other functions;
// each returns when the main menu is due again. Items whose screens are not
// built yet (2 the printer menu, 3 the index menu, 4 and 5 the viewers,
// 6 printer setup) come straight back.
void dispatch(Session& s, int choice) {
  switch (choice) {
    case 1:
      search_screen(s);
      return;
    default:
      return;
  }
}

}  // namespace larder
