#pragma once
// Every menu is drawn from its table: the items, each at its row and
// column in one role, then the prompt; a key chooses the item that has it.
#include <span>
#include <string_view>

#include "screen/ui.h"

namespace larder {

struct MenuItem {
  int row;
  int column;
  std::string_view text;
  char key;    // the key that chooses it; 0 when a typed number does
  int choice;  // what choosing it answers
};

struct MenuPrompt {
  int row;
  int column;
  std::string_view text;
  ColourRole role;
};

// A title line of a menu, centred on its row.
void draw_menu_title(Ui& ui, int row, std::string_view text, ColourRole role = ColourRole::heading);
// The items in the order of the table.
void draw_menu_items(Ui& ui, std::span<const MenuItem> items, ColourRole role = ColourRole::bright);
// Leaves the cursor shown after the prompt.
void show_menu_prompt(Ui& ui, const MenuPrompt& prompt);
// The item the key chooses; null for a key that no item has.
const MenuItem* chosen_item(std::span<const MenuItem> items, const Key& key);

}  // namespace larder
