#include <string>

#include "platform/numbers.h"
#include "screen/line_editors.h"

namespace larder {

int reformat_instruction_lines(RecipeTable& table, int count, int start, int end) {
  auto line = [&](int k) -> std::string& { return table.at(kRecipeSlot, 31 + k); };
  // Lines read from a record are padded to the full width; measured with
  // their padding they would never take a word, and the padding would
  // travel with the words they give up.
  for (int k = start; k <= end && k <= count; ++k) {
    std::string& l = line(k);
    l.erase(l.find_last_not_of(' ') + 1);
  }
  int i = start;
  while (i < end && i < count) {
    std::string& upper = line(i);
    std::string& lower = line(i + 1);
    const int room = instruction_width - static_cast<int>(upper.size());
    if (room <= 1) {
      ++i;
      continue;
    }
    if (static_cast<int>(lower.size()) < room) {
      upper += ' ' + lower;
      for (int k = i + 1; k < count; ++k) line(k) = line(k + 1);
      line(count).clear();
      --count;
      --end;
      continue;  // the grown line tries the next one
    }
    // Pull the words that fit, whole: a blank at position room - 1 or
    // before (counting from 1), but never the first character.
    const auto k = lower.find_last_of(' ', static_cast<std::size_t>(room - 2));
    if (k != std::string::npos && k >= 1) {
      upper += ' ' + lower.substr(0, k);
      lower.erase(0, k + 1);
    }
    ++i;
  }
  return count;
}

void reformat_instructions(Ui& ui, int& count) {
  if (count < 2) return;
  ui.con.move_cursor(22, 1);
  clear_rows(ui, 2);
  int start = 0;
  for (;;) {
    write_at(ui, 22, 21, "Start line: ", ColourRole::prompt);
    const double v = text_value(edit_field(ui, 22, 2).text);
    if (v >= 1 && v <= count - 1) {
      start = static_cast<int>(v);
      break;
    }
  }
  int end = 0;
  for (;;) {
    write_at(ui, 23, 21, "End line: ", ColourRole::prompt);
    const double v = text_value(edit_field(ui, 23, 2).text);
    if (v >= start && v <= count) {
      end = static_cast<int>(v);
      break;
    }
  }
  set_role(ui, ColourRole::normal);
  ui.con.move_cursor(start + 2, 1);
  clear_rows(ui, 22 - start);
  count = reformat_instruction_lines(ui.table, count, start, end);
  show_instruction_lines(ui, start, count);
}

}  // namespace larder
