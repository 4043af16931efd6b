// The painter's bytes played on a small model of a terminal (the
// sequences the painter may use, autowrap off, the erases taking the
// current background): after every paint the model must show the grid.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal_painter.h"

namespace larder {
namespace {

// Cell colours keep blue in bit 0 and red in bit 2, ANSI numbers have them the other way round.
// Colour 1 becomes 4, so a background of 1 is SGR 44; colour 14 is bright with 14 & 7 = 6, giving
// 90 + 3 = 93.
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The defaults match no grid cell, since a wanted background is always 40 to 47: a shown cell the
// painter never cleared or wrote fails the comparison.
struct ModelCell {
  char32_t ch = U'?';
  int fg = -1;  // SGR code, -1 the terminal's default
  int bg = -1;
  bool blink = false;
};

class TerminalModel {
 public:
  // Row 25 gets cells too, because the cursor may be placed there though its text is never sent.
  TerminalModel() : cells_(Console::rows * Console::columns) {}

  void play(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        i = sequence(bytes, i);
      } else {
        ASSERT_GE(b, 0x20u) << "a control byte reached the terminal";
        // The lead byte gives the UTF-8 length, and the mask keeps its payload bits. For E2 86 90
        // the length is 3 and the mask 0x0F: 2, then 0x86, then 0x2190, the left arrow.
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t ch = length == 1 ? b : b & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        put(ch);
        i += static_cast<std::size_t>(length);
      }
    }
  }

  // Every cell of rows 1-24 (row 25 is never sent) shows the grid's glyph
  // and background; a glyph that is not a blank its foreground and blink too.
  void expect_shows(const TerminalPainter::Grid& grid, const std::string& why) const {
    for (int r = 0; r < Console::shown_rows; ++r)
      for (int c = 0; c < Console::columns; ++c) {
        const Cell& want = grid[static_cast<std::size_t>(r * Console::columns + c)];
        const ModelCell& got = cells_[static_cast<std::size_t>(r * Console::columns + c)];
        ASSERT_EQ(got.ch, cp437_to_unicode(want.ch)) << why << " at " << r + 1 << "," << c + 1;
        ASSERT_EQ(got.bg, 40 + kAnsiOf[want.bg & 7]) << why << " at " << r + 1 << "," << c + 1;
        if (want.ch == ' ') continue;
        // Bit 4 of the foreground is blink and is checked apart from the colour: 31 is colour 15,
        // SGR 97, blinking.
        const int fg = want.fg & 15;
        ASSERT_EQ(got.fg, (fg < 8 ? 30 : 90) + kAnsiOf[fg & 7]) << why << " at " << r + 1 << "," << c + 1;
        ASSERT_EQ(got.blink, want.fg >= 16) << why << " at " << r + 1 << "," << c + 1;
      }
  }
  const ModelCell& cell(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * Console::columns + (column - 1))];
  }
  int row() const { return row_; }
  int column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }

 private:
  ModelCell& at(int row, int column) {
    return cells_[static_cast<std::size_t>((row - 1) * Console::columns + (column - 1))];
  }
  ModelCell blank() const { return ModelCell{U' ', fg_, bg_, false}; }
  void put(char32_t ch) {
    at(row_, column_) = ModelCell{ch, fg_, bg_, blink_};
    if (column_ < Console::columns) column_++;  // no autowrap: the last column stays
  }

  std::size_t sequence(const std::string& bytes, std::size_t i) {
    EXPECT_EQ(bytes.at(i + 1), '[');
    std::size_t j = i + 2;
    const bool private_mode = bytes.at(j) == '?';
    if (private_mode) j++;
    std::vector<int> params;
    std::string number;
    while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
      if (bytes[j] == ';') {
        params.push_back(number.empty() ? -1 : std::stoi(number));
        number.clear();
      } else {
        number += bytes[j];
      }
      j++;
    }
    params.push_back(number.empty() ? -1 : std::stoi(number));
    const char final_byte = bytes.at(j);
    auto param = [&](std::size_t k, int fallback) { return k < params.size() && params[k] > 0 ? params[k] : fallback; };
    if (private_mode) {
      EXPECT_EQ(params.at(0), 25);
      cursor_visible_ = final_byte == 'h';
      return j + 1;
    }
    switch (final_byte) {
      case 'H': row_ = param(0, 1), column_ = param(1, 1); break;
      case 'A': row_ -= param(0, 1); break;
      case 'B': row_ += param(0, 1); break;
      case 'C': column_ += param(0, 1); break;
      case 'D': column_ -= param(0, 1); break;
      case 'G': column_ = param(0, 1); break;
      case 'J':
        // The whole screen, or from the cursor to its end.
        EXPECT_TRUE(params.at(0) == 2 || params.at(0) == -1) << params.at(0);
        if (params.at(0) == 2) {
          for (ModelCell& c : cells_) c = blank();
        } else {
          for (int c = column_; c <= Console::columns; ++c) at(row_, c) = blank();
          for (int r = row_ + 1; r <= Console::rows; ++r)
            for (int c = 1; c <= Console::columns; ++c) at(r, c) = blank();
        }
        break;
      case 'K':
        // To the end of the row, or (1) from its start to the cursor.
        EXPECT_TRUE(params.at(0) == -1 || params.at(0) == 1) << params.at(0);
        if (params.at(0) == 1) {
          for (int c = 1; c <= column_; ++c) at(row_, c) = blank();
        } else {
          for (int c = column_; c <= Console::columns; ++c) at(row_, c) = blank();
        }
        break;
      case 'X':
        for (int c = column_; c < column_ + param(0, 1) && c <= Console::columns; ++c) at(row_, c) = blank();
        break;
      case 'm':
        for (int p : params) {
          if (p <= 0)
            fg_ = bg_ = -1, blink_ = false;
          else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97))
            fg_ = p;
          else if (p >= 40 && p <= 47)
            bg_ = p;
          else if (p == 5)
            blink_ = true;
          else if (p == 25)
            blink_ = false;
          else
            ADD_FAILURE() << "SGR " << p;
        }
        break;
      default: ADD_FAILURE() << "sequence " << bytes.substr(i, j + 1 - i);
    }
    EXPECT_TRUE(row_ >= 1 && row_ <= Console::rows && column_ >= 1 && column_ <= Console::columns)
        << "cursor moved off the screen: " << row_ << "," << column_;
    return j + 1;
  }

  std::vector<ModelCell> cells_;
  int row_ = 1, column_ = 1;
  int fg_ = -1, bg_ = -1;
  bool blink_ = false;
  bool cursor_visible_ = true;
};

// A fixed generator: the same screens on every run.
struct Draw {
  std::uint32_t state = 12345;
  int below(int n) {
    // Unsigned arithmetic wraps, so the sequence is the same everywhere. Each call advances the
    // state: one more or one fewer call changes every later screen.
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so they are dropped. The result
    // is 0 to n - 1, and n must be positive.
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
  }
};

// What the screens do: fill areas, write words, change single cells.
void change(TerminalPainter::Grid& grid, Draw& d) {
  const auto colour = [&] {
    return Cell{' ', static_cast<std::uint8_t>(d.below(32)), static_cast<std::uint8_t>(d.below(8))};
  };
  switch (d.below(4)) {
    case 0: {  // a cleared screen in one colour
      grid.fill(colour());
      break;
    }
    case 1: {  // a block of rows cleared
      const int first = d.below(Console::rows), count = 1 + d.below(5);
      const Cell c = colour();
      for (int r = first; r < std::min(Console::rows, first + count); ++r)
        for (int k = 0; k < Console::columns; ++k) grid[static_cast<std::size_t>(r * Console::columns + k)] = c;
      break;
    }
    case 2: {  // words, glyphs of the whole table among them
      for (int w = 0; w < 1 + d.below(12); ++w) {
        Cell c = colour();
        const int r = d.below(Console::rows), start = d.below(Console::columns);
        for (int k = start; k < std::min(Console::columns, start + 1 + d.below(15)); ++k) {
          c.ch = static_cast<std::uint8_t>(d.below(4) == 0 ? d.below(256) : 'A' + d.below(26));
          grid[static_cast<std::size_t>(r * Console::columns + k)] = c;
        }
      }
      break;
    }
    default: {  // a keystroke, a blank's colour changed unseen
      Cell& c = grid[static_cast<std::size_t>(d.below(Console::rows * Console::columns))];
      if (d.below(2))
        c.ch = static_cast<std::uint8_t>('a' + d.below(26));
      else
        c.fg = static_cast<std::uint8_t>(d.below(32));
    }
  }
}

TEST(PainterOnATerminal, EveryPaintLeavesTheGridOnTheScreen) {
  TerminalPainter painter(true);
  TerminalModel terminal;
  TerminalPainter::Grid grid{};
  Draw d;
  for (int step = 0; step < 600; ++step) {
    change(grid, d);
    // Only the painter is told; the model keeps its screen, and the next paint must still end with
    // the right one.
    if (d.below(10) == 0) painter.invalidate();
    const int row = 1 + d.below(Console::rows), column = 1 + d.below(Console::columns);
    const bool visible = d.below(2) == 0;
    std::string out;
    painter.paint(grid, row, column, visible, out);
    terminal.play(out);
    terminal.expect_shows(grid, "step " + std::to_string(step));
    // A failed ASSERT in play() or expect_shows() leaves only that function, so the loop must stop
    // itself at the first bad step.
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(terminal.cursor_visible(), visible) << step;
    // A hidden cursor may be left anywhere, so its position counts only when it is visible.
    if (visible) {
      ASSERT_EQ(std::make_pair(terminal.row(), terminal.column()), std::make_pair(row, column)) << step;
    }
  }
}

TEST(PainterOnATerminal, SixteenColoursAreTheAnsiOnes) {
  // Written out and not taken from kAnsiOf, which expect_shows() relies on, so a mistake in that
  // table shows up here.
  const int fg_codes[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  const int bg_codes[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  for (int fg = 0; fg < 32; ++fg) {
    TerminalPainter::Grid grid{};
    grid[0] = Cell{'x', static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(fg % 8)};
    TerminalPainter painter(true);
    TerminalModel terminal;
    std::string out;
    painter.paint(grid, 1, 1, false, out);
    terminal.play(out);
    terminal.expect_shows(grid, "fg " + std::to_string(fg));
    EXPECT_EQ(terminal.cell(1, 1).fg, fg_codes[fg % 16]) << fg;
    EXPECT_EQ(terminal.cell(1, 1).bg, bg_codes[fg % 8]) << fg;
  }
}

// A full repaint costs the clear and what differs from it.
TEST(PainterOnATerminal, RepaintClearsInTheCommonestColoursAndSendsTheRest) {
  TerminalPainter::Grid grid;
  grid.fill(Cell{' ', 14, 1});
  for (int k = 0; k < 5; ++k)
    grid[static_cast<std::size_t>(9 * Console::columns + 9 + k)] = Cell{static_cast<std::uint8_t>("Hello"[k]), 14, 1};
  // A bar of another background: erased to the end of its row, and over
  // its length in the middle of one.
  for (int k = 0; k < Console::columns; ++k)
    grid[static_cast<std::size_t>(20 * Console::columns + k)] = Cell{' ', 7, 0};
  for (int k = 30; k < 50; ++k) grid[static_cast<std::size_t>(21 * Console::columns + k)] = Cell{' ', 7, 0};
  TerminalPainter painter(true);
  std::string out;
  painter.paint(grid, 10, 15, true, out);
  EXPECT_EQ(out,
            "\x1b[0;93;44m\x1b[?25l\x1b[2J"
            "\x1b[10;10HHello"
            "\x1b[21H\x1b[40m\x1b[K"
            "\x1b[22;31H\x1b[20X"
            "\x1b[10;15H\x1b[?25h");
  TerminalModel terminal;
  terminal.play(out);
  terminal.expect_shows(grid, "repaint");
  // The same screen again costs nothing.
  out.clear();
  painter.paint(grid, 10, 15, true, out);
  EXPECT_EQ(out, "");
}

// A box that moves and text below it that goes: the blanks before the
// box are one erase to the row's start, those after it one to its end, and
// the emptied rows one erase to the end of the screen.
TEST(PainterOnATerminal, ErasesToTheRowStartAndEndAndBelowWhereThatIsShorter) {
  TerminalPainter::Grid before;
  before.fill(Cell{' ', 15, 1});
  auto put = [](TerminalPainter::Grid& g, int row, int column, const std::string& text) {
    for (std::size_t k = 0; k < text.size(); ++k)
      g[static_cast<std::size_t>((row - 1) * Console::columns + column - 1) + k] =
          Cell{static_cast<std::uint8_t>(text[k]), 15, 1};
  };
  put(before, 3, 5, "[" + std::string(60, '-') + "]");
  for (int row = 20; row <= 22; ++row) put(before, row, 10, "A LINE OF TEXT TO GO");
  TerminalPainter::Grid after;
  after.fill(Cell{' ', 15, 1});
  put(after, 3, 15, "[" + std::string(40, '-') + "]");
  TerminalPainter painter(true);
  std::string out;
  painter.paint(before, 1, 1, false, out);
  TerminalModel terminal;
  terminal.play(out);
  out.clear();
  painter.paint(after, 1, 1, false, out);
  // The rows below the box are all blank now: erased from where the
  // cursor stands, at the end of the box's row.
  EXPECT_EQ(out, "\x1b[3;15H\x1b[1K[\x1b[40C]\x1b[K\x1b[J");
  terminal.play(out);
  terminal.expect_shows(after, "after");
}

}  // namespace
}  // namespace larder
