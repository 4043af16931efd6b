#include <string>

#include "platform/numbers.h"
#include "screen/line_editors.h"

namespace larder {

void add_instruction_lines(Ui& ui, int& count) {
  // The word that did not fit on the line before, typed on into this one.
  std::string carry;
  for (;;) {
    if (count >= max_instruction_lines) {
      count = max_instruction_lines;
      show_no_room(ui);
      return;
    }
    ++count;
    const int row = count + 2;
    write_at(ui, row, 13, number_text(count), ColourRole::prompt);
    set_role(ui, ColourRole::normal);
    FieldResult r;
    if (carry.empty()) {
      ui.con.move_cursor(row, 18);
      r = edit_field(ui, row, instruction_width, ' ', true);
    } else {
      write_at(ui, row, 18, carry);
      r = resume_field(ui, row, 18, instruction_width, ' ', true, carry);
      carry.clear();
    }
    std::string& line = instruction_line(ui, count);
    const int length = static_cast<int>(r.text.size());
    if (length < instruction_width) {
      line = r.text;
      if (is_key(r.key, kEscape)) {
        write_at(ui, 23, 1, std::string(80, ' '));
        return;
      }
      continue;
    }
    // The field returned by itself at its last column: break the line at
    // the last blank, unless the word just typed already ended there.
    const auto blank = r.text.back() == ' ' ? std::string::npos : r.text.find_last_of(' ', instruction_width - 2);
    if (blank == std::string::npos) {
      line = r.text;
      continue;
    }
    line = r.text.substr(0, blank);
    carry = r.text.substr(blank + 1);
    write_at(ui, row, 19 + static_cast<int>(blank), std::string(carry.size(), ' '));
  }
}

}  // namespace larder
