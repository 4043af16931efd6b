#pragma once
// The console on a real terminal. The grid is sent when the program waits
// for a key (only what changed since the last time), keys come through the
// KeyDecoder, and the terminal is put back as it was on every way out.
//
// Ctrl-C, SIGTERM and SIGHUP make the next key wait throw ProgramEnd
// (status 128 + signal; on SIGHUP, or when the terminal goes away, with
// hangup set, after which nothing more is written to it). Ctrl-Z suspends
// at the next key wait, with the shell's terminal modes back, and a resume
// repaints. A terminal smaller than 80x24 shows a notice instead of the
// grid until it is big enough again, and keys typed under it are dropped.
// Ctrl-L at any key wait sends the whole screen again (something else may
// have written over it); it never reaches the program.
#include <termios.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/terminal_painter.h"

namespace larder {

class TerminalConsole : public Console {
 public:
  // in_fd and out_fd must be a terminal (both may be the same fd); they are
  // closed at the end if owns_fds. Throws std::runtime_error if in_fd is no
  // terminal.
  TerminalConsole(int in_fd, int out_fd, bool utf8, bool owns_fds = false,
                  std::chrono::milliseconds escape_timeout = KeyDecoder::default_escape_timeout);
  ~TerminalConsole() override;

  Key poll_key() override;
  Key read_key() override;
  Key read_key_for(std::chrono::milliseconds limit) override;

  // Sends the changes now (a key wait does it by itself).
  void flush() override;
  // Terminal modes, screen and signals as they were; idempotent.
  void restore();

 protected:
  void sound_beep() override;

 private:
  using Clock = KeyDecoder::Clock;
  void answer_signals();
  void suspend();
  void enter();
  // True when the size is not the one known before.
  bool update_size();
  bool too_small() const;
  void repaint();
  // A key for the program, or "" once the deadline (if any) has passed.
  Key wait_key_until(std::optional<Clock::time_point> deadline);
  // Reads what the terminal has sent, waiting at most timeout_ms (-1 for
  // ever) for it or for a signal.
  void wait_for_input(int timeout_ms);
  void write_out(std::string_view bytes);
  [[noreturn]] void hang_up();

  int in_fd_;
  int out_fd_;
  bool owns_fds_;
  bool owns_signals_ = false;
  termios original_{};
  KeyDecoder decoder_;
  TerminalPainter painter_;
  unsigned painted_generation_ = 0;
  Clock::time_point last_flush_{};
  Clock::time_point last_input_poll_{};
  int terminal_rows_ = rows;
  int terminal_columns_ = columns;
  bool notice_shown_ = false;
  bool hung_up_ = false;
  bool restored_ = false;
};

// The console on the controlling terminal (/dev/tty, close-on-exec so that
// no child process inherits it), glyphs in UTF-8 when the locale is UTF-8,
// the escape timeout from ESCDELAY.
// Throws std::runtime_error when there is no terminal.
std::unique_ptr<TerminalConsole> open_terminal();

}  // namespace larder
