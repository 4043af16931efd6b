#include "platform/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <thread>

#include "platform/errors.h"
#include "platform/terminal_mode.h"
#include "platform/terminal_painter.h"
#include "platform/terminal_signals.h"

namespace larder {
namespace {

using namespace std::chrono_literals;

// ---- The painter: exact bytes -------------------------------------------

class PainterTest : public ::testing::Test {
 protected:
  TerminalPainter::Grid grid{};
  TerminalPainter painter{true};

  Cell& at(int row, int column) { return grid[(row - 1) * Console::columns + (column - 1)]; }
  std::string paint(int row, int column, bool visible = true) {
    std::string out;
    painter.paint(grid, row, column, visible, out);
    return out;
  }
};

TEST_F(PainterTest, FirstPaintClearsAndSendsWhatDiffersFromTheClear) {
  at(1, 1).ch = 'H';
  at(24, 80).ch = 'Z';
  at(25, 1).ch = 'X';  // row 25 is never sent: a 24-row terminal would scroll
  EXPECT_EQ(paint(1, 1), "\x1b[0;37;40m\x1b[?25l\x1b[2J\x1b[HH\x1b[24;80HZ\x1b[H\x1b[?25h");
}

TEST_F(PainterTest, OnlyChangesAreSent) {
  paint(10, 20);
  EXPECT_EQ(paint(10, 20), "");
  at(10, 20).ch = 'A';  // a keystroke echoed in a field costs its byte
  EXPECT_EQ(paint(10, 21), "A");
  at(10, 20).ch = '*';  // and a Backspace over it
  EXPECT_EQ(paint(10, 20), "\x1b[D*\x1b[D");
  // Within the row: the shortest move, or the cells between when shorter.
  at(10, 22).ch = 'C';
  at(10, 25).ch = 'B';
  EXPECT_EQ(paint(10, 21), "\x1b[2CC  B\x1b[5D");
  // Another row: a full position, the column left out when it is 1.
  at(12, 5).ch = 'x';
  at(14, 1).ch = 'y';
  EXPECT_EQ(paint(3, 3), "\x1b[12;5Hx\x1b[14Hy\x1b[3;3H");
  // A blank's foreground cannot be seen: changing it sends nothing.
  at(2, 2).fg = 12;
  EXPECT_EQ(paint(3, 3), "");
}

TEST_F(PainterTest, ColoursChangeOnlyWhatDiffers) {
  paint(1, 1);
  at(5, 1) = Cell{'Y', 14, 1};
  at(5, 2) = Cell{'!', 31, 0};  // blinking bright white
  at(5, 3) = Cell{'n', 7, 0};
  at(5, 4) = Cell{'m', 7, 0};
  EXPECT_EQ(paint(1, 1), "\x1b[5H\x1b[93;44mY\x1b[97;40;5m!\x1b[37;25mnm\x1b[H");
}

TEST_F(PainterTest, ControlBytesAreDrawnAsGlyphs) {
  paint(1, 1);
  at(2, 1).ch = 0x1B;
  at(2, 2).ch = 0x07;
  at(2, 3).ch = 0x0D;
  at(2, 4).ch = 0xC9;
  EXPECT_EQ(paint(1, 1), "\x1b[B←•♪╔\x1b[H");
}

TEST_F(PainterTest, AsciiStandInsWithoutUtf8) {
  TerminalPainter ascii(false);
  std::string out;
  ascii.paint(grid, 1, 1, false, out);
  at(1, 1).ch = 0xC9;
  at(1, 2).ch = 0xCD;
  at(1, 3).ch = 0xBB;
  at(1, 4).ch = 0x1B;
  out.clear();
  ascii.paint(grid, 1, 1, false, out);
  EXPECT_EQ(out, "\x1b[H+=+<");
}

TEST_F(PainterTest, CursorShownAndHiddenOnlyOnChange) {
  paint(1, 1, true);
  EXPECT_EQ(paint(1, 1, false), "\x1b[?25l");
  EXPECT_EQ(paint(4, 4, false), "");
  EXPECT_EQ(paint(4, 4, true), "\x1b[4;4H\x1b[?25h");
}

TEST_F(PainterTest, WritingTheLastColumnForgetsWhereTheCursorIs) {
  paint(1, 1);
  at(3, 80).ch = 'e';
  at(3, 79).ch = 'd';
  EXPECT_EQ(paint(3, 80), "\x1b[3;79Hde\x1b[3;80H");
}

TEST(PainterNotice, SmallTerminalGetsACentredNotice) {
  TerminalPainter painter(true);
  std::string out;
  painter.paint_notice(20, 70, out);
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  // 59 characters on a 70-column terminal start at column 6.
  EXPECT_NE(out.find("\x1b[10;6HLarder needs a terminal of at least 80 columns and 24 rows."), std::string::npos)
      << testing::PrintToString(out);
  EXPECT_NE(out.find("This one has 70 columns and 20 rows."), std::string::npos);
  // Narrower than the notice: wrapped at the words, nothing past the edge.
  out.clear();
  painter.paint_notice(10, 30, out);
  EXPECT_NE(out.find("Larder needs a terminal of at"), std::string::npos);
  EXPECT_NE(out.find("least 80 columns and 24 rows."), std::string::npos);
}

// ---- The console on a pseudo-terminal ---------------------------------

class TerminalOnPty : public ::testing::Test {
 protected:
  int master = -1;
  int slave = -1;
  termios before{};

  void SetUp() override {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    ASSERT_EQ(tcgetattr(slave, &before), 0);
  }
  void TearDown() override {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }

  // Everything the program has written, once it has been quiet a while.
  std::string output(std::chrono::milliseconds quiet = 50ms) {
    std::string out;
    for (;;) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(quiet.count())) <= 0) return out;
      char buf[4096];
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) return out;
      out.append(buf, static_cast<std::size_t>(n));
    }
  }
  // The output up to and including the needle, waiting up to two seconds
  // for it (a child process may be slow to be scheduled).
  std::string output_until(std::string_view needle) {
    std::string out;
    for (int i = 0; i < 40 && out.find(needle) == std::string::npos; ++i) out += output();
    return out;
  }
  void type(std::string_view bytes) {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Polls until the console has read everything typed, each poll finding
  // no key.
  void poll_until_read(TerminalConsole& con) {
    int waiting = 1;
    for (int i = 0; i < 400 && waiting > 0; ++i) {
      EXPECT_EQ(con.poll_key(), "");
      ASSERT_EQ(ioctl(slave, FIONREAD, &waiting), 0);
      if (waiting > 0) std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(con.poll_key(), "");
  }
  void resize(int rows, int columns) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(columns);
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &ws), 0);
  }
};

TEST_F(TerminalOnPty, RawModeIsSetAndRestored) {
  ASSERT_TRUE(before.c_lflag & ICANON);  // the pty starts as a shell has it
  {
    TerminalConsole con(slave, slave, true);
    termios raw{};
    ASSERT_EQ(tcgetattr(slave, &raw), 0);
    EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | IEXTEN));
    EXPECT_TRUE(raw.c_lflag & ISIG);
    EXPECT_TRUE(raw.c_lflag & NOFLSH);
    EXPECT_FALSE(raw.c_iflag & (IXON | ICRNL));
    EXPECT_EQ(raw.c_cc[VQUIT], _POSIX_VDISABLE);
    EXPECT_EQ(raw.c_cc[VINTR], before.c_cc[VINTR]);
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_EQ(raw.c_oflag, before.c_oflag);
    EXPECT_EQ(output(), "\x1b[?1049h\x1b[?7l\x1b[?25l");

    con.restore();
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cc[VQUIT], before.c_cc[VQUIT]);
    EXPECT_EQ(output(), "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l");
    con.restore();
  }
  // Neither the second restore nor the destructor writes again.
  EXPECT_EQ(output(), "");
}

TEST_F(TerminalOnPty, ExitDrainsWaitingInput) {
  {
    TerminalConsole con(slave, slave, true);
    type("late reply");
    // The reply must be waiting on the terminal before the console closes.
    int queued = 0;
    for (int i = 0; i < 2000 && queued < 10; ++i) {
      pollfd p{slave, POLLIN, 0};
      poll(&p, 1, 1);
      ASSERT_EQ(ioctl(slave, FIONREAD, &queued), 0);
    }
    ASSERT_EQ(queued, 10);
  }
  int waiting = -1;
  ASSERT_EQ(ioctl(slave, FIONREAD, &waiting), 0);
  EXPECT_EQ(waiting, 0);
}

TEST_F(TerminalOnPty, KeyWaitShowsTheScreenThenOnlyTheChanges) {
  TerminalConsole con(slave, slave, true);
  output();
  con.move_cursor(3, 10);
  con.write_text("Hello");
  type("x");
  EXPECT_EQ(con.read_key(), "x");
  EXPECT_EQ(output(), "\x1b[0;37;40m\x1b[2J\x1b[3;10HHello\x1b[?25h");

  con.write_text("!");
  type("\r");
  EXPECT_EQ(con.read_key(), "\r");
  EXPECT_EQ(output(), "!");  // the cursor was already after "Hello"

  con.move_cursor(20, 1);
  con.set_colour(31, 1);
  con.write_text("Alert");
  con.move_cursor(3, 16, false);
  con.flush();
  EXPECT_EQ(output(), "\x1b[20H\x1b[97;44;5mAlert\x1b[?25l");
}

TEST_F(TerminalOnPty, KeysArriveAsTheProgramKnowsThem) {
  TerminalConsole con(slave, slave, true);
  // Ctrl-Q and Ctrl-S reach us (no flow control), DEL is Backspace, CR stays
  // CR, cursor keys are two characters.
  type("\x11\x13\x7f\r\x1b[B\xC3\xA9");
  EXPECT_EQ(con.read_key(), "\x11");
  EXPECT_EQ(con.read_key(), "\x13");
  EXPECT_EQ(con.read_key(), "\b");
  EXPECT_EQ(con.read_key(), "\r");
  EXPECT_EQ(con.read_key(), extended_key(extended::down));
  EXPECT_EQ(con.read_key(), "\x82");
}

TEST_F(TerminalOnPty, LoneEscapeComesAfterTheTimeout) {
  TerminalConsole con(slave, slave, true);
  type("\x1b");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(con.read_key(), "\x1b");
  EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
}

TEST_F(TerminalOnPty, PollNeverBlocks) {
  TerminalConsole con(slave, slave, true);
  EXPECT_EQ(con.poll_key(), "");
  type("k");
  Key k;
  for (int i = 0; i < 100 && k.empty(); ++i) {
    k = con.poll_key();
    if (k.empty()) std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(k, "k");
}

TEST_F(TerminalOnPty, BeepIsBel) {
  TerminalConsole con(slave, slave, true);
  output();
  con.beep();
  EXPECT_EQ(output(), "\a");
  EXPECT_EQ(con.beep_count(), 1);
}

TEST_F(TerminalOnPty, InterruptEndsTheNextKeyWait) {
  TerminalConsole con(slave, slave, true);
  raise(SIGINT);
  try {
    con.read_key();
    FAIL() << "read_key returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 130);
    EXPECT_FALSE(end.hangup);
  }
  // Every later wait ends too, polls included.
  EXPECT_THROW(con.poll_key(), ProgramEnd);
  output();
  con.restore();
  EXPECT_EQ(output(), std::string(leave_sequence()));
}

TEST_F(TerminalOnPty, InterruptWakesABlockedWait) {
  TerminalConsole con(slave, slave, true);
  output();
  // The key wait paints the screen just before it blocks: the signal is sent
  // once that paint reaches the terminal.
  std::thread interrupter([this] {
    pollfd p{master, POLLIN, 0};
    poll(&p, 1, 5000);
    kill(getpid(), SIGTERM);
  });
  try {
    con.read_key();
    ADD_FAILURE() << "read_key returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 128 + SIGTERM);
  }
  interrupter.join();
}

TEST_F(TerminalOnPty, HangupLeavesWithoutWriting) {
  TerminalConsole con(slave, slave, true);
  output();
  raise(SIGHUP);
  try {
    con.read_key();
    FAIL() << "read_key returned";
  } catch (const ProgramEnd& end) {
    EXPECT_TRUE(end.hangup);
  }
  con.beep();
  con.restore();
  EXPECT_EQ(output(), "");
}

TEST_F(TerminalOnPty, ClosedTerminalEndsLikeAHangup) {
  TerminalConsole con(slave, slave, true);
  close(master);
  master = -1;
  try {
    con.read_key();
    FAIL() << "read_key returned";
  } catch (const ProgramEnd& end) {
    EXPECT_TRUE(end.hangup);
  }
}

TEST_F(TerminalOnPty, ResizeRedrawsAndSmallTerminalGetsANotice) {
  TerminalConsole con(slave, slave, true);
  con.write_text("Grid text");
  con.flush();
  output();

  resize(20, 70);
  raise(SIGWINCH);
  // Keys typed under the notice were typed blind: none reaches the program.
  type("ab");
  poll_until_read(con);
  con.flush();
  std::string small = output();
  EXPECT_NE(small.find("Larder needs a terminal of at least 80 columns and 24 rows."), std::string::npos);
  EXPECT_NE(small.find("70 columns and 20 rows"), std::string::npos);
  EXPECT_EQ(small.find("Grid text"), std::string::npos);
  // The notice is not sent again at every wait, and the grid waits.
  con.write_text(" more");
  con.flush();
  EXPECT_EQ(output(), "");

  resize(24, 80);  // exactly big enough: row 25 is never written
  raise(SIGWINCH);
  type("c");
  EXPECT_EQ(con.read_key(), "c");
  std::string big = output();
  EXPECT_NE(big.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(big.find("Grid text more"), std::string::npos);
  EXPECT_EQ(big.find("\x1b[25;"), std::string::npos);
}

TEST_F(TerminalOnPty, CtrlLRepaintsEverythingAndIsNoKey) {
  TerminalConsole con(slave, slave, true);
  con.move_cursor(5, 3);
  con.write_text("Kept text");
  con.flush();
  output();
  type("\x0cz");
  EXPECT_EQ(con.read_key(), "z");
  std::string again = output();
  EXPECT_NE(again.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(again.find("\x1b[5;3HKept text"), std::string::npos) << testing::PrintToString(again);
  // While busy, a poll answers it the same way.
  type("\x0c");
  std::string polled;
  for (int i = 0; i < 200 && polled.find("Kept text") == std::string::npos; ++i) {
    EXPECT_EQ(con.poll_key(), "");
    polled += output(5ms);
  }
  EXPECT_NE(polled.find("Kept text"), std::string::npos);
}

TEST_F(TerminalOnPty, TimedKeyWaitShowsTheScreenAndEndsAtAKeyOrTheLimit) {
  TerminalConsole con(slave, slave, true);
  con.write_text("Title");
  type("k");
  EXPECT_EQ(con.read_key_for(10s), "k");
  EXPECT_NE(output().find("Title"), std::string::npos);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(con.read_key_for(30ms), "");
  EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
}

TEST_F(TerminalOnPty, ResizeToTheSameSizeSendsOnlyTheChanges) {
  TerminalConsole con(slave, slave, true);
  con.write_text("Grid text");
  con.flush();
  output();
  // A window-size signal that leaves the size as it was (a window dragged
  // back, a multiplexer telling every pane).
  resize(25, 80);
  raise(SIGWINCH);
  con.write_text("!");
  type("a");
  EXPECT_EQ(con.read_key(), "a");
  EXPECT_EQ(output(), "!");
  // Growing repaints in full.
  resize(26, 81);
  raise(SIGWINCH);
  type("b");
  EXPECT_EQ(con.read_key(), "b");
  EXPECT_NE(output().find("\x1b[2J"), std::string::npos);
}

TEST_F(TerminalOnPty, SmallAtTheStartShowsTheNotice) {
  resize(23, 80);
  TerminalConsole con(slave, slave, true);
  con.flush();
  std::string out = output();
  EXPECT_NE(out.find("This one has 80 columns and 23 rows."), std::string::npos);
}

// The rest run the console in a child process: stopping and dying are
// what is tested.

// Waits for the child to stop or end; false after two seconds.
bool wait_child(pid_t pid, int& status, int options) {
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, &status, options | WNOHANG) == pid) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

TEST_F(TerminalOnPty, SuspendRestoresTheShellAndResumeRepaints) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setpgid(0, 0);  // a stop signal in an orphaned group would be dropped
    int code = 1;
    try {
      TerminalConsole con(slave, slave, true);
      con.write_text("Before");
      con.flush();
      raise(SIGTSTP);  // as Ctrl-Z would
      if (con.read_key() == "q") code = 0;
    } catch (...) {
      code = 2;
    }
    _exit(code);
  }
  int status = 0;
  ASSERT_TRUE(wait_child(pid, status, WUNTRACED));
  ASSERT_TRUE(WIFSTOPPED(status));
  std::string before_stop = output();
  EXPECT_NE(before_stop.find("Before"), std::string::npos);
  EXPECT_EQ(before_stop.substr(before_stop.size() - leave_sequence().size()), leave_sequence());
  termios stopped{};
  ASSERT_EQ(tcgetattr(slave, &stopped), 0);
  EXPECT_TRUE(stopped.c_lflag & ICANON);
  EXPECT_TRUE(stopped.c_iflag & IXON);

  kill(pid, SIGCONT);
  std::string resumed = output_until("Before");
  EXPECT_EQ(resumed.rfind(std::string(enter_sequence()), 0), 0u) << testing::PrintToString(resumed);
  EXPECT_NE(resumed.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(resumed.find("Before"), std::string::npos);
  termios raw{};
  ASSERT_EQ(tcgetattr(slave, &raw), 0);
  EXPECT_FALSE(raw.c_lflag & ICANON);
  type("q");
  ASSERT_TRUE(wait_child(pid, status, 0));
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(TerminalOnPty, FatalSignalRestoresTheTerminal) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    TerminalConsole con(slave, slave, true);
    con.write_text("Doomed");
    con.flush();
    std::abort();
  }
  int status = 0;
  ASSERT_TRUE(wait_child(pid, status, 0));
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  std::string out = output();
  EXPECT_NE(out.find("Doomed"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - leave_sequence().size()), leave_sequence());
  termios after{};
  ASSERT_EQ(tcgetattr(slave, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

// A poll takes the signals without a system call when none came; that
// must never leave a wake byte behind, or every later key wait would spin.
TEST(TerminalSignals, TakingLeavesNothingToWakeFor) {
  ASSERT_TRUE(terminal_signals::install());
  auto readable = [] {
    pollfd p{terminal_signals::wake_fd(), POLLIN, 0};
    return poll(&p, 1, 0) > 0;
  };
  EXPECT_FALSE(terminal_signals::take().resized);
  raise(SIGWINCH);
  EXPECT_TRUE(readable());
  EXPECT_TRUE(terminal_signals::take().resized);
  EXPECT_FALSE(readable());
  EXPECT_FALSE(terminal_signals::take().resized);
  raise(SIGWINCH);
  raise(SIGCONT);
  const terminal_signals::Pending p = terminal_signals::take();
  EXPECT_TRUE(p.resized);
  EXPECT_TRUE(p.continued);
  EXPECT_FALSE(readable());
  terminal_signals::uninstall();
}

TEST(TerminalLocale, Utf8IsToldFromTheEnvironment) {
  const char* old = getenv("LC_ALL");
  const std::string saved = old ? old : "";
  const std::string program_locale = setlocale(LC_CTYPE, nullptr);
  setenv("LC_ALL", "C", 1);
  EXPECT_FALSE(locale_is_utf8());
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_TRUE(locale_is_utf8());
  EXPECT_EQ(setlocale(LC_CTYPE, nullptr), program_locale);
  if (old) {
    setenv("LC_ALL", saved.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

TEST(OpenTerminal, WithoutATerminalSaysSo) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setsid();  // no controlling terminal any more
    try {
      open_terminal();
    } catch (const std::runtime_error& e) {
      _exit(std::string(e.what()).find("/dev/tty") != std::string::npos ? 0 : 1);
    }
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace larder
