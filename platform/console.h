#pragma once
// The 25x80 text console. The base class keeps the cell grid, the cursor
// and the colours, so every implementation draws identically; subclasses
// supply the keyboard and show the grid (a real terminal, or a script for
// tests).
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace larder {

struct Cell {
  std::uint8_t ch = ' ';  // code page 437
  std::uint8_t fg = 7;    // 0-15, +16 blinks
  std::uint8_t bg = 0;    // 0-7
  bool operator==(const Cell&) const = default;
};

class Console {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;
  // The rows a terminal must have: the screens never write row 25.
  static constexpr int shown_rows = 24;

  Console();
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Output. Rows and columns count from 1.
  void move_cursor(int row, int column);
  void move_cursor(int row, int column, bool visible);
  void show_cursor(bool visible);
  void clear_screen();  // paints the current background, homes the cursor
  void set_colour(int fg, int bg);
  void set_border(int colour);  // accepted and ignored
  void set_text_mode(bool colour_burst);
  void beep();
  // Writes bytes at the cursor; past column 80 the text goes on at column 1
  // of the next row; nothing ever scrolls (row 25 is the last).
  void write_text(std::string_view text, bool end_line = false);
  void end_line();
  void tab_to(int column);  // blanks up to the column, on the same row
  void spaces(int n);

  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  int foreground() const { return fg_; }
  int background() const { return bg_; }

  // Input. poll_key never blocks and returns "" when no key waits;
  // read_key blocks until a key arrives (a terminal shows the screen first).
  // Both may throw ProgramEnd.
  virtual Key poll_key() = 0;
  virtual Key read_key() = 0;
  // Shows what was drawn now, without waiting for a key (a key wait does
  // it by itself).
  virtual void flush() {}
  // read_key that gives up after limit and returns "" (the screen is shown
  // first all the same).
  virtual Key read_key_for(std::chrono::milliseconds limit) = 0;

  // Changes at every key wait, and in a long run of polls once in a while:
  // what the disk counts as one operation, since a disk can only be
  // changed while the program waits or is busy for long.
  const unsigned& input_epoch() const { return input_epoch_; }

  // The screen as it stands, for drawing and for tests.
  const Cell& cell(int row, int column) const;
  std::string row_text(int row) const;  // 80 CP437 bytes
  std::string text_at(int row, int column, int length) const;
  int beep_count() const { return beeps_; }
  // Counts the writes to the grid: equal counts, an unchanged screen.
  unsigned grid_writes() const { return grid_writes_; }

 protected:
  virtual void sound_beep() {}
  // Called when the whole screen must be sent again (after a resize, a
  // resume from suspension).
  void mark_all_dirty() { generation_++; }
  // Implementations call these from read_key and poll_key.
  void note_key_wait();
  void note_poll();
  unsigned generation() const { return generation_; }
  const std::array<Cell, rows * columns>& cells() const { return cells_; }

 private:
  void put(std::uint8_t ch);

  std::array<Cell, rows * columns> cells_{};
  int row_ = 1;
  int column_ = 1;
  bool cursor_visible_ = true;
  int fg_ = 7;
  int bg_ = 0;
  int beeps_ = 0;
  unsigned generation_ = 0;
  unsigned input_epoch_ = 0;
  unsigned grid_writes_ = 0;
  std::chrono::steady_clock::time_point epoch_started_{};
  int polls_since_clock_ = 0;
};

}  // namespace larder
