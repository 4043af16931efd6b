#include "platform/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/terminal_mode.h"
#include "platform/terminal_signals.h"

namespace larder {
namespace {

// While the program is busy and only polls, the screen is still brought up
// to date this often.
constexpr auto kPollFlushInterval = std::chrono::milliseconds(50);
// How often a poll looks at the terminal for keys.
constexpr auto kInputPollInterval = std::chrono::milliseconds(2);

int hangup_status() { return 128 + SIGHUP; }

}  // namespace

TerminalConsole::TerminalConsole(int in_fd, int out_fd, bool utf8, bool owns_fds,
                                 std::chrono::milliseconds escape_timeout)
    : in_fd_(in_fd), out_fd_(out_fd), owns_fds_(owns_fds), decoder_(utf8, escape_timeout), painter_(utf8) {
  if (tcgetattr(in_fd_, &original_) != 0)
    throw std::runtime_error(std::string("not a terminal: ") + std::strerror(errno));
  owns_signals_ = terminal_signals::install();
  if (owns_signals_) terminal_signals::set_fatal_restore(out_fd_, original_, leave_sequence());
  enter();
  update_size();
  painted_generation_ = generation();
}

TerminalConsole::~TerminalConsole() { restore(); }

void TerminalConsole::enter() {
  termios raw = raw_modes(original_);
  tcsetattr(in_fd_, TCSADRAIN, &raw);
  write_out(enter_sequence());
  painter_.reset_hidden_cursor();
  notice_shown_ = false;
}

void TerminalConsole::restore() {
  if (restored_) return;
  restored_ = true;
  if (owns_signals_) terminal_signals::clear_fatal_restore();
  if (!hung_up_) {
    write_out(leave_sequence());
    tcdrain(out_fd_);
  }
  // Whatever the terminal still sends (late keys, replies) must not reach
  // the shell. After a hangup this only fails quietly.
  tcsetattr(in_fd_, hung_up_ ? TCSANOW : TCSAFLUSH, &original_);
  tcflush(in_fd_, TCIFLUSH);
  if (owns_signals_) terminal_signals::uninstall();
  owns_signals_ = false;
  if (owns_fds_) {
    close(in_fd_);
    if (out_fd_ != in_fd_) close(out_fd_);
  }
}

void TerminalConsole::write_out(std::string_view bytes) {
  while (!bytes.empty() && !hung_up_) {
    ssize_t n = write(out_fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{out_fd_, POLLOUT, 0};
      poll(&p, 1, -1);
    } else {
      hung_up_ = true;  // the terminal is gone; the next key wait ends
    }
  }
}

bool TerminalConsole::update_size() {
  const int rows_before = terminal_rows_, columns_before = terminal_columns_;
  winsize ws{};
  if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    terminal_rows_ = ws.ws_row;
    terminal_columns_ = ws.ws_col;
  } else {
    // A terminal that does not tell is taken to be big enough.
    terminal_rows_ = rows;
    terminal_columns_ = columns;
  }
  if (terminal_rows_ == rows_before && terminal_columns_ == columns_before) return false;
  notice_shown_ = false;
  return true;
}

bool TerminalConsole::too_small() const { return terminal_rows_ < shown_rows || terminal_columns_ < columns; }

void TerminalConsole::repaint() {
  painter_.invalidate();
  notice_shown_ = false;
  flush();
}

void TerminalConsole::flush() {
  if (hung_up_ || restored_) return;
  last_flush_ = Clock::now();
  std::string out;
  if (too_small()) {
    if (notice_shown_) return;
    painter_.paint_notice(terminal_rows_, terminal_columns_, out);
    notice_shown_ = true;
  } else {
    if (generation() != painted_generation_) {
      painter_.invalidate();
      painted_generation_ = generation();
    }
    painter_.paint(cells(), cursor_row(), cursor_column(), cursor_visible(), out);
  }
  write_out(out);
}

void TerminalConsole::hang_up() {
  hung_up_ = true;
  throw ProgramEnd{hangup_status(), true};
}

void TerminalConsole::answer_signals() {
  if (hung_up_) hang_up();
  if (!owns_signals_) return;
  terminal_signals::Pending p = terminal_signals::take();
  if (p.end_signal == 0 && p.suspend) {
    suspend();
    // The resume has been answered here; what else came meanwhile has not.
    terminal_signals::Pending later = terminal_signals::take();
    p.end_signal = later.end_signal;
    p.resized = true;
    p.continued = false;
  }
  if (p.end_signal == SIGHUP) hang_up();
  if (p.end_signal != 0) throw ProgramEnd{128 + p.end_signal, false};
  // After a stop the terminal may have been used meanwhile: all of it is
  // sent again. A resize to the same size leaves the screen as it is.
  if (p.continued) enter();  // a stop from outside may have left the shell's modes
  if (p.resized || p.continued) {
    const bool changed = update_size();
    if (changed || p.continued) mark_all_dirty();
  }
}

void TerminalConsole::suspend() {
  write_out(leave_sequence());
  tcdrain(out_fd_);
  tcsetattr(in_fd_, TCSADRAIN, &original_);
  terminal_signals::stop_self();
  enter();
}

void TerminalConsole::wait_for_input(int timeout_ms) {
  pollfd fds[2] = {{in_fd_, POLLIN, 0}, {terminal_signals::wake_fd(), POLLIN, 0}};
  const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  int ready = poll(fds, count, timeout_ms);
  if (ready <= 0) return;  // timed out, or a signal: the caller looks again
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buf[512];
    ssize_t n = read(in_fd_, buf, sizeof buf);
    if (n > 0) {
      decoder_.push(std::string_view(buf, static_cast<std::size_t>(n)), Clock::now());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      hung_up_ = true;
    }
  }
}

Key TerminalConsole::wait_key_until(std::optional<Clock::time_point> deadline) {
  note_key_wait();
  for (;;) {
    answer_signals();
    flush();
    const Clock::time_point now = Clock::now();
    KeyDecoder::Result r = decoder_.next(now);
    if (r.status == KeyDecoder::Status::key) {
      if (is_key(r.key, kCtrlL)) {
        repaint();
      } else if (!too_small()) {
        return r.key;
      }
      // Keys typed under the notice were typed blind: dropped.
      continue;
    }
    if (deadline && now >= *deadline) return {};
    std::optional<Clock::time_point> wake = deadline;
    if (auto pending = decoder_.deadline(); pending && r.status == KeyDecoder::Status::again)
      wake = wake ? std::min(*wake, *pending) : *pending;
    int timeout_ms = -1;
    if (wake) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(*wake - now);
      timeout_ms = static_cast<int>(std::max<long long>(left.count(), 1));
    }
    wait_for_input(timeout_ms);
  }
}

Key TerminalConsole::read_key() { return wait_key_until(std::nullopt); }

Key TerminalConsole::read_key_for(std::chrono::milliseconds limit) { return wait_key_until(Clock::now() + limit); }

Key TerminalConsole::poll_key() {
  note_poll();
  answer_signals();  // no system call unless a signal came
  // The terminal itself is asked only every few milliseconds: a walk polls
  // between thousands of candidates, and a key is still seen at once.
  const Clock::time_point now = Clock::now();
  if (now - last_input_poll_ >= kInputPollInterval) {
    last_input_poll_ = now;
    if (now - last_flush_ >= kPollFlushInterval) flush();
    wait_for_input(0);
    answer_signals();
  }
  for (;;) {
    KeyDecoder::Result r = decoder_.next(Clock::now());
    if (r.status != KeyDecoder::Status::key) return {};
    if (is_key(r.key, kCtrlL))
      repaint();
    else if (!too_small())
      return r.key;
  }
}

void TerminalConsole::sound_beep() {
  if (!hung_up_ && !restored_) write_out("\a");
}

std::unique_ptr<TerminalConsole> open_terminal() {
  const bool utf8 = locale_is_utf8();
  const std::chrono::milliseconds escape_timeout = escape_delay_from(std::getenv("ESCDELAY"));
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error(std::string("no terminal to run in (/dev/tty: ") + std::strerror(errno) + ")");
  try {
    return std::make_unique<TerminalConsole>(fd, fd, utf8, true, escape_timeout);
  } catch (...) {
    close(fd);
    throw;
  }
}

}  // namespace larder
