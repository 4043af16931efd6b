#pragma once
// Brings a terminal from what it shows to what the console grid holds, in
// as few bytes as it can: only the cells that look different (a blank's
// foreground cannot be seen), the cheapest cursor move or the unchanged
// cells themselves to get to the next one, erasing to the end of a row or
// over a run of blanks where that is shorter, and only the colour
// attributes that differ from the last ones sent. A full repaint clears the
// screen in the background most blanks have and then sends only what
// differs from that.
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
  // sends what differs from the cleared screen. Whether the cursor is shown
  // is still known.
  void invalidate();
  // As invalidate, after the terminal was set up anew with its cursor
  // hidden.
  void reset_hidden_cursor();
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
  // The bytes move_to would send, without sending them.
  std::string move_bytes(int row, int column) const;
  void set_attributes(const Cell& cell, std::string& out);
  bool drawable_as_is(const Cell& cell) const;
  void clear_all(const Grid& grid, std::string& out);
  void paint_row(const Cell* now, Cell* shown, int row, std::string& out);
  void put_glyph(const Cell& cell, std::string& out);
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
