#pragma once
// The signals a terminal program must answer. Handlers only set a flag and
// write a byte to a pipe (which wakes a key wait); the key wait then does
// the work, so nothing ends or suspends halfway through a write. The one
// exception is a fatal signal: its handler writes a prepared restore string
// and puts the terminal modes back before the signal takes its course.
//
// These flags are the program's only mutable globals.
#include <termios.h>

#include <string_view>

namespace larder::terminal_signals {

struct Pending {
  int end_signal = 0;      // SIGINT, SIGTERM or SIGHUP: the program must end
  bool suspend = false;    // SIGTSTP
  bool resized = false;    // SIGWINCH
  bool continued = false;  // SIGCONT
};

// Installs the handlers (the previous ones are kept for uninstall) and
// creates the wake-up pipe. Returns false if they are installed already.
bool install();
void uninstall();
bool installed();
// The read end of the wake-up pipe, -1 when not installed.
int wake_fd();
// The signals that arrived since the last call; empties the pipe.
Pending take();

// What the fatal-signal handler writes to fd and the modes it restores.
// The bytes are copied (at most 256).
void set_fatal_restore(int fd, const termios& modes, std::string_view bytes);
void clear_fatal_restore();

// Stops the process as SIGTSTP would by default; returns once continued.
void stop_self();

}  // namespace larder::terminal_signals
