// The choice fields 7-10 on the form: their words (format/choice_words.h)
// shown, listed and typed as codes.
#include <array>
#include <string>
#include <vector>

#include "screen/form.h"

namespace larder {

namespace {

// Comparing single characters works because no list has more than nine words. An empty text
// passes, so the caller deals with that case first.
bool all_codes_valid(const std::string& codes, std::size_t n) {
  for (char c : codes) {
    if (c < '1' || c > '0' + static_cast<int>(n)) return false;
  }
  return true;
}

}  // namespace

void show_choice_field(Ui& ui, int f) {
  if (ui.table.at(kRecipeSlot, f).empty()) return;
  trim_trailing_blanks(ui, f);
  write_at(ui, field_table()[static_cast<std::size_t>(f)].row, 34, choice_words_text(f, ui.table.at(kRecipeSlot, f)));
}

void show_choice_list(Ui& ui, const std::vector<std::string>& words) {
  const int n = static_cast<int>(words.size());
  ui.con.move_cursor(20, 15);
  int count = 0;
  for (int i = 1; i <= n; ++i) {
    const std::string& word = words[static_cast<std::size_t>(i - 1)];
    const int item = 3 + static_cast<int>(word.size());
    count += item;
    // Wraps before an entry that would pass 50 columns. For field 7 the first four entries with
    // their commas come to 46; "(5)SNACK" adds 8, making 54, so it starts the next row and the
    // count restarts at 8.
    if (count > 50) {
      ui.con.end_line();
      ui.con.move_cursor(ui.con.cursor_row(), 15);
      count = item;
    }
    ui.con.write_text("(" + std::to_string(i) + ")" + word);
    if (i < n) {
      ui.con.write_text(", ");
      count += 2;
    }
  }
  ui.con.end_line();
}

void enter_choice_field(Ui& ui, int f) {
  const FieldSpec& spec = field_table()[static_cast<std::size_t>(f)];
  const std::vector<std::string>& words = choice_words(f);
  show_choice_list(ui, words);
  const int width = field_position(ui, f);
  ui.con.write_text(repeat(' ', f == 10 ? 9 : 26));
  for (;;) {
    ui.con.move_cursor(spec.row, spec.input_column);
    FieldResult r = edit_field(ui, spec.row, width);
    ui.ending_key = r.key;
    // The only place slot 2 is written: the words of the choice field as
    // the search form took them. A recipe being amended leaves them alone.
    if (r.text.empty()) {
      ui.table.at(kRecipeSlot, f).clear();
      if (!amend_entry(ui)) ui.table.at(kCriteriaSlot, f).clear();
      break;
    }
    if (!all_codes_valid(r.text, words.size())) continue;
    const std::string shown = choice_words_text(f, r.text);
    ui.con.move_cursor(spec.row, spec.input_column);
    ui.con.write_text(shown, true);
    if (!amend_entry(ui)) ui.table.at(kCriteriaSlot, f) = shown;
    ui.table.at(kRecipeSlot, f) = r.text;
    break;
  }
  clear_rows_from(ui, 20, 3);
}

}  // namespace larder
