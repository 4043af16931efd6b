/*
 * Draws menus from tables of items and matches a key against the same tables, so drawing and
 * choosing cannot disagree.
 */
#include "screen/menu.h"

#include "screen/primitives.h"

namespace larder {

void draw_menu_title(Ui& ui, int row, std::string_view text, ColourRole role) {
  set_role(ui, role);
  ui.con.move_cursor(row, 1);
  print_centred(ui, text);
}

void draw_menu_items(Ui& ui, std::span<const MenuItem> items, ColourRole role) {
  set_role(ui, role);
  for (const MenuItem& item : items) write_at(ui, item.row, item.column, item.text);
}

void show_menu_prompt(Ui& ui, const MenuPrompt& prompt) {
  set_role(ui, prompt.role);
  ui.con.move_cursor(prompt.row, prompt.column, true);
  ui.con.write_text(prompt.text);
}

// The first match wins. The result points into the caller's table and is valid only as long as
// that table.
const MenuItem* chosen_item(std::span<const MenuItem> items, const Key& key) {
  for (const MenuItem& item : items)
    if (item.key != 0 && is_key(key, item.key)) return &item;
  return nullptr;
}

}  // namespace larder
