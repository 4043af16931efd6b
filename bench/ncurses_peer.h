#pragma once
// What a curses program sends for the same cells in the same colours, on
// a common terminal type: the peer of the terminal-traffic figures.
#include "platform/terminal_painter.h"

namespace larder::bench {

struct Screen {
  TerminalPainter::Grid grid{};
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_visible = false;
};

struct CursesBytes {
  long first = 0;      // the screen drawn over a cleared terminal, its clear included
  long unchanged = 0;  // the same screen refreshed again after touching it all
  long change = 0;     // then the next screen
};

// Runs curses in a child process, its output into a file.
CursesBytes curses_bytes(const Screen& screen, const Screen& next);

}  // namespace larder::bench
