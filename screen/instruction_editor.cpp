/*
 * Runs the command loop over the open recipe's instruction lines. edit_instructions holds the line
 * count and passes it by reference to the adding, inserting, deleting and reformatting steps,
 * which must keep it in step with the table. Lines are changed in the table at once, so a cancel
 * only reports itself and the caller has to bring the old text back. Prompts use rows 22 and 23,
 * below the last list row, 21.
 */
#include <algorithm>
#include <string>

#include "platform/numbers.h"
#include "screen/line_editors.h"

namespace larder {

namespace {

void clear_prompt_rows(Ui& ui) { clear_rows_from(ui, 22, 2); }

// A line number typed at one of the editor's prompts; 0 when the text
// names no line (the prompts check the range themselves).
int typed_number(const std::string& text) {
  const double v = text_value(text);
  // The range is tested before the conversion, so an oversized value never reaches the cast. 19.5
  // is refused, while 2.5 gives 2.
  return v >= 1 && v <= max_instruction_lines ? static_cast<int>(v) : 0;
}

// The field opens where the prompt leaves the cursor, since edit_field takes its column from
// there. The ending key is dropped, so Escape counts like Return.
std::string ask_number(Ui& ui, int row, std::string_view prompt) {
  write_at(ui, row, 21, prompt, ColourRole::prompt);
  const std::string text = edit_field(ui, row, 2).text;
  set_role(ui, ColourRole::normal);
  return text;
}

Key command_key(Ui& ui) {
  clear_prompt_rows(ui);
  write_at(ui, 22, 21, "(E)dit line, (A)dd, (I)nsert, (D)elete,", ColourRole::prompt);
  write_at(ui, 23, 21, "(R)eformat, (N)o changes, <CTRL> Q: ");
  const Key key = wait_key(ui);
  set_role(ui, ColourRole::normal);
  clear_prompt_rows(ui);
  return key;
}

void retype_lines(Ui& ui, int count) {
  for (;;) {
    clear_prompt_rows(ui);
    write_at(ui, 22, 21, "Enter number of line to change", ColourRole::prompt);
    const std::string text = ask_number(ui, 23, "or <RETURN> if you are finished: ");
    if (text.empty()) return;
    const int k = typed_number(text);
    // typed_number only keeps to the 19 possible lines. With 5 lines in use, an answer of 12 has
    // to be refused here.
    if (k < 1 || k > count) {
      ui.con.beep();
      continue;
    }
    retype_instruction_line(ui, k);
  }
}

void insert_line(Ui& ui, int& count) {
  int after = 0;
  for (;;) {
    // Tested before the shift, which writes to line count + 1.
    if (count >= max_instruction_lines) {
      show_no_room(ui);
      return;
    }
    clear_prompt_rows(ui);
    const std::string text = ask_number(ui, 23, "Insert new line after line # ? ");
    // Zero is compared as text because typed_number also returns 0 for an unusable answer. It puts
    // the new line first.
    if (text == "0") {
      after = 0;
      break;
    }
    after = typed_number(text);
    if (after >= 1 && after <= count) break;
  }
  for (int k = count; k > after; --k) instruction_line(ui, k + 1) = instruction_line(ui, k);
  instruction_line(ui, after + 1).clear();
  ++count;
  show_instruction_title(ui);
  show_instruction_lines(ui, 1, count);
  retype_instruction_line(ui, after + 1);
}

void delete_line(Ui& ui, int& count) {
  // With no lines, no number could end the loop below.
  if (count == 0) return;
  int v = 0;
  do {
    clear_prompt_rows(ui);
    v = typed_number(ask_number(ui, 23, "Enter line number to delete: "));
  } while (v < 1 || v > count);
  for (int k = v; k < count; ++k) instruction_line(ui, k) = instruction_line(ui, k + 1);
  instruction_line(ui, count).clear();
  --count;
  show_instruction_title(ui);
  show_instruction_lines(ui, 1, count);
}

}  // namespace

std::string& instruction_line(Ui& ui, int k) { return ui.table.at(kRecipeSlot, 31 + k); }

// Shorter text does not cover what stood on the row before, so callers blank the row or the screen
// first.
void show_instruction_lines(Ui& ui, int first, int last) {
  for (int k = first; k <= last; ++k) {
    write_at(ui, k + 2, 13, number_text(k), ColourRole::prompt);
    write_at(ui, k + 2, 18, instruction_line(ui, k), ColourRole::normal);
  }
}

void show_instruction_title(Ui& ui) {
  set_role(ui, ColourRole::normal);
  ui.con.clear_screen();
  set_role(ui, ColourRole::heading);
  ui.con.move_cursor(1, 1);
  print_centred(ui, ui.table.at(kRecipeSlot, 1) + " -- INSTRUCTIONS");
  set_role(ui, ColourRole::normal);
}

void show_no_room(Ui& ui) {
  clear_prompt_rows(ui);
  write_at(ui, 22, 21, "No more room.", ColourRole::alert);
  write_at(ui, 23, 21, "Press any key to continue: ", ColourRole::prompt);
  wait_key(ui);
  set_role(ui, ColourRole::normal);
  clear_prompt_rows(ui);
}

void retype_instruction_line(Ui& ui, int k) {
  clear_prompt_rows(ui);
  write_at(ui, 23, 13, number_text(k), ColourRole::prompt);
  set_role(ui, ColourRole::normal);
  ui.con.move_cursor(23, 18);
  // Whatever the ending key, the typed text replaces the line, and an empty entry blanks it.
  instruction_line(ui, k) = edit_field(ui, 23, instruction_width, '*', true).text;
  write_at(ui, k + 2, 18, std::string(57, ' '));
  show_instruction_lines(ui, k, k);
}

InstructionEdit edit_instructions(Ui& ui, int count) {
  // A count outside the list would address lines that are not instructions.
  int c = std::clamp(count, 0, max_instruction_lines);
  set_role(ui, ColourRole::normal);
  write_at(ui, 23, 1, std::string(80, ' '));
  for (;;) {
    const Key key = command_key(ui);
    if (is_key(key, 'E')) {
      retype_lines(ui, c);
    } else if (is_key(key, 'A')) {
      write_at(ui, 23, 21, "Press <ESC> when done", ColourRole::prompt);
      set_role(ui, ColourRole::normal);
      add_instruction_lines(ui, c);
    } else if (is_key(key, 'I')) {
      insert_line(ui, c);
    } else if (is_key(key, 'D')) {
      delete_line(ui, c);
    } else if (is_key(key, 'R')) {
      reformat_instructions(ui, c);
    } else if (is_key(key, 'N')) {
      // Blanks what lies beyond the count, so that no leftover text stays in the recipe.
      for (int k = c + 1; k <= max_instruction_lines; ++k) instruction_line(ui, k).clear();
      return {c, false};
    } else if (is_key(key, kCtrlQ)) {
      return {c, true};
    } else {
      ui.con.beep();
    }
  }
}

}  // namespace larder
