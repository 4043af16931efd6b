#include "platform/terminal_mode.h"

#include <langinfo.h>
#include <strings.h>
#include <unistd.h>

#include <clocale>
#include <string>

namespace larder {

termios raw_modes(termios t) {
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  // Signals on, but the queues are not flushed at Ctrl-C or Ctrl-Z: half a
  // screen update dropped by the driver would garble the terminal.
  t.c_lflag |= ISIG | NOFLSH;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | INPCK | PARMRK);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  t.c_cc[VQUIT] = _POSIX_VDISABLE;
  return t;
}

std::string_view enter_sequence() { return "\x1b[?1049h\x1b[?7l\x1b[?25l"; }

std::string_view leave_sequence() { return "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l"; }

bool locale_is_utf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "")) {
    const char* codeset = nl_langinfo(CODESET);
    utf8 = codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

}  // namespace larder
