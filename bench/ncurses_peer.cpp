/*
 * Measures how many bytes curses sends for one screen, for that screen touched and refreshed
 * again, and for the screen after it. A forked child draws into a temporary file and takes the
 * file position after each refresh; the differences go back to the parent through a pipe. The
 * child keeps the curses state, locale and environment changes out of the calling process.
 */
#include "ncurses_peer.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <map>

#include "platform/cp437.h"

namespace larder::bench {
namespace {

// Swaps bits 0 and 2, from PC colour order, where blue is 1, to ANSI order, where blue is 4.
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

class Pairs {
 public:
  // Foreground 12 on background 1 has key 97 and is set up as curses colours 9 and 4. Numbers
  // start at 1 because pair 0 is the curses default. start_color must have run before the first
  // call.
  short of(int fg, int bg) {
    const int key = (fg & 15) * 8 + (bg & 7);
    auto it = pairs_.find(key);
    if (it != pairs_.end()) return it->second;
    const short n = static_cast<short>(pairs_.size() + 1);
    init_pair(n, static_cast<short>(kAnsiOf[fg & 7] + (fg & 8)), static_cast<short>(kAnsiOf[bg & 7]));
    pairs_[key] = n;
    return n;
  }

 private:
  std::map<int, short> pairs_;
};

void draw(const Screen& s, Pairs& pairs) {
  for (int r = 0; r < Console::rows; ++r)
    for (int c = 0; c < Console::columns; ++c) {
      const Cell& cell = s.grid[static_cast<std::size_t>(r * Console::columns + c)];
      wchar_t wide[2] = {0, 0};
      const std::string_view glyph = cp437_glyph_utf8(cell.ch);
      std::mbstate_t state{};
      // Decodes UTF-8 only because curses_bytes has set a UTF-8 locale first.
      std::mbrtowc(&wide[0], glyph.data(), glyph.size(), &state);
      cchar_t cc{};
      const attr_t attrs = cell.fg >= 16 ? A_BLINK : A_NORMAL;
      setcchar(&cc, wide, attrs, pairs.of(cell.fg, cell.bg), nullptr);
      mvwadd_wch(stdscr, r, c, &cc);  // the last cell answers ERR, but is drawn
    }
  if (s.cursor_visible) {
    curs_set(1);
    // Screen counts from 1, curses from 0. The move comes after the cells, since adding a cell
    // moves the cursor too.
    move(s.cursor_row - 1, s.cursor_column - 1);
  } else {
    curs_set(0);
  }
}

long written(std::FILE* out) {
  std::fflush(out);
  return static_cast<long>(lseek(fileno(out), 0, SEEK_CUR));
}

// The colours most blanks of the screen have: the curses background.
std::pair<int, int> commonest_blank(const Screen& s) {
  std::map<int, int> count;
  for (const Cell& c : s.grid)
    if (c.ch == ' ') count[(c.fg & 15) * 8 + c.bg]++;
  int best = 7 * 8, most = -1;
  // On a tie the lowest key wins. With no blanks at all, best stays 56: foreground 7 on background
  // 0.
  for (auto [key, n] : count)
    if (n > most) most = n, best = key;
  return {best / 8, best % 8};
}

}  // namespace

CursesBytes curses_bytes(const Screen& screen, const Screen& next) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fds[0]);
    std::setlocale(LC_ALL, "C.UTF-8");
    // The output is a file with no window size to ask for, so the size has to be in the
    // environment before newterm.
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    std::FILE* out = std::tmpfile();
    std::FILE* in = std::fopen("/dev/null", "r");
    char type[] = "xterm-256color";
    newterm(type, out, in);
    start_color();
    Pairs pairs;
    const auto [fg, bg] = commonest_blank(screen);
    bkgdset(' ' | COLOR_PAIR(pairs.of(fg, bg)));
    CursesBytes b;
    // The terminal set up and cleared, then the screen over it.
    curs_set(0);
    refresh();
    const long cleared = written(out);
    draw(screen, pairs);
    refresh();
    const long drawn = written(out);
    touchwin(stdscr);
    refresh();
    const long again = written(out);
    draw(next, pairs);
    refresh();
    const long changed = written(out);
    endwin();
    // The clear itself counts, as it does for Larder.
    b.first = drawn - cleared + 7;
    b.unchanged = again - drawn;
    b.change = changed - again;
    if (write(pipe_fds[1], &b, sizeof b) != sizeof b) _exit(1);
    // Leaves without the exit handlers and stdio buffers inherited from the parent.
    _exit(0);
  }
  // While the parent held this end open, read would not see end of file if the child died early.
  close(pipe_fds[1]);
  CursesBytes b{};
  if (read(pipe_fds[0], &b, sizeof b) != sizeof b) b = CursesBytes{-1, -1, -1};
  close(pipe_fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return b;
}

}  // namespace larder::bench
