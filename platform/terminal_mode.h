#pragma once
// How the terminal is set up for the program and put back afterwards.
#include <termios.h>

#include <string_view>

namespace larder {

// Keys arrive one byte at a time, unechoed and untranslated: no canonical
// mode, no echo, no Ctrl-Q/Ctrl-S flow control (they are our keys), no CR
// to LF, no Ctrl-V or Ctrl-O. Signals stay on, so Ctrl-C and Ctrl-Z reach
// us as INT and TSTP; the quit character is switched off (Ctrl-\ would dump
// core), and neither flushes the queues. Output processing is left as it
// was.
termios raw_modes(termios original);

// Alternate screen, autowrap off (writing the last cell never scrolls),
// cursor hidden; the leave sequence undoes them in reverse order after
// resetting the colours.
std::string_view enter_sequence();
std::string_view leave_sequence();

// Whether the user's locale (LC_CTYPE from the environment) is UTF-8. The
// program's own locale is left as it was.
bool locale_is_utf8();

}  // namespace larder
