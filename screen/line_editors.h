#pragma once
// The ingredient screen and the instruction editor.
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

}  // namespace larder
