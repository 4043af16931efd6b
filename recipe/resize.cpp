/*
 * Changes the shown recipe to another number of servings and can bring it back. Slot 3 keeps the
 * servings and ingredient lines as they were, so remember_originals has to run before resizing or
 * going back. Each resize restores slot 1 from there before scaling: after 4 to 8, going to 6
 * scales from 4 again, not from 8.
 */
#include <string>

#include "platform/numbers.h"
#include "recipe/ingredients.h"
#include "recipe/views.h"
#include "screen/primitives.h"

namespace larder {

namespace {

void copy_servings_and_ingredients(RecipeTable& table, int from, int to) {
  for (int line = 15; line <= 31; ++line) table.at(to, line) = table.at(from, line);
}

// Rows 22 to 24 blank, the cursor left on row 24.
void blank_dialog_rows(Ui& ui) {
  ui.con.move_cursor(22, 1);
  clear_rows(ui, 2);
  write_at(ui, 24, 1, std::string(79, ' '));
}

}  // namespace

void remember_originals(Ui& ui) { copy_servings_and_ingredients(ui.table, 1, 3); }

void restore_originals(Ui& ui) { copy_servings_and_ingredients(ui.table, 3, 1); }

void resize_recipe(Ui& ui) {
  if (ui.view != RecipeView::ingredients) show_ingredient_view(ui);
  float servings = 0;
  for (;;) {
    set_role(ui, ColourRole::normal);
    blank_dialog_rows(ui);
    write_at(ui, 22, 21, "Enter new number of servings: ");
    write_at(ui, 23, 21, "(Enter letter 'O' for original)");
    // The column comes from the end of the row 23 text: 21 plus its 31 characters puts the answer
    // at column 52.
    ui.con.move_cursor(22, ui.con.cursor_column());
    const FieldResult answer = edit_field(ui, 22, 3);
    if (answer.text == "O") {
      restore_originals(ui);
      return;
    }
    servings = static_cast<float>(text_value(answer.text));
    if (servings >= 1) break;
  }
  blank_dialog_rows(ui);
  set_role(ui, ColourRole::alert);
  write_at(ui, 22, 31, "Adjusting quantities");
  ui.con.end_line();
  set_role(ui, ColourRole::normal);
  restore_originals(ui);
  scale_ingredients(ui, servings);
}

void offer_original_servings(Session& session) {
  if (!session.resized) return;
  session.con.move_cursor(21, 1);
  clear_rows(session, 3);
  session.con.move_cursor(23, 21);
  if (!ask_yes_no(session, "Go back to original servings")) return;
  restore_originals(session);
  // Only the table has changed so far; the ingredient view must be drawn again to show it.
  if (session.view == RecipeView::ingredients) show_ingredient_view(session);
}

}  // namespace larder
