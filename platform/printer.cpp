#include "platform/printer.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/posix_file.h"

extern char** environ;

namespace larder {

void Printer::print_text(std::string_view text, bool end_line) {
  std::string bytes(text);
  if (end_line) bytes += '\r';
  send(bytes);
  // The head moves only for printing bytes; a line feed or form feed
  // advances the paper, not the column.
  for (char c : bytes) {
    if (c == '\r')
      column_ = 1;
    else if (c != '\n' && c != '\f')
      column_++;
  }
}

void Printer::tab_to(int column) {
  if (column > column_) print_text(std::string(static_cast<std::size_t>(column - column_), ' '));
}

void ScriptedPrinter::send(std::string_view bytes) {
  if (fail_ != 0) throw DeviceError(fail_, "printer fault (planned)");
  bytes_ += bytes;
}

namespace {

// A file or device, opened at the first byte so that a printer switched on
// later still works, and closed after a failure so the next job tries anew.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}

 protected:
  void send(std::string_view bytes) override {
    if (!fd_) {
      fd_ = posix::Fd(::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644));
      if (!fd_) posix::fail(error::printer_timeout, "printer not ready: " + path_, errno);
    }
    if (int err = posix::write_all(fd_.get(), bytes)) {
      fd_.reset();
      posix::fail(err == ENOSPC ? error::out_of_paper : error::device_fault,
                  "printer fault: " + path_, err);
    }
  }

 private:
  std::string path_;
  posix::Fd fd_;
};

// Keeps SIGPIPE from ending the program while one write to a pipe runs: the
// signal is blocked, and one that the write itself raised is taken back.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    sigprocmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~SigpipeGuard() {
    if (raised_ && !was_pending_) {
      const timespec zero{0, 0};
      while (sigtimedwait(&pipe_, nullptr, &zero) < 0 && errno == EINTR) {
      }
    }
    sigprocmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeGuard(const SigpipeGuard&) = delete;
  SigpipeGuard& operator=(const SigpipeGuard&) = delete;
  void raised() { raised_ = true; }

 private:
  sigset_t pipe_;
  sigset_t old_;
  bool was_pending_ = false;
  bool raised_ = false;
};

// A command that reads the printed bytes on its standard input. Its own
// output goes nowhere: it must never write over the screen.
class PipePrinter : public Printer {
 public:
  explicit PipePrinter(std::string command) : command_(std::move(command)) {}
  ~PipePrinter() override { finish(); }

 protected:
  void send(std::string_view bytes) override {
    if (!fd_) start();
    int err;
    {
      SigpipeGuard guard;
      err = posix::write_all(fd_.get(), bytes);
      if (err == EPIPE) guard.raised();
    }
    if (err != 0) {
      finish();
      posix::fail(error::device_fault, "printer command failed: " + command_, err);
    }
  }

 private:
  void start() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
      posix::fail(error::printer_timeout, "cannot start " + command_, errno);
    posix::Fd read_end(fds[0]);
    posix::Fd write_end(fds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, read_end.get(), 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &pipe_only);
    // A group of its own: Ctrl-C at the terminal is meant for us, and must
    // not kill a print job half sent.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    char sh[] = "/bin/sh";
    char dash_c[] = "-c";
    std::string command = command_;
    char* argv[] = {sh, dash_c, command.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, sh, &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) posix::fail(error::printer_timeout, "cannot start " + command_, rc);
    pid_ = pid;
    fd_ = std::move(write_end);
  }

  // Closes the pipe and waits for the command, so every byte is through
  // before the program goes on (or ends).
  void finish() {
    fd_.reset();
    if (pid_ > 0) {
      while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
      pid_ = -1;
    }
  }

  std::string command_;
  posix::Fd fd_;
  pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<Printer> make_printer(const std::string& destination) {
  if (!destination.empty() && destination[0] == '|')
    return std::make_unique<PipePrinter>(destination.substr(1));
  return std::make_unique<FilePrinter>(destination);
}

}  // namespace larder
