#include "platform/printer.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/posix_file.h"

extern char** environ;

namespace larder {

void Printer::print_text(std::string_view text, bool end_line) {
  std::string bytes(text);
  if (end_line) bytes += '\r';
  send(mode_ == PrinterMode::text ? as_text(bytes) : bytes);
  // The head moves only for printing bytes; a line feed or form feed
  // advances the paper, not the column.
  for (char c : bytes) {
    if (c == '\r')
      column_ = 1;
    else if (c != '\n' && c != '\f')
      column_++;
  }
}

void Printer::print_stored_text(std::string_view text) {
  if (text.empty()) return;
  if (mode_ == PrinterMode::text) {
    std::string out;
    for (char c : text) out += cp437_glyph_utf8(static_cast<std::uint8_t>(c));
    line_end_ = 0;
    send(out);
  } else {
    std::string bytes(text);
    for (char& c : bytes)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    send(bytes);
  }
  column_ += static_cast<int>(text.size());
}

void Printer::tab_to(int column) {
  if (column > column_) print_text(std::string(static_cast<std::size_t>(column - column_), ' '));
}

std::string Printer::as_text(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      // CR LF and LF CR are one line end, whichever the printer setup sends.
      if (line_end_ != 0 && line_end_ != c) {
        line_end_ = 0;
        continue;
      }
      out += '\n';
      line_end_ = c;
      continue;
    }
    line_end_ = 0;
    if (c == '\f')
      out += c;
    else
      out += cp437_glyph_utf8(static_cast<std::uint8_t>(c));
  }
  return out;
}

void Printer::end_job() {
  line_end_ = 0;
  finish_job();
}

void Printer::abandon_job() noexcept {
  line_end_ = 0;
  drop_job();
}

void ScriptedPrinter::send(std::string_view bytes) {
  if (fail_ != 0) throw DeviceError(fail_, "printer fault (planned)");
  bytes_ += bytes;
}

void ScriptedPrinter::finish_job() {
  jobs_ended_++;
  if (const int n = std::exchange(fail_at_end_, 0); n != 0)
    throw DeviceError(n, "printer fault at the end of the job (planned)");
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
      posix::fail(err == ENOSPC ? error::out_of_paper : error::device_fault, "printer fault: " + path_, err);
    }
  }
  // Closed between jobs: a device switched off meanwhile is found at once.
  void finish_job() override {
    if (fd_ && !fd_.close_checked()) posix::fail(error::device_fault, "printer fault: " + path_, errno);
  }
  void drop_job() noexcept override { fd_.reset(); }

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

// A command run once per job, reading the job on its standard input. Its
// output must never write over the screen: standard output goes nowhere,
// error output to the log, where a failure is also noted.
class PipePrinter : public Printer {
 public:
  PipePrinter(std::string command, std::string log) : command_(std::move(command)), log_(std::move(log)) {}
  ~PipePrinter() override { drop_job(); }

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
      const int status = wait_for_command();
      note_failure(status);
      posix::fail(error::device_fault, "printer command failed: " + command_, err);
    }
  }

  void finish_job() override {
    if (pid_ <= 0) return;  // the job printed nothing: no command was run
    const int status = wait_for_command();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      note_failure(status);
      throw DeviceError(error::device_fault, "printer command failed: " + command_);
    }
  }

  void drop_job() noexcept override { wait_for_command(); }

 private:
  posix::Fd open_log() const {
    posix::Fd log(::open(log_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644));
    if (!log) log = posix::Fd(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    return log;
  }

  void start() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) posix::fail(error::printer_timeout, "cannot start " + command_, errno);
    posix::Fd read_end(fds[0]);
    posix::Fd write_end(fds[1]);
    posix::Fd log = open_log();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, read_end.get(), 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (log)
      posix_spawn_file_actions_adddup2(&actions, log.get(), 2);
    else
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
    if (rc != 0) {
      note(command_ + ": cannot start: " + std::strerror(rc));
      posix::fail(error::printer_timeout, "cannot start " + command_, rc);
    }
    pid_ = pid;
    fd_ = std::move(write_end);
  }

  // Closes the pipe and waits for the command, so every byte is through
  // before the program goes on (or ends). The exit status, 0 when no
  // command ran.
  int wait_for_command() noexcept {
    fd_.reset();
    int status = 0;
    if (pid_ > 0) {
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      pid_ = -1;
    }
    return status;
  }

  void note_failure(int status) const {
    if (WIFSIGNALED(status))
      note(command_ + ": ended by signal " + std::to_string(WTERMSIG(status)));
    else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      note(command_ + ": exit status " + std::to_string(WEXITSTATUS(status)));
    else
      note(command_ + ": stopped reading the printed lines");
  }

  void note(const std::string& line) const {
    posix::Fd log = open_log();
    if (log) posix::write_all(log.get(), "larder: " + line + "\n");
  }

  std::string command_;
  std::string log_;
  posix::Fd fd_;
  pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<Printer> make_printer(const std::string& destination, std::optional<PrinterMode> mode,
                                      std::string error_log) {
  std::unique_ptr<Printer> printer;
  if (!destination.empty() && destination[0] == '|') {
    printer = std::make_unique<PipePrinter>(destination.substr(1), std::move(error_log));
  } else {
    printer = std::make_unique<FilePrinter>(destination);
    // A real printer takes the code page; a file is read by people.
    struct stat st {};
    if (!mode && ::stat(destination.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) mode = PrinterMode::raw;
  }
  printer->set_mode(mode.value_or(PrinterMode::text));
  return printer;
}

}  // namespace larder
