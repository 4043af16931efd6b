#pragma once
// Screen primitives: roles, frames, centred lines, blanked rows, key waits,
// yes/no questions, the continue prompts and the single-field editor through
// which every typed text passes.
#include <string>
#include <string_view>

#include "screen/ui.h"

namespace larder {

struct FieldResult {
  std::string text;
  Key key;  // the ending key: Return, Escape, Ctrl-Q, or the last typed
};

// Asks "Are you using a color monitor" at row 3, column 18 and sets up the
// screen for the answer.
void ask_colour_monitor(Ui& ui);
void set_role(Ui& ui, ColourRole role);
Key upcase_key(const Key& key);
Key wait_key(Ui& ui);
bool ask_yes_no(Ui& ui, std::string_view question);  // true: Y
bool wait_yes_no(Ui& ui);
void clear_rows(Ui& ui, int n);
// clear_rows from column 1 of the given row.
void clear_rows_from(Ui& ui, int row, int n);
void draw_frame(Ui& ui, int top, int left, int height);
// A text longer than the row is cut to it (column 1 to 80), never wrapped.
void print_centred(Ui& ui, std::string_view text);
// Centring column of a text: (80 - length) / 2 + 1, halves rounded down.
int centred_column(int length);

FieldResult edit_field(Ui& ui, int row, int width, char fill = '*', bool keep_case = false);
FieldResult resume_field(Ui& ui, int row, int column, int width, char fill, bool keep_case, std::string text);

void pause_any_key(Ui& ui);
Key pause_or_cancel(Ui& ui);
void pause_return(Ui& ui);
void show_updating_indexes(Ui& ui);

// Small conveniences used by every screen.
void write_at(Ui& ui, int row, int column, std::string_view text);
void write_at(Ui& ui, int row, int column, std::string_view text, ColourRole role);
std::string repeat(char c, int n);
// The part of a text written from this column that stays on the row: text
// from a file is never let wrap onto the rows below.
std::string_view within_row(std::string_view text, int column);

// Frame characters (code page 437).
namespace glyph {
inline constexpr char top_left = static_cast<char>(201);
inline constexpr char top_right = static_cast<char>(187);
inline constexpr char bottom_left = static_cast<char>(200);
inline constexpr char bottom_right = static_cast<char>(188);
inline constexpr char horizontal = static_cast<char>(205);
inline constexpr char vertical = static_cast<char>(186);
inline constexpr char single_horizontal = static_cast<char>(196);
}  // namespace glyph

}  // namespace larder
