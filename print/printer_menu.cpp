// The printer menu: its items, unmarking, and the printer-fault handler
// around the menu and its jobs.
#include "print/printer_menu.h"

#include "platform/errors.h"
#include "print/print_jobs.h"
#include "print/print_lists.h"
#include "print/printer_setup.h"
#include "screen/menu.h"
#include "screen/notices.h"
#include "screen/primitives.h"
#include "store/set_lock.h"

namespace larder {

namespace {

constexpr MenuItem kItems[] = {
    {3, 21, "1.  Print Recipes Alphabetized by Name", '1', 1}, {5, 21, "2.  Print Recipes by Key Ingredient", '2', 2},
    {7, 21, "3.  Print Recipes by Key Word", '3', 3},          {9, 21, "4.  Print Recipes by Cuisine", '4', 4},
    {11, 21, "5.  Print Recipes by Source", '5', 5},           {13, 21, "6.  Print Marked Recipes", '6', 6},
    {15, 21, "7.  Print Recipes in Order of Entry", '7', 7},   {17, 21, "8.  Clear Marked Recipes", '8', 8},
    {19, 21, "9.  Display/Modify Printer Parameters", '9', 9},
};

constexpr MenuPrompt kPrompt{22, 21, "Select a number between 1 and 9: ", ColourRole::menu_prompt};

// Draws the menu and reads a choice: 1-9, or 0 for Esc.
int menu_choice(Session& s) {
  draw_frame(s, 2, 16, 19);
  s.print_job.print_heading = false;
  draw_menu_title(s, 1, "PRINTER MENU        <Esc> to Main Menu");
  // A selection typed on the form starts blank.
  for (int line = 1; line <= s.last_line(); ++line) s.table.at(kRecipeSlot, line).clear();
  draw_menu_items(s, kItems);
  for (;;) {
    show_menu_prompt(s, kPrompt);
    const Key key = wait_key(s);
    if (is_key(key, kEscape)) return 0;
    // Other keys are ignored without a sound.
    if (const MenuItem* item = chosen_item(kItems, key)) {
      set_role(s, ColourRole::normal);
      return item->choice;
    }
  }
}

void unmark_all(Session& s) {
  s.marked.count = 0;
  s.con.clear_screen();
  write_at(s, 1, 21, "Recipes are no longer marked.  Press any");
  write_at(s, 3, 21, "key to continue: ");
  wait_key(s);
}

// One showing of the menu and the item chosen; false when the main menu is
// due.
bool menu_round(Session& s) {
  reread_if_read_only(s);
  if (s.heads.recipe_count == 0) {
    no_recipes_notice(s);
    return false;
  }
  s.mode_letter = ModeLetter::print_selection;
  const int item = menu_choice(s);
  PrinterJob job(s.printer);
  switch (item) {
    case 0: set_role(s, ColourRole::normal); return false;
    case 6: print_marked_list(s); break;
    case 7: print_range_list(s); break;
    case 8: unmark_all(s); break;
    case 9: printer_setup(s); break;
    default: print_index_list(s, item); break;
  }
  job.finish();
  return true;
}

}  // namespace

void printer_menu(Session& s) {
  for (;;) {
    try {
      if (!menu_round(s)) return;
    } catch (const DeviceError& e) {
      // The job in progress is lost either way.
      if (!printer_fault(s, e)) return;
    }
  }
}

}  // namespace larder
