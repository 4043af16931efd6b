// The entry rules of recipe lines 1-31, one kind of line at a time.
#include <string>

#include "platform/numbers.h"
#include "screen/form.h"

namespace larder {

namespace {

// field_position also sets the cursor column from which edit_field takes the start of the field.
// The entry loops test ui.ending_key for Escape and Ctrl-Q once enter_field returns.
FieldResult edit_at_field(Ui& ui, int f) {
  const int width = field_position(ui, f);
  FieldResult r = edit_field(ui, field_table()[static_cast<std::size_t>(f)].row, width);
  ui.ending_key = r.key;
  return r;
}

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// The index keys are built from the first two characters.
bool keeps_letter_rule(const std::string& text) {
  // Needs a non-empty text; enter_key_field deals with an empty one first. "B", "BA" and "B "
  // pass, "B1" does not.
  if (!is_capital(text[0])) return false;
  return text.size() == 1 || is_capital(text[1]) || text[1] == ' ';
}

void show_key_field_help(Ui& ui, int f) {
  if (amend_entry(ui)) {
    set_role(ui, ColourRole::heading);
    ui.con.move_cursor(18, 1);
    print_centred(ui, "Entry required");
    set_role(ui, ColourRole::bright);
  } else if (f == 1 || f == 2 || f == 5) {
    ui.con.move_cursor(20, 1);
    print_centred(ui, "At least one entry in fields 1-5 greatly increases the search speed.");
  }
  if (f == 3) {
    ui.con.move_cursor(21, 1);
    print_centred(ui, "Preparation Method:  e.g., Baked, Broiled, Fried, Poached,");
    // print_centred has just left its column in ui.centre_column, so this second line starts under
    // the first.
    write_at(ui, 22, ui.centre_column, "Sauteed, Uncooked");
  } else if (f == 4) {
    write_at(ui, 20, 15, "E.G., French, Italian, American, Mexican, Vegetarian,");
    write_at(ui, 21, 15, "Contemporary, Nouvelle, Creole");
  }
}

void enter_key_field(Ui& ui, int f) {
  const bool amend = amend_entry(ui);
  std::string text;
  for (;;) {
    show_key_field_help(ui, f);
    FieldResult r = edit_at_field(ui, f);
    text = r.text;
    // In an amend Ctrl-Q leaves before either rule is tested, so an empty or refused entry cannot
    // hold up a cancel.
    if (amend && is_key(r.key, kCtrlQ)) break;
    if (text.empty()) {
      if (amend) continue;
      break;
    }
    if (keeps_letter_rule(text)) break;
  }
  ui.table.at(kRecipeSlot, f) = text;
  // The 14 line glyphs are as long as "Entry required" and centre on the same columns, 34 to 47,
  // so they cover it. The caller's role is then put back.
  const ColourRole role = ui.role;
  set_role(ui, ColourRole::normal);
  ui.con.move_cursor(18, 1);
  print_centred(ui, repeat(glyph::horizontal, 14));
  set_role(ui, role);
  clear_rows_from(ui, 20, 4);
}

void enter_food_group(Ui& ui) {
  write_at(ui, 20, 15, "Meat, Poultry, Fish, Seafood, Vegetable, Pasta,");
  write_at(ui, 21, 15, "Grain, Legume, Fruit, Dairy, Egg, Etc.");
  ui.table.at(kRecipeSlot, 6) = edit_at_field(ui, 6).text;
  clear_rows_from(ui, 20, 2);
}

void enter_time(Ui& ui) {
  write_at(ui, 20, 23, "Hours and minutes in the form HH:MM");
  ui.table.at(kRecipeSlot, 11) = edit_at_field(ui, 11).text;
  clear_rows_from(ui, 20, 1);
}

void enter_comment(Ui& ui, int f) {
  const bool amend = amend_entry(ui);
  write_at(ui, 20, 11, "Fields 13 and 14 work together.  ");
  ui.con.write_text(amend ? "Multiple entries accepted." : "Put one search selection");
  if (!amend) write_at(ui, 21, 11, "in Field 13 and a second in Field 14.");
  ui.table.at(kRecipeSlot, f) = edit_at_field(ui, f).text;
  clear_rows_from(ui, 20, 3);
}

void enter_serves(Ui& ui) {
  if (!amend_entry(ui)) return;
  for (;;) {
    ui.con.move_cursor(1, 63, true);
    FieldResult r = edit_field(ui, 1, 3);
    ui.ending_key = r.key;
    if (is_key(r.key, kCtrlQ)) return;
    if (text_value(r.text) < 1) continue;
    ui.table.at(kRecipeSlot, 15) = r.text;
    return;
  }
}

// No quantity at all is accepted. "1-2" is refused, since check_quantity_text wants a fraction
// with a dash.
bool quantity_refused(const std::string& q) { return !q.empty() && (text_value(q) < 1 || !check_quantity_text(q)); }

void enter_ingredient(Ui& ui, int line) {
  const bool amend = amend_entry(ui);
  const int row = line - first_line_of(ui.view) + 3;
  std::string quantity;
  if (amend) {
    for (;;) {
      ui.con.move_cursor(row, 24, true);
      FieldResult r = edit_field(ui, row, 6);
      ui.ending_key = r.key;
      if (is_key(r.key, kCtrlQ)) return;
      if (quantity_refused(r.text)) continue;
      quantity = r.text;
      break;
    }
    ui.table.at(kRecipeSlot, line) = quantity;
    write_at(ui, row, 24, repeat(' ', 6));
    // Right-aligned to column 29: "1/2" starts at 27, and the blank after it leaves the cursor at
    // 31, where the next edit_field begins.
    write_at(ui, row, 30 - static_cast<int>(quantity.size()), quantity + " ");
  } else {
    ui.con.move_cursor(row, 31, true);
  }
  FieldResult r = edit_field(ui, row, 28);
  ui.ending_key = r.key;
  if (r.text.empty()) {
    ui.table.at(kRecipeSlot, line).clear();
    write_at(ui, row, 24, repeat(' ', 6));
    return;
  }
  // The blank stays even without a quantity: " FLOUR" tells show_ingredient_line that there is
  // none, and the text still lands in column 31.
  ui.table.at(kRecipeSlot, line) = (amend ? quantity : std::string()) + " " + r.text;
}

}  // namespace

void enter_field(Ui& ui, int f) {
  if (f >= 1 && f <= 5) {
    enter_key_field(ui, f);
  } else if (f == 6) {
    enter_food_group(ui);
  } else if (f >= 7 && f <= 10) {
    enter_choice_field(ui, f);
  } else if (f == 11) {
    enter_time(ui);
  } else if (f == 12) {
    ui.table.at(kRecipeSlot, 12) = edit_at_field(ui, 12).text;
  } else if (f == 13 || f == 14) {
    enter_comment(ui, f);
  } else if (f == 15) {
    enter_serves(ui);
  } else if (f >= 16 && f <= 31) {
    enter_ingredient(ui, f);
  }
}

}  // namespace larder
