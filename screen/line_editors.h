#pragma once
// The ingredient screen and the instruction editor.
// Implemented in ingredient_screen.cpp, instruction_editor.cpp, instruction_add.cpp and
// instruction_reformat.cpp.
#include <string>

#include "screen/primitives.h"

namespace larder {

void show_ingredient_screen(Ui& ui);
void show_entry_hint(Ui& ui);
void show_instruction_title(Ui& ui);
void show_no_room(Ui& ui);

struct InstructionEdit {
  int count = 0;
  bool cancelled = false;
};
// Starts with the instruction list already on the screen.
InstructionEdit edit_instructions(Ui& ui, int count);

// The pieces the editor is made of.
inline constexpr int max_instruction_lines = 19;
inline constexpr int instruction_width = kInstructionWidth;

// Instruction line k (1-19) is recipe line 31 + k of slot 1.
std::string& instruction_line(Ui& ui, int k);
// Number and text of lines first to last at their rows (row k + 2).
void show_instruction_lines(Ui& ui, int first, int last);
// Types a new line k on row 23; whatever comes back replaces the old text.
void retype_instruction_line(Ui& ui, int k);
// Appends lines with word wrap until Escape or a full list.
void add_instruction_lines(Ui& ui, int& count);
// Asks for the range and refills it on the screen.
void reformat_instructions(Ui& ui, int& count);
// Refills lines start to end of slot 1 so that each takes as many whole
// words of the following lines as fit; returns the new count. Trailing
// blanks of the range are dropped first, so a line read from a record
// (padded to 47) is measured by its words.
int reformat_instruction_lines(RecipeTable& table, int count, int start, int end);

}  // namespace larder
