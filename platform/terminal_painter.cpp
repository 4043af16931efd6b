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

bool is_blank(const Cell& c) { return c.ch == ' '; }

// What the eye sees: a blank shows only its background.
bool looks_same(const Cell& a, const Cell& b) {
  if (a.ch != b.ch || a.bg != b.bg) return false;
  return is_blank(a) || a.fg == b.fg;
}

std::string csi(int n, char final_byte, bool omit_one) {
  std::string s = "\x1b[";
  if (!(omit_one && n == 1)) append_number(s, n);
  s += final_byte;
  return s;
}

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
}

void TerminalPainter::invalidate() { forget(); }

void TerminalPainter::reset_hidden_cursor() {
  forget();
  cursor_shown_ = 0;
}

std::string TerminalPainter::move_bytes(int row, int column) const {
  if (row_ == row && column_ == column) return {};
  std::string best = "\x1b[";
  if (row != 1 || column != 1) append_number(best, row);
  if (column != 1) {
    best += ';';
    append_number(best, column);
  }
  best += 'H';
  auto consider = [&best](std::string s) {
    if (s.size() < best.size()) best = std::move(s);
  };
  if (column_ > 0 && row_ == row) {
    consider(column > column_ ? csi(column - column_, 'C', true) : csi(column_ - column, 'D', true));
    consider(csi(column, 'G', true));
  } else if (column_ > 0 && row_ > 0 && column_ == column) {
    consider(row > row_ ? csi(row - row_, 'B', true) : csi(row_ - row, 'A', true));
  }
  return best;
}

void TerminalPainter::move_to(int row, int column, std::string& out) {
  out += move_bytes(row, column);
  row_ = row;
  column_ = column;
}

std::string TerminalPainter::attribute_bytes(const Cell& cell) const {
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 7;
  const int blink = cell.fg >= 16 ? 1 : 0;
  std::string params;
  auto add = [&params](int code) {
    if (!params.empty()) params += ';';
    params += std::to_string(code);
  };
  // A blank needs only its background.
  const bool blank = is_blank(cell);
  // Bright colours as 90-97 rather than bold, so that 8-15 are exact.
  if (!blank && fg != attr_.fg) add((fg < 8 ? 30 : 90) + kAnsiOf[fg & 7]);
  if (bg != attr_.bg) add(40 + kAnsiOf[bg]);
  if (!blank && blink != attr_.blink) add(blink ? 5 : 25);
  if (params.empty()) return params;
  return "\x1b[" + params + "m";
}

void TerminalPainter::set_attributes(const Cell& cell, std::string& out) {
  const std::string bytes = attribute_bytes(cell);
  if (bytes.empty()) return;
  out += bytes;
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 7;
  const int blink = cell.fg >= 16 ? 1 : 0;
  if (!is_blank(cell)) {
    attr_.fg = fg;
    attr_.blink = blink;
  }
  attr_.bg = bg;
}

bool TerminalPainter::drawable_as_is(const Cell& cell) const {
  if (cell.bg != attr_.bg) return false;
  return is_blank(cell) || ((cell.fg & 15) == attr_.fg && (cell.fg >= 16 ? 1 : 0) == attr_.blink);
}

void TerminalPainter::show_cursor(bool visible, std::string& out) {
  const int want = visible ? 1 : 0;
  if (cursor_shown_ == want) return;
  out += visible ? "\x1b[?25h" : "\x1b[?25l";
  cursor_shown_ = want;
}

void TerminalPainter::put_glyph(const Cell& cell, std::string& out) {
  if (utf8_) {
    out += cp437_glyph_utf8(cell.ch);
  } else {
    out += cp437_ascii_stand_in(cell.ch);
  }
}

void TerminalPainter::clear_all(const Grid& grid, std::string& out) {
  // The colours most blanks have (of all cells when there are none): the
  // clear takes their background, and text in their foreground then needs
  // no colour of its own.
  int count[16 * 8] = {};
  int all[16 * 8] = {};
  // Row 25 is never sent, so it does not count.
  for (auto it = grid.begin(); it != grid.begin() + Console::shown_rows * Console::columns; ++it) {
    const Cell& c = *it;
    const int pair = (c.fg & 15) * 8 + (c.bg & 7);
    all[pair]++;
    if (is_blank(c)) count[pair]++;
  }
  const int* from = std::any_of(std::begin(count), std::end(count), [](int n) { return n > 0; }) ? count : all;
  const int pair = static_cast<int>(std::max_element(from, from + 16 * 8) - from);
  const int fg = pair / 8, bg = pair % 8;
  // The reset leaves nothing of the shell's attributes; the rest of a larger
  // terminal is cleared in the same background.
  out += "\x1b[0;";
  append_number(out, (fg < 8 ? 30 : 90) + kAnsiOf[fg & 7]);
  out += ';';
  append_number(out, 40 + kAnsiOf[bg]);
  out += 'm';
  if (cursor_shown_ < 0) show_cursor(false, out);
  out += "\x1b[2J";
  attr_ = Attributes{fg, bg, 0};
  shown_.fill(Cell{' ', static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)});
  valid_ = true;
}

void TerminalPainter::paint_row(const Cell* now, Cell* shown, int row, std::string& out) {
  constexpr int n = Console::columns;
  int first = 0;
  while (first < n && looks_same(now[first], shown[first])) first++;
  if (first == n) return;
  // Blanks of one background that open the row, some of them to change:
  // one erase to the start of the row may be shorter than going over them.
  int lead = 0;
  while (lead < n && is_blank(now[lead]) && now[lead].bg == now[0].bg) lead++;
  if (lead < 2 || first >= lead || lead == n) {
    paint_cells(now, shown, row, first, out);
    return;
  }
  const Position start = position();
  std::array<Cell, n> plain_shown;
  std::copy(shown, shown + n, plain_shown.begin());
  std::string plain;
  paint_cells(now, plain_shown.data(), row, first, plain);
  const Position after_plain = position();
  go_back(start);
  // The erase takes the cell the cursor is on as well: standing on the
  // first cell after the blanks, the row goes on from there with no move.
  std::string erased;
  move_to(row, lead + 1, erased);
  set_attributes(now[0], erased);
  erased += "\x1b[1K";
  std::array<Cell, n> erased_shown;
  std::copy(shown, shown + n, erased_shown.begin());
  std::fill(erased_shown.begin(), erased_shown.begin() + lead + 1, now[0]);
  int next = lead;
  while (next < n && looks_same(now[next], erased_shown[static_cast<std::size_t>(next)])) next++;
  if (next < n && erased.size() < plain.size()) paint_cells(now, erased_shown.data(), row, next, erased);
  if (erased.size() < plain.size()) {
    out += erased;
    std::copy(erased_shown.begin(), erased_shown.end(), shown);
    return;
  }
  go_back(after_plain);
  out += plain;
  std::copy(plain_shown.begin(), plain_shown.end(), shown);
}

std::size_t TerminalPainter::erase_to_end_bytes(const Cell& blank, int row, int column) const {
  return move_bytes(row, column).size() + attribute_bytes(blank).size() + 3;
}

void TerminalPainter::paint_cells(const Cell* now, Cell* shown, int row, int c, std::string& out) {
  constexpr int n = Console::columns;
  while (c < n) {
    // From here to the end of the row all one blank: erase it, when that is
    // shorter than drawing the cells that differ.
    int tail = n;
    while (tail > c && is_blank(now[tail - 1]) && now[tail - 1].bg == now[c].bg) tail--;
    if (tail == c && is_blank(now[c])) {
      // Erased from where the cursor stands when the cells from there on
      // are the same blanks: no move then.
      int from = c + 1;
      if (row_ == row && column_ >= 1 && column_ <= from) {
        int k = column_ - 1;
        while (k < c && is_blank(now[k]) && now[k].bg == now[c].bg) k++;
        if (k == c) from = column_;
      }
      const std::size_t erase = erase_to_end_bytes(now[c], row, from);
      const Position start = position();
      std::array<Cell, n> drawn;
      std::copy(shown, shown + n, drawn.begin());
      std::string cells;
      draw_differing(now, drawn.data(), row, c, cells);
      if (erase < cells.size()) {
        go_back(start);
        move_to(row, from, out);
        set_attributes(now[c], out);
        out += "\x1b[K";
        std::copy(now + from - 1, now + n, shown + from - 1);
      } else {
        out += cells;
        std::copy(drawn.begin(), drawn.end(), shown);
      }
      return;
    }
    c = paint_step(now, shown, row, c, out);
  }
}

void TerminalPainter::draw_differing(const Cell* now, Cell* shown, int row, int c, std::string& out) {
  while (c < Console::columns) c = paint_step(now, shown, row, c, out);
}

int TerminalPainter::paint_step(const Cell* now, Cell* shown, int row, int c, std::string& out) {
  constexpr int n = Console::columns;
  // A run of blanks in one background inside the row: erased in place.
  int run = c;
  while (run < n && is_blank(now[run]) && now[run].bg == now[c].bg) run++;
  int differing = 0;
  for (int k = c; k < run; ++k) differing += looks_same(now[k], shown[k]) ? 0 : 1;
  if (differing > 9 && run < n) {
    move_to(row, c + 1, out);
    set_attributes(now[c], out);
    out += csi(run - c, 'X', true);
    std::copy(now + c, now + run, shown + c);
    c = run;
  } else {
    move_to(row, c + 1, out);
    set_attributes(now[c], out);
    put_glyph(now[c], out);
    shown[c] = now[c];
    // Past the last column the terminal's cursor is where the terminal
    // likes it; the next move states it in full.
    column_ = c + 1 < n ? c + 2 : 0;
    c++;
  }
  // To the next cell that differs: over the cells between, when they can
  // be sent as they are and that is shorter than a move.
  int next = c;
  while (next < n && looks_same(now[next], shown[next])) next++;
  if (next == n) return n;
  if (column_ == c + 1 && next > c) {
    std::string same;
    bool ok = true;
    for (int k = c; k < next && ok; ++k) {
      ok = drawable_as_is(now[k]);
      if (ok) put_glyph(now[k], same);
    }
    if (ok && same.size() <= move_bytes(row, next + 1).size()) {
      out += same;
      column_ = next + 1;
    }
  }
  return next;
}

void TerminalPainter::paint(const Grid& grid, int cursor_row, int cursor_column, bool cursor_visible,
                            std::string& out) {
  if (!valid_) clear_all(grid, out);
  constexpr int n = Console::columns;
  // The rows at the bottom that are all blanks of one background.
  int blank_from = Console::shown_rows;
  while (blank_from > 0) {
    const Cell* r = grid.data() + (blank_from - 1) * n;
    if (!std::all_of(r, r + n, [&](const Cell& c) {
          return is_blank(c) && c.bg == grid[static_cast<std::size_t>((Console::shown_rows - 1) * n)].bg;
        }))
      break;
    blank_from--;
  }
  for (int r = 0; r < Console::shown_rows; ++r) {
    if (r == blank_from && erase_below(grid, r, out)) break;
    paint_row(grid.data() + r * n, shown_.data() + r * n, r + 1, out);
  }
  if (cursor_visible) move_to(cursor_row, cursor_column, out);
  show_cursor(cursor_visible, out);
}

bool TerminalPainter::erase_below(const Grid& grid, int first, std::string& out) {
  constexpr int n = Console::columns;
  const Cell* from = grid.data() + first * n;
  const Cell* end = grid.data() + Console::shown_rows * n;
  if (std::equal(from, end, shown_.data() + first * n, looks_same)) return false;
  const Position start = position();
  Grid drawn = shown_;
  std::string rows;
  for (int r = first; r < Console::shown_rows; ++r) paint_row(grid.data() + r * n, drawn.data() + r * n, r + 1, rows);
  const Position after_rows = position();
  go_back(start);
  // From where the cursor stands, when the rest of its row is such blanks
  // already; else from the first of the rows.
  std::string erase;
  const int row = row_, column = column_;
  const bool in_place = first > 0 && row == first && column >= 1 &&
                        std::all_of(grid.data() + (row - 1) * n + column - 1, grid.data() + row * n,
                                    [&](const Cell& c) { return is_blank(c) && c.bg == from->bg; }) &&
                        std::equal(grid.data() + (row - 1) * n + column - 1, grid.data() + row * n,
                                   shown_.data() + (row - 1) * n + column - 1, looks_same);
  if (!in_place) move_to(first + 1, 1, erase);
  set_attributes(*from, erase);
  erase += "\x1b[J";
  if (erase.size() >= rows.size()) {
    go_back(after_rows);
    out += rows;
    shown_ = drawn;
    return true;
  }
  out += erase;
  std::copy(from, end, shown_.begin() + first * n);
  return true;
}

void TerminalPainter::paint_notice(int terminal_rows, int terminal_columns, std::string& out) {
  forget();
  out += "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  const int width = std::max(terminal_columns, 1);
  std::vector<std::string> lines = wrap_words("Larder needs a terminal of at least 80 columns and 24 rows.", width);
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
