#include "platform/terminal_painter.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace larder {
namespace {

// The PC palette is blue-green-red ordered, the ANSI one red-green-blue.
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void append_number(std::string& out, int n) { out += std::to_string(n); }

std::vector<std::string> wrap_words(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string word(text.substr(pos, end - pos));
    pos = end + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  for (auto& l : lines)
    if (static_cast<int>(l.size()) > width) l.resize(static_cast<std::size_t>(width));
  return lines;
}

}  // namespace

void TerminalPainter::forget() {
  valid_ = false;
  row_ = column_ = 0;
  attr_ = Attributes{};
  cursor_shown_ = -1;
}

void TerminalPainter::invalidate() { forget(); }

void TerminalPainter::move_to(int row, int column, std::string& out) {
  if (row_ == row && column_ == column) return;
  if (row_ == row && column_ > 0) {
    if (column > column_) {
      out += "\x1b[";
      if (column - column_ > 1) append_number(out, column - column_);
      out += 'C';
    } else {
      out += "\x1b[";
      append_number(out, column);
      out += 'G';
    }
  } else {
    out += "\x1b[";
    append_number(out, row);
    out += ';';
    append_number(out, column);
    out += 'H';
  }
  row_ = row;
  column_ = column;
}

void TerminalPainter::set_attributes(const Cell& cell, std::string& out) {
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 7;
  const int blink = cell.fg >= 16 ? 1 : 0;
  std::string params;
  auto add = [&params](int code) {
    if (!params.empty()) params += ';';
    params += std::to_string(code);
  };
  // Bright colours as 90-97 rather than bold, so that 8-15 are exact.
  if (fg != attr_.fg) add((fg < 8 ? 30 : 90) + kAnsiOf[fg & 7]);
  if (bg != attr_.bg) add(40 + kAnsiOf[bg]);
  if (blink != attr_.blink) add(blink ? 5 : 25);
  if (params.empty()) return;
  out += "\x1b[";
  out += params;
  out += 'm';
  attr_ = Attributes{fg, bg, blink};
}

void TerminalPainter::show_cursor(bool visible, std::string& out) {
  const int want = visible ? 1 : 0;
  if (cursor_shown_ == want) return;
  out += visible ? "\x1b[?25h" : "\x1b[?25l";
  cursor_shown_ = want;
}

void TerminalPainter::paint(const Grid& grid, int cursor_row, int cursor_column, bool cursor_visible,
                            std::string& out) {
  if (!valid_) {
    // Default colours for the clear, so the rest of a larger terminal is
    // blank in the user's own colours.
    out += "\x1b[0m";
    show_cursor(false, out);
    out += "\x1b[H\x1b[2J";
    attr_ = Attributes{};
    row_ = column_ = 1;
  }
  for (int r = 0; r < Console::shown_rows; ++r) {
    const Cell* now = grid.data() + r * Console::columns;
    Cell* shown = shown_.data() + r * Console::columns;
    int first = 0;
    int last = Console::columns - 1;
    if (valid_) {
      while (first < Console::columns && now[first] == shown[first]) first++;
      if (first == Console::columns) continue;
      while (now[last] == shown[last]) last--;
    }
    for (int c = first; c <= last; ++c) {
      if (valid_ && now[c] == shown[c]) continue;
      move_to(r + 1, c + 1, out);
      set_attributes(now[c], out);
      if (utf8_) {
        out += cp437_glyph_utf8(now[c].ch);
      } else {
        out += cp437_ascii_stand_in(now[c].ch);
      }
      shown[c] = now[c];
      // Past the last column the terminal's cursor is where the terminal
      // likes it; the next move states it in full.
      column_ = c + 1 < Console::columns ? c + 2 : 0;
    }
  }
  valid_ = true;
  if (cursor_visible) move_to(cursor_row, cursor_column, out);
  show_cursor(cursor_visible, out);
}

void TerminalPainter::paint_notice(int terminal_rows, int terminal_columns, std::string& out) {
  forget();
  out += "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  const int width = std::max(terminal_columns, 1);
  std::vector<std::string> lines =
      wrap_words("Larder needs a terminal of at least 80 columns and 24 rows.", width);
  for (auto& l : wrap_words("This one has " + std::to_string(terminal_columns) + " columns and " +
                                std::to_string(terminal_rows) + " rows.",
                            width))
    lines.push_back(l);
  const int count = static_cast<int>(lines.size());
  int row = std::max(1, (terminal_rows - count) / 2 + 1);
  for (const auto& l : lines) {
    if (row > std::max(terminal_rows, 1)) break;
    const int column = std::max(1, (width - static_cast<int>(l.size())) / 2 + 1);
    out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H" + l;
    row++;
  }
  cursor_shown_ = 0;
}

}  // namespace larder
