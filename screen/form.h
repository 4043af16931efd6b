#pragma once
// The recipe form: its field table, drawing, values, the entry rules of
// every recipe line 1-31 and the two entry loops.
// Implemented in form.cpp, form_entry.cpp, form_choices.cpp, form_loops.cpp,
// field_table.cpp and header_line.cpp.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "format/choice_words.h"
#include "format/time_field.h"
#include "screen/primitives.h"

namespace larder {

struct FieldSpec {
  const char* label;
  int width;  // stored width
  int row;
  int label_column;
  int input_column;
  int input_width;
};

// Fields 1-14 ([0] unused).
const std::array<FieldSpec, 15>& field_table();

// An edit types a recipe's own values; every other mode types criteria.
inline bool amend_entry(const Ui& ui) { return ui.mode_letter == ModeLetter::amend; }

void show_form(Ui& ui);
void show_form_values(Ui& ui);
// Codes that name no word (possible only in files written elsewhere) are
// passed over.
void show_choice_field(Ui& ui, int f);
void show_choice_list(Ui& ui, const std::vector<std::string>& words);
void enter_choice_field(Ui& ui, int f);
int field_position(Ui& ui, int f);  // moves the cursor, returns the editing width
void enter_field(Ui& ui, int f);    // leaves ui.ending_key
void enter_fields(Ui& ui, int first, int last);
void change_fields(Ui& ui);
void trim_trailing_blanks(Ui& ui, int f);

// Row 1 of the form for the current mode letter.
void draw_header_line(Ui& ui);

}  // namespace larder
