#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace larder::terminal_signals {
namespace {

constexpr std::array kFlagSignals = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH, SIGCONT};
constexpr std::array kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

volatile std::sig_atomic_t g_end_signal = 0;
volatile std::sig_atomic_t g_suspend = 0;
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_continued = 0;
// Set before a handler writes its wake byte and cleared before the pipe is
// emptied: while it is clear there is nothing to take and no byte waiting,
// so a poll between two candidates costs no system call.
volatile std::sig_atomic_t g_any = 0;
int g_pipe[2] = {-1, -1};
bool g_installed = false;
struct sigaction g_old_flag[kFlagSignals.size()];
struct sigaction g_old_fatal[kFatalSignals.size()];

// Read by the fatal handler only.
volatile std::sig_atomic_t g_restore_ready = 0;
int g_restore_fd = -1;
termios g_restore_modes;
char g_restore_bytes[256];
std::size_t g_restore_length = 0;

void wake() {
  int saved = errno;
  if (g_pipe[1] >= 0) {
    char b = 0;
    ssize_t ignored = write(g_pipe[1], &b, 1);  // a full pipe already wakes
    (void)ignored;
  }
  errno = saved;
}

void on_flag_signal(int sig) {
  switch (sig) {
    case SIGINT:
    case SIGTERM:
    case SIGHUP:
      // The first reason to end is the one reported.
      if (g_end_signal == 0) g_end_signal = sig;
      break;
    case SIGTSTP: g_suspend = 1; break;
    case SIGWINCH: g_resized = 1; break;
    case SIGCONT: g_continued = 1; break;
    default: break;
  }
  g_any = 1;
  wake();
}

void on_fatal_signal(int sig) {
  if (g_restore_ready) {
    std::size_t done = 0;
    while (done < g_restore_length) {
      ssize_t n = write(g_restore_fd, g_restore_bytes + done, g_restore_length - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
    tcsetattr(g_restore_fd, TCSAFLUSH, &g_restore_modes);
  }
  // Hand the signal to whoever had it before (the default, or a sanitizer)
  // and let it arrive again once this handler returns.
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    if (kFatalSignals[i] == sig) sigaction(sig, &g_old_fatal[i], nullptr);
  raise(sig);
}

void set_handler(int sig, void (*handler)(int), int flags, struct sigaction* old) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, old);
}

}  // namespace

bool install() {
  if (g_installed) return false;
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
  g_end_signal = 0;
  g_suspend = 0;
  g_resized = 0;
  g_continued = 0;
  g_any = 0;
  for (std::size_t i = 0; i < kFlagSignals.size(); ++i)
    set_handler(kFlagSignals[i], on_flag_signal, SA_RESTART, &g_old_flag[i]);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    set_handler(kFatalSignals[i], on_fatal_signal, 0, &g_old_fatal[i]);
  g_installed = true;
  return true;
}

void uninstall() {
  if (!g_installed) return;
  clear_fatal_restore();
  for (std::size_t i = 0; i < kFlagSignals.size(); ++i) sigaction(kFlagSignals[i], &g_old_flag[i], nullptr);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &g_old_fatal[i], nullptr);
  for (int& fd : g_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  g_installed = false;
}

bool installed() { return g_installed; }

int wake_fd() { return g_pipe[0]; }

Pending take() {
  if (g_any == 0) {
    Pending none;
    none.end_signal = g_end_signal;
    return none;
  }
  g_any = 0;
  if (g_pipe[0] >= 0) {
    char buf[64];
    while (read(g_pipe[0], buf, sizeof buf) > 0) {
    }
  }
  // Blocked while read and cleared, so that none arriving now is lost.
  sigset_t mask, previous;
  sigemptyset(&mask);
  for (int sig : kFlagSignals) sigaddset(&mask, sig);
  sigprocmask(SIG_BLOCK, &mask, &previous);
  Pending p;
  p.end_signal = g_end_signal;
  p.suspend = g_suspend != 0;
  p.resized = g_resized != 0;
  p.continued = g_continued != 0;
  // The end request stays: every later key wait must end too.
  g_suspend = 0;
  g_resized = 0;
  g_continued = 0;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return p;
}

void set_fatal_restore(int fd, const termios& modes, std::string_view bytes) {
  g_restore_ready = 0;
  g_restore_fd = fd;
  g_restore_modes = modes;
  g_restore_length = std::min(bytes.size(), sizeof g_restore_bytes);
  std::memcpy(g_restore_bytes, bytes.data(), g_restore_length);
  g_restore_ready = 1;
}

void clear_fatal_restore() { g_restore_ready = 0; }

void stop_self() {
  struct sigaction old {};
  set_handler(SIGTSTP, SIG_DFL, 0, &old);
  sigset_t mask, previous;
  sigemptyset(&mask);
  sigaddset(&mask, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &mask, &previous);
  raise(SIGTSTP);  // returns after SIGCONT
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  sigaction(SIGTSTP, &old, nullptr);
}

}  // namespace larder::terminal_signals
