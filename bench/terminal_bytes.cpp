/*
 * Counts the bytes Larder sends to draw and change its screens, and sets them beside the bytes of
 * the screens' content or those ncurses needs. terminal_figures runs scripted sessions on a
 * console that records the screen at each key wait, then picks the screens to measure mostly by
 * their place from the end of that record. The counts are made afterwards from the recorded cells.
 * A change to a script, or to the number of key waits, moves those places.
 */
#include "terminal_bytes.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <map>
#include <stdexcept>

#include "dataset.h"
#include "frame/screens.h"
#include "larder_side.h"
#include "ncurses_peer.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/terminal_console.h"

namespace larder::bench {
namespace {

// A scripted console that keeps the screen of every key wait.
class CapturingConsole : public ScriptedConsole {
 public:
  Key read_key() override {
    // Kept before the key is read, so each entry is the screen its key answers, and the last wait
    // is recorded even if the script has no key left for it.
    waits.push_back(Screen{cells(), cursor_row(), cursor_column(), cursor_visible()});
    return ScriptedConsole::read_key();
  }
  std::vector<Screen> waits;
};

std::string sgr_length_text(int n) { return std::to_string(n); }

// What a screen holds, in bytes: its cells that differ from a cleared
// screen, with the colour changes and cursor moves they need, and the
// final cursor place. The clear is in the colour most blanks have.
long content_bytes(const Screen& s) {
  std::map<int, int> blanks;
  for (const Cell& c : s.grid)
    if (c.ch == ' ') blanks[c.bg]++;
  // Colours come in rising order and only a larger count replaces the choice, so a tie goes to the
  // lowest; a screen without blanks is taken as cleared in colour 0.
  int clear_bg = 0, most = -1;
  for (auto [bg, n] : blanks)
    if (n > most) most = n, clear_bg = bg;
  long bytes = 0;
  int fg = -1, bg = clear_bg, blink = -1;
  for (int r = 0; r < Console::rows; ++r) {
    bool after_visible = false;
    for (int c = 0; c < Console::columns; ++c) {
      const Cell& cell = s.grid[static_cast<std::size_t>(r * Console::columns + c)];
      const bool blank = cell.ch == ' ';
      // The clear has already drawn such a cell. Skipping it leaves the cursor behind, so the next
      // cell drawn needs a move.
      if (blank && cell.bg == clear_bg) {
        after_visible = false;
        continue;
      }
      if (!after_visible)
        bytes += static_cast<long>(3 + std::to_string(r + 1).size() + std::to_string(c + 1).size());  // ESC [ r ; c H
      std::string params;
      // Only the length of params counts, so 30 and 40 serve for whichever two-digit colour code
      // is needed. A change of both colours gives "30;40", which with ESC [ and m makes 8 bytes.
      auto add = [&](int code) { params += (params.empty() ? "" : ";") + sgr_length_text(code); };
      // A space shows no foreground, so colour and blink changes wait for the next visible
      // character. The low four bits of fg are the colour, and 16 or more means blinking.
      if (!blank && (cell.fg & 15) != fg) add(30), fg = cell.fg & 15;
      if (cell.bg != bg) add(40), bg = cell.bg;
      if (!blank && (cell.fg >= 16) != (blink == 1)) add(cell.fg >= 16 ? 5 : 25), blink = cell.fg >= 16;
      if (!params.empty()) bytes += static_cast<long>(3 + params.size());
      bytes += static_cast<long>(cp437_glyph_utf8(cell.ch).size());
      after_visible = true;
    }
  }
  if (s.cursor_visible)
    bytes += static_cast<long>(4 + std::to_string(s.cursor_row).size() + std::to_string(s.cursor_column).size());
  return bytes;
}

long painter_first(const Screen& s) {
  TerminalPainter painter(true);
  painter.invalidate();
  std::string out;
  painter.paint(s.grid, s.cursor_row, s.cursor_column, s.cursor_visible, out);
  return static_cast<long>(out.size());
}

long painter_change(const Screen& from, const Screen& to) {
  TerminalPainter painter(true);
  std::string out;
  painter.paint(from.grid, from.cursor_row, from.cursor_column, from.cursor_visible, out);
  // The first paint only tells the painter what is on the screen; its bytes are dropped so that
  // the change alone is counted.
  out.clear();
  painter.paint(to.grid, to.cursor_row, to.cursor_column, to.cursor_visible, out);
  return static_cast<long>(out.size());
}

std::string drain(int fd) {
  std::string out;
  char buf[4096];
  pollfd p{fd, POLLIN, 0};
  // The output counts as complete once 50 ms pass with nothing new. The test on n also ends the
  // loop when the other side has closed, where poll would go on reporting an event.
  while (poll(&p, 1, 50) > 0) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

// The bytes a real terminal console sends when told of a window-size
// change that left the size as it was.
long unchanged_resize_bytes(const Screen& s) {
  int master = -1, slave = -1;
  winsize ws{};
  // The pty has the console's own size, so the signal below finds the size unchanged.
  ws.ws_row = Console::rows;
  ws.ws_col = Console::columns;
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty");
  long bytes = -1;
  {
    TerminalConsole con(slave, slave, true);
    for (int r = 1; r <= Console::rows; ++r)
      for (int c = 1; c <= Console::columns; ++c) {
        const Cell& cell = s.grid[static_cast<std::size_t>((r - 1) * Console::columns + (c - 1))];
        con.set_colour(cell.fg, cell.bg);
        con.move_cursor(r, c);
        // The bottom-right cell is not written, as a character there makes many consoles scroll.
        if (r < Console::rows || c < Console::columns) con.write_text(std::string(1, static_cast<char>(cell.ch)));
      }
    con.move_cursor(s.cursor_row, s.cursor_column, s.cursor_visible);
    con.flush();
    // Throws away the bytes of the first drawing, leaving only the answer to the signal to be
    // counted.
    drain(master);
    // raise returns only after a handler has run, so the poll_key that follows comes after the
    // signal was handled.
    raise(SIGWINCH);
    con.poll_key();
    con.flush();
    // Counted inside the block, before the console's destructor can add bytes of its own.
    bytes = static_cast<long>(drain(master).size());
  }
  close(slave);
  close(master);
  return bytes;
}

}  // namespace

std::vector<Figure> terminal_figures() {
  ScratchDir dir;
  const tool::Source source = tool::parse_source(collection_text(100, Spread::buckets), "bench.txt");
  CapturingConsole con;
  LarderSide side(dir.path(), source, &con);
  // Colour answer, drive B, the file, item 1, Return for the criteria, a letter.
  con.type("ybbench\r1\rC");
  try {
    run(side.session());
  } catch (const ProgramEnd&) {
  }
  // The references below point into this vector, so they hold only because the session is over and
  // adds no more screens.
  const std::vector<Screen>& w = con.waits;
  if (w.size() < 6) throw std::runtime_error("the screens to measure did not come up");
  const Screen& first = w.front();
  // Counted back from the last wait, which shows the letter typed: "C" answered the field, Return
  // the form and "1" the menu.
  const Screen& menu = w[w.size() - 4];
  const Screen& form = w[w.size() - 3];
  const Screen& field = w[w.size() - 2];
  const Screen& typed = w.back();

  std::vector<Figure> figures;
  for (const auto& [name, screen, next] :
       {std::tuple<std::string, const Screen*, const Screen*>{"first screen", &first, &w[1]},
        {"main menu", &menu, &form},
        {"the form", &form, &field}}) {
    const long ours = painter_first(*screen);
    figures.push_back(ratio_figure("bytes, " + name + " over a cleared terminal", static_cast<double>(ours),
                                   static_cast<double>(content_bytes(*screen)), "bytes", 1.3, "its content"));
    // Only the count for the first drawing is used here; next supplies the second screen the call
    // takes.
    const CursesBytes curses = curses_bytes(*screen, *next);
    figures.push_back(ratio_figure("bytes, " + name + " over a cleared terminal", static_cast<double>(ours),
                                   static_cast<double>(curses.first), "bytes", 1.0, "ncurses"));
  }
  {
    // Escape from the search screen: the main menu drawn over the form.
    CapturingConsole back;
    // A directory of its own keeps the files of the first session out of this one.
    ScratchDir back_dir;
    LarderSide back_side(back_dir.path(), source, &back);
    back.type("ybbench\r1\x1b");
    try {
      run(back_side.session());
    } catch (const ProgramEnd&) {
    }
    const std::vector<Screen>& b = back.waits;
    if (b.size() < 3) throw std::runtime_error("the main menu did not come back after Escape");
    // Escape answered the last wait but one, so that is the search screen, and the last is the
    // menu it led back to.
    const Screen& search = b[b.size() - 2];
    const Screen& again = b.back();
    figures.push_back(ratio_figure("bytes, main menu after Escape from the search screen",
                                   static_cast<double>(painter_change(search, again)),
                                   static_cast<double>(curses_bytes(search, again).change), "bytes", 1.0, "ncurses"));
  }
  const CursesBytes unchanged = curses_bytes(menu, form);
  figures.push_back(limit_figure("bytes, main menu redrawn, size unchanged",
                                 static_cast<double>(unchanged_resize_bytes(menu)),
                                 static_cast<double>(unchanged.unchanged), "bytes", 10, "ncurses"));
  const CursesBytes key = curses_bytes(field, typed);
  figures.push_back(limit_figure("bytes, a character typed in a field",
                                 static_cast<double>(painter_change(field, typed)), static_cast<double>(key.change),
                                 "bytes", 16, "ncurses"));
  return figures;
}

}  // namespace larder::bench
