// The browse command line of a found recipe and what it leads to: views,
// history, marks, deletion and editing.
#include <array>
#include <string>

#include "platform/numbers.h"
#include "platform/errors.h"
#include "print/print_jobs.h"
#include "print/print_recipe.h"
#include "kitchen/quantity.h"
#include "recipe/views.h"
#include "screen/form.h"
#include "screen/notices.h"
#include "screen/line_editors.h"
#include "search/flow.h"
#include "search/search.h"
#include "state/read_only.h"
#include "store/indexes.h"
#include "store/recipes.h"
#include "store/set_lock.h"

namespace larder {

namespace {

void blank_row_24(Ui& ui) { write_at(ui, 24, 1, std::string(79, ' ')); }

bool has_printer(const Session& s) { return s.header.printer == 'Y'; }
bool reduced(const Session& s) { return s.edition == Edition::reduced; }

void show_current_view(Session& s) {
  switch (s.view) {
    case RecipeView::instructions: show_instruction_view(s, s.instruction_count); break;
    case RecipeView::ingredients: show_ingredient_view(s); break;
    case RecipeView::form: show_form_view(s); break;
  }
}

// A printer fault is the printer's: it is said so, and the recipe comes
// back at its command line. Any other failure is the main loop's.

bool record_in_use(Session& s, int n) { return record_links(s, n).status == '1'; }

enum class Reread { none, again, lost };

// A save starts from what is on the disk: when the files were replaced
// under us they are read again, and the recipe's links and stored keys
// with them (the whole recipe for a deletion, old_keys null), so nothing
// read before goes back out.
Reread reread_if_replaced(Session& s, std::array<std::string, 6>* old_keys) {
  if (!files_replaced(s)) return Reread::none;
  read_set_again(s);
  const int n = s.current_record;
  if (s.read_only) {
    changed_elsewhere_notice(s, 22, 21, kChangedNowReadOnly);
    return Reread::lost;
  }
  if (!s.in_file(n) || !record_in_use(s, n)) {
    changed_elsewhere_notice(s, 22, 21, kChangedRecipeGone);
    return Reread::lost;
  }
  if (old_keys) {
    // The edit stays; its keys before are the stored ones, for the relink.
    read_links(s, kRecipeSlot, n);
    const RecipeLines stored = record_lines(s, n);
    for (std::size_t line = 1; line <= 5; ++line)
      (*old_keys)[line] = !stored[line].empty() && stored[line][0] == kEmptyMarker ? std::string() : stored[line];
  } else {
    read_recipe(s, kRecipeSlot, n);
    clear_empty_markers(s);
  }
  // Forward goes on from where the recipe stands in the files as they are.
  s.search.cursor.stand_at(n, s.links[kRecipeSlot]);
  changed_elsewhere_notice(s, 22, 21, kChangedReadAgain);
  return Reread::again;
}

void print_recipe(Session& s) {
  s.mode_letter = ModeLetter::print_from_browse;
  try {
    print_from_browse(s);
  } catch (const DeviceError& e) {
    if (!is_printer_error(e)) throw;
    printer_off_notice(s);
    show_current_view(s);
  }
  s.mode_letter = ModeLetter::search;
}

void mark_recipe(Session& s) {
  const float servings = s.resized ? static_cast<float>(text_value(s.table.at(kRecipeSlot, 15))) : 0.0f;
  MarkedList& m = s.marked;
  if (m.count >= 50) {
    clear_rows_from(s, 22, 3);
    write_at(s, 22, 21, "No more recipes may be marked. Press");
    write_at(s, 23, 21, "any key to continue: ");
    wait_key(s);
    return;
  }
  m.count++;
  m.entries[static_cast<std::size_t>(m.count)] = {s.current_record, servings};
  write_at(s, 10, 70, "MARKED", ColourRole::tag);
  set_role(s, ColourRole::normal);
}

bool confirm_delete(Session& s) {
  clear_rows_from(s, 21, 3);
  blank_row_24(s);
  clear_rows_from(s, 22, 1);
  write_at(s, 22, 21, "Type 'D' to Delete the recipe,");
  write_at(s, 23, 21, "any other character to keep it: ");
  if (!is_key(wait_key(s), 'D')) return false;
  // Shown the notice, the user may ask again on the file as it is now.
  if (reread_if_replaced(s, nullptr) != Reread::none) return false;
  clear_rows_from(s, 22, 2);
  write_at(s, 22, 15, "Recipe deleted.  ", ColourRole::alert);
  show_updating_indexes(s);
  {
    const SaveLock saving(s);
    delete_recipe(s, s.current_record);
  }
  s.con.clear_screen();
  return true;
}

// Stored key fields compare at their full width, so padding never counts
// as a change.
std::string padded(std::string text, int line) {
  text.resize(static_cast<std::size_t>(line_width(line)), ' ');
  return text;
}

void save_edit(Session& s, const std::array<std::string, 6>& old_keys) {
  const SaveLock saving(s);
  // A resized recipe can hold lines longer than they are stored; fit them
  // rather than let the record cut a quantity short.
  for (int line = 16; line <= s.last_ingredient_line(); ++line)
    s.table.at(kRecipeSlot, line) = fit_ingredient_line(s.table.at(kRecipeSlot, line));
  std::string& serves = s.table.at(kRecipeSlot, 15);
  if (serves.size() > 3 && serves[0] == ' ') serves.erase(0, 1);
  bool keys_changed = false;
  for (int line = 1; line <= 5; ++line) {
    s.table.at(kRecipeSlot, line) = padded(s.table.at(kRecipeSlot, line), line);
    if (s.table.at(kRecipeSlot, line) != padded(old_keys[static_cast<std::size_t>(line)], line)) keys_changed = true;
  }
  if (!keys_changed) {
    rewrite_recipe(s, s.current_record);
  } else {
    clear_rows_from(s, 22, 2);
    s.con.move_cursor(23, 21);
    show_updating_indexes(s);
    // Forward goes on from where the recipe stood in the walk before the
    // save: the cursor keeps its place whatever the new links are.
    std::array<std::string, 6> keys_before;
    for (int line = 1; line <= kLastKeyLine; ++line)
      keys_before[static_cast<std::size_t>(line)] = padded(old_keys[static_cast<std::size_t>(line)], line);
    relink_recipe(s, s.current_record, keys_before);
  }
  open_recipe_files(s);
  trim_trailing_blanks(s, 1);
}

bool showing_instructions(const Session& s) { return s.view == RecipeView::instructions; }

// True when the edit was saved, false when it was cancelled.
bool edit_and_save(Session& s) {
  offer_original_servings(s);
  clear_rows_from(s, 22, 2);
  std::array<std::string, 6> old_keys;
  for (int line = 1; line <= 5; ++line) old_keys[static_cast<std::size_t>(line)] = s.table.at(kRecipeSlot, line);
  s.mode_letter = ModeLetter::amend;

  bool cancelled = false;
  auto change_lines = [&] {
    s.ending_key.clear();
    change_fields(s);
    cancelled = is_key(s.ending_key, kCtrlQ);
  };
  auto change_instructions = [&] {
    const InstructionEdit e = edit_instructions(s, s.instruction_count);
    s.instruction_count = e.count;
    cancelled = e.cancelled;
  };

  // Round again when the file changed under the edit: the recipe stays on
  // the screen as edited, to be saved over what is on the disk now.
  for (;;) {
    if (showing_instructions(s))
      change_instructions();
    else
      change_lines();

    while (!cancelled && s.full_layout()) {
      clear_rows_from(s, 22, 2);
      const char* choices = s.view == RecipeView::form          ? "(L)ist Ingredients, (I)nstructions,"
                            : s.view == RecipeView::ingredients ? "Inde(X), (I)nstructions,"
                                                                : "Inde(X), (L)ist of Ingredients,";
      write_at(s, 22, 21, choices);
      write_at(s, 23, 21, "(N)o more changes, <CTRL>(Q)ancel: ");
      const Key key = wait_key(s);
      if (is_key(key, 'L')) {
        show_ingredient_view(s);
        s.mode_letter = ModeLetter::amend;
        change_lines();
      } else if (is_key(key, 'I')) {
        show_instruction_view(s, s.instruction_count);
        s.mode_letter = ModeLetter::amend;
        change_instructions();
      } else if (is_key(key, 'X')) {
        show_form_view(s);
        s.mode_letter = ModeLetter::amend;
        change_lines();
      } else if (is_key(key, kCtrlQ)) {
        cancelled = true;
      } else if (is_key(key, 'N')) {
        break;
      } else {
        s.con.beep();
      }
    }
    if (cancelled) {
      s.mode_letter = ModeLetter::search;
      return false;
    }
    const Reread reread = reread_if_replaced(s, &old_keys);
    if (reread == Reread::none) break;
    if (reread == Reread::lost) {
      s.mode_letter = ModeLetter::search;
      return false;
    }
  }
  save_edit(s, old_keys);
  s.mode_letter = ModeLetter::search;
  show_form_view(s);
  return true;
}

bool edit_recipe(Session& s) { return edit_and_save(s); }

}  // namespace

void push_history(Session& s) {
  for (int i = 20; i > 1; --i) s.history[static_cast<std::size_t>(i)] = s.history[static_cast<std::size_t>(i - 1)];
  s.history[1] = s.current_record;
}

Step reshow_current(Session& s) {
  read_recipe(s, kRecipeSlot, s.current_record);
  clear_empty_markers(s);
  s.resized = false;
  return Step::show_found;
}

Step go_back(Session& s, Step return_line) {
  int found = 0;
  for (int p = 2; p <= 20 && s.history[static_cast<std::size_t>(p)] != 0 && found == 0; ++p) {
    const int n = s.history[static_cast<std::size_t>(p)];
    if (n <= s.heads.highest_record && record_in_use(s, n)) found = p;
  }
  if (found == 0) return return_line;
  const int drop = found - 1;
  for (int i = 1; i <= 20; ++i) {
    const int from = i + drop;
    s.history[static_cast<std::size_t>(i)] = from <= 20 ? s.history[static_cast<std::size_t>(from)] : 0;
  }
  s.current_record = s.history[1];
  return reshow_current(s);
}

Step show_found_step(Session& s) {
  // Forward goes on from the recipe shown, Back's included.
  s.search.cursor.stand_at(s.current_record, s.links[kRecipeSlot]);
  show_form_view(s);
  trim_trailing_blanks(s, 1);
  if (s.full_layout()) {
    load_instructions(s, s.current_record);
    remember_originals(s);
    s.instruction_count = last_instruction_line(s);
  }
  return Step::browse;
}

Step browse_step(Session& s) {
  for (;;) {
    set_role(s, ColourRole::normal);
    clear_rows_from(s, 22, 2);
    write_at(s, 22, 10, "(E)dit, (D)elete, (P)rint, (B)ack, (F)orward, Inde(x),");
    write_at(s, 23, 10,
             reduced(s) ? "(L)ist Ingredients, (I)nstructions, (R)esize"
                        : "(L)ist Ingredients, (I)nstructions, (R)esize, Mar(K),");
    write_at(s, 24, 10, "(C)hange Search, (M)ain Menu: ");
    const Key key = wait_key(s);
    clear_rows_from(s, 22, 2);
    blank_row_24(s);

    const char c = key_char(key);
    const bool full = s.full_layout();
    if ((c == 'E' || c == 'D') && refused_read_only(s, 22, 10)) continue;
    if (c == 'E') return edit_recipe(s) ? Step::after_edit : reshow_current(s);
    if (c == 'D') {
      if (confirm_delete(s)) return Step::after_delete;
      continue;
    }
    if (c == 'F') return Step::next_candidate;
    if (c == 'K' && !reduced(s)) {
      mark_recipe(s);
      continue;
    }
    if (c == 'M') return Step::main_menu;
    if (c == 'B') {
      const Step back = go_back(s, Step::browse);
      if (back != Step::browse) return back;
      continue;
    }
    if (c == 'C') return Step::search_screen;
    if (full && c == 'I') {
      show_instruction_view(s, s.instruction_count);
    } else if (full && c == 'X') {
      show_form_view(s);
    } else if (full && c == 'L') {
      show_ingredient_view(s);
    } else if (full && c == 'R') {
      s.resized = true;
      resize_recipe(s);
      show_ingredient_view(s);
    } else if (!has_printer(s)) {
      // Without a printer every other key just brings the line back.
    } else if (c == 'P') {
      print_recipe(s);
    } else {
      s.con.beep();
    }
  }
}

Step after_edit_step(Session& s) {
  for (;;) {
    clear_rows_from(s, 22, 2);
    write_at(s, 22, 18,
             reduced(s) ? "Choices: (P)rint, (B)ack, (F)orward," : "Choices: (P)rint, Mar(K), (B)ack, (F)orward,");
    write_at(s, 23, 18, "(C)hange Search, (M)ain Menu: ");
    const Key key = wait_key(s);
    clear_rows_from(s, 22, 2);
    const char c = key_char(key);
    if (c == 'M') return Step::main_menu;
    if (c == 'C') return Step::search_screen;
    if (c == 'K' && !reduced(s)) {
      mark_recipe(s);
    } else if (c == 'F') {
      return Step::next_candidate;
    } else if (c == 'B') {
      const Step back = go_back(s, Step::after_edit);
      if (back != Step::after_edit) return back;
    } else if (c == 'P' && has_printer(s)) {
      print_recipe(s);
    }
  }
}

Step after_delete_step(Session& s) {
  for (;;) {
    write_at(s, 22, 18, "Choices: (B)ack, (F)orward, (C)hange Search,");
    write_at(s, 23, 18, "(M)ain Menu: ");
    const Key key = wait_key(s);
    const char c = key_char(key);
    if (c == 'F') return Step::next_candidate;
    if (c == 'C') return Step::search_screen;
    if (c == 'M') return Step::main_menu;
    if (c == 'B') {
      const Step back = go_back(s, Step::after_delete);
      if (back != Step::after_delete) return back;
      continue;
    }
    s.con.beep();
  }
}

}  // namespace larder
