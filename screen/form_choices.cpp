// The choice fields 7-10: each stored character is the code of a word.
#include <array>
#include <string>
#include <vector>

#include "screen/form.h"

namespace larder {

namespace {

const std::vector<std::string>& words_of(int f) {
  static const std::array<std::vector<std::string>, 4> lists = {{
      {"BREAKFAST", "BRUNCH", "LUNCH", "DINNER", "SNACK", "PARTY", "PICNIC"},
      {"HORS D'OEUVRE", "APPETIZER", "MAIN", "SALAD", "SIDE", "SOUP", "DESSERT"},
      {"HOT", "COLD", "ROOM", "FROZEN"},
      {"EASY", "AVERAGE", "DIFFICULT"},
  }};
  static const std::vector<std::string> none;
  if (f < 7 || f > 10) return none;
  return lists[static_cast<std::size_t>(f - 7)];
}

// The word of a code character, or nothing when it names none.
const std::string* word_of_code(const Ui& ui, char code, int n) {
  const int value = code - '0';
  if (value < 1 || value > n) return nullptr;
  return &ui.table.at(3, value);
}

std::string joined_words(const Ui& ui, const std::string& codes, int n) {
  std::string out;
  for (char c : codes) {
    const std::string* w = word_of_code(ui, c, n);
    if (w == nullptr) continue;
    if (!out.empty()) out += ", ";
    out += *w;
  }
  return out;
}

bool all_codes_valid(const std::string& codes, int n) {
  for (char c : codes) {
    if (c < '1' || c > '0' + n) return false;
  }
  return true;
}

// Slot 3 keeps only the words; which list they are is told by the first
// word, every list's being different.
int loaded_choice_count(const Ui& ui) {
  for (int f = 7; f <= 10; ++f) {
    if (ui.table.at(3, 1) == words_of(f).front()) return static_cast<int>(words_of(f).size());
  }
  return 0;
}

}  // namespace

int choice_words(Ui& ui, int f) {
  const std::vector<std::string>& words = words_of(f);
  for (std::size_t i = 0; i < words.size(); ++i) ui.table.at(3, static_cast<int>(i) + 1) = words[i];
  return static_cast<int>(words.size());
}

void show_choice_field(Ui& ui, int f) {
  if (ui.table.at(1, f).empty()) return;
  trim_trailing_blanks(ui, f);
  const int n = choice_words(ui, f);
  write_at(ui, field_table()[static_cast<std::size_t>(f)].row, 34, joined_words(ui, ui.table.at(1, f), n));
}

void show_choice_list(Ui& ui) {
  const int n = loaded_choice_count(ui);
  ui.con.move_cursor(20, 15);
  int count = 0;
  for (int i = 1; i <= n; ++i) {
    const std::string& word = ui.table.at(3, i);
    const int item = 3 + static_cast<int>(word.size());
    count += item;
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
  const int n = choice_words(ui, f);
  show_choice_list(ui);
  const int width = field_position(ui, f);
  ui.con.write_text(repeat(' ', f == 10 ? 9 : 26));
  for (;;) {
    ui.con.move_cursor(spec.row, spec.input_column);
    FieldResult r = edit_field(ui, spec.row, width);
    ui.ending_key = r.key;
    if (r.text.empty()) {
      ui.table.at(1, f).clear();
      ui.table.at(2, f).clear();
      break;
    }
    if (!all_codes_valid(r.text, n)) continue;
    const std::string words = joined_words(ui, r.text, n);
    ui.con.move_cursor(spec.row, spec.input_column);
    ui.con.write_text(words, true);
    ui.table.at(2, f) = words;
    ui.table.at(1, f) = r.text;
    break;
  }
  clear_rows_from(ui, 20, 3);
}

}  // namespace larder
