#pragma once
// Brings a terminal from what it shows to what the console grid holds, in
// as few bytes as it can: only the cells that look different (a blank's
// foreground cannot be seen), the cheapest cursor move or the unchanged
// cells themselves to get to the next one, erasing to the start or the
// end of a row, over a run of blanks or from a row to the end of the
// screen where that is shorter (each tried against drawing the cells, and
// the fewer bytes taken), and only the colour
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
  // Where the terminal's cursor is and the attributes it has: kept to try
  // one way of sending a row and go back for another.
  struct Position {
    int row = 0;
    int column = 0;
    Attributes attr;
  };
  Position position() const { return {row_, column_, attr_}; }
  void go_back(const Position& p) {
    row_ = p.row;
    column_ = p.column;
    attr_ = p.attr;
  }
  void move_to(int row, int column, std::string& out);
  // The bytes move_to would send, without sending them.
  std::string move_bytes(int row, int column) const;
  // The SGR sequence a cell needs after the attributes sent last.
  std::string attribute_bytes(const Cell& cell) const;
  void set_attributes(const Cell& cell, std::string& out);
  bool drawable_as_is(const Cell& cell) const;
  void clear_all(const Grid& grid, std::string& out);
  void paint_row(const Cell* now, Cell* shown, int row, std::string& out);
  // The row from cell index c on; the cells differing from shown drawn.
  void paint_cells(const Cell* now, Cell* shown, int row, int c, std::string& out);
  void draw_differing(const Cell* now, Cell* shown, int row, int c, std::string& out);
  // One differing cell or erased run at index c, then over or past the
  // cells that need nothing: the index of the next one to look at.
  int paint_step(const Cell* now, Cell* shown, int row, int c, std::string& out);
  std::size_t erase_to_end_bytes(const Cell& blank, int row, int column) const;
  // Rows first (from 0) to the last shown, all blanks of one background in
  // the grid: erased to the end of the screen at once or painted row by
  // row, whichever is shorter. False when they need nothing.
  bool erase_below(const Grid& grid, int first, std::string& out);
  void put_glyph(const Cell& cell, std::string& out);
  void show_cursor(bool visible, std::string& out);
  void forget();

  Grid shown_{};
  bool valid_ = false;
  int row_ = 0;  // where the terminal's cursor is; 0 when unknown
  int column_ = 0;
  Attributes attr_;
  int cursor_shown_ = -1;  // -1 unknown
  bool utf8_;
};

}  // namespace larder
