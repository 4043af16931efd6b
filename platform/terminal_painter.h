#pragma once
// Brings a terminal from what it shows to what the console grid holds, in
// as few bytes as it can: only the cells that changed, row by row within
// each row's damaged range; a full cursor position only when the row
// changes, a column move within a row, and only the colour attributes that
// differ from the last ones sent.
#include <array>
#include <string>

#include "platform/console.h"

namespace larder {

class TerminalPainter {
 public:
  using Grid = std::array<Cell, Console::rows * Console::columns>;

  // utf8: glyphs in UTF-8; otherwise ASCII stand-ins.
  explicit TerminalPainter(bool utf8) : utf8_(utf8) {}

  // Nothing on the terminal can be trusted: the next paint clears it and
  // sends every cell.
  void invalidate();
  // Appends the bytes for the grid, then places and shows or hides the
  // cursor (rows and columns from 1).
  void paint(const Grid& grid, int cursor_row, int cursor_column, bool cursor_visible, std::string& out);
  // Instead of the grid, on a terminal too small for it: a centred notice
  // with the terminal's size. Leaves the painter invalidated.
  void paint_notice(int terminal_rows, int terminal_columns, std::string& out);

 private:
  struct Attributes {
    int fg = -1;  // 0-15
    int bg = -1;
    int blink = -1;
  };
  void move_to(int row, int column, std::string& out);
  void set_attributes(const Cell& cell, std::string& out);
  void show_cursor(bool visible, std::string& out);
  void forget();

  Grid shown_{};
  bool valid_ = false;
  int row_ = 0;     // where the terminal's cursor is; 0 when unknown
  int column_ = 0;
  Attributes attr_;
  int cursor_shown_ = -1;  // -1 unknown
  bool utf8_;
};

}  // namespace larder
