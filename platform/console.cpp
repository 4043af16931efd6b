#include "platform/console.h"

#include <algorithm>

namespace larder {

Console::Console() { cells_.fill(Cell{}); }

namespace {
// A disk taken out during a long busy stretch is seen within this time.
constexpr auto kPollEpoch = std::chrono::milliseconds(50);
}  // namespace

void Console::note_key_wait() {
  input_epoch_++;
  polls_since_clock_ = 0;
  epoch_started_ = std::chrono::steady_clock::now();
}

void Console::note_poll() {
  // The clock is read every so many polls: a poll costs next to nothing.
  if (++polls_since_clock_ < 64) return;
  polls_since_clock_ = 0;
  const auto now = std::chrono::steady_clock::now();
  if (now - epoch_started_ < kPollEpoch) return;
  input_epoch_++;
  epoch_started_ = now;
}

void Console::move_cursor(int row, int column) {
  row_ = std::clamp(row, 1, rows);
  column_ = std::clamp(column, 1, columns);
}

void Console::move_cursor(int row, int column, bool visible) {
  move_cursor(row, column);
  cursor_visible_ = visible;
}

void Console::show_cursor(bool visible) { cursor_visible_ = visible; }

void Console::clear_screen() {
  Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  cells_.fill(blank);
  grid_writes_++;
  row_ = 1;
  column_ = 1;
}

void Console::set_colour(int fg, int bg) {
  fg_ = std::clamp(fg, 0, 31);
  bg_ = std::clamp(bg, 0, 7);
}

void Console::set_border(int) {}

void Console::set_text_mode(bool) {}

void Console::beep() {
  beeps_++;
  sound_beep();
}

void Console::put(std::uint8_t ch) {
  if (column_ > columns) {
    if (row_ == rows) return;  // the last cell is never passed: no scrolling
    row_++;
    column_ = 1;
  }
  grid_writes_++;
  cells_[(row_ - 1) * columns + (column_ - 1)] =
      Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  column_++;
}

void Console::write_text(std::string_view text, bool end) {
  for (char c : text) put(static_cast<std::uint8_t>(c));
  if (column_ > columns) {
    // A text that fills its row leaves the cursor at the start of the next
    // one, and a line end asked for with it does not add a second.
    end_line();
    return;
  }
  if (end) end_line();
}

void Console::end_line() {
  if (row_ < rows) row_++;
  column_ = 1;
}

void Console::tab_to(int column) {
  column = std::clamp(column, 1, columns);
  while (column_ < column) put(' ');
}

void Console::spaces(int n) {
  for (int i = 0; i < n; ++i) put(' ');
  if (column_ > columns) end_line();
}

const Cell& Console::cell(int row, int column) const {
  row = std::clamp(row, 1, rows);
  column = std::clamp(column, 1, columns);
  return cells_[(row - 1) * columns + (column - 1)];
}

std::string Console::row_text(int row) const { return text_at(row, 1, columns); }

std::string Console::text_at(int row, int column, int length) const {
  std::string out;
  for (int c = column; c < column + length && c <= columns; ++c) out.push_back(static_cast<char>(cell(row, c).ch));
  return out;
}

}  // namespace larder
