#include "frame/program.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/command_line.h"
#include "frame/data_folders.h"
#include "frame/screens.h"
#include "platform/errors.h"
#include "platform/terminal_console.h"

namespace larder {

namespace {

// Closes the files and gives the terminal back on every way out of a run.
class RunCleanup {
 public:
  RunCleanup(Disk& disk, TerminalConsole& terminal) : disk_(disk), terminal_(terminal) {}
  ~RunCleanup() {
    disk_.close_all();
    terminal_.restore();
  }
  RunCleanup(const RunCleanup&) = delete;
  RunCleanup& operator=(const RunCleanup&) = delete;

 private:
  Disk& disk_;
  TerminalConsole& terminal_;
};

// Runs sessions until the exit screen says to end; a restart builds a new
// one so nothing of the old run survives. Returns the exit status.
int run_sessions(Edition edition, const char* program_name, Disk& disk, Printer& printer) {
  std::unique_ptr<TerminalConsole> terminal = open_terminal();
  std::string failure;
  int status = 0;
  {
    const RunCleanup cleanup(disk, *terminal);
    try {
      for (;;) {
        Session session(*terminal, disk, printer, edition);
        if (run(session) == RunEnd::quit) break;
      }
    } catch (const ProgramEnd& end) {
      status = end.status;
    } catch (const std::exception& e) {
      failure = e.what();
      status = 1;
    }
  }
  // Only once the terminal is restored, so the message stays on the shell.
  if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", program_name, failure.c_str());
  return status;
}

}  // namespace

int run_program(Edition edition, const char* program_name, int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::filesystem::path data = data_dir(executable_dir(), LARDER_DATA_DIR);
  const std::string default_program_disk = (data / "program").string();
  const ParsedCommandLine parsed = parse_command_line(args, default_program_disk);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n%s", program_name, parsed.error.c_str(), usage_text(program_name).c_str());
    return 2;
  }
  const CommandLine& options = parsed.options;
  const Environment env = read_environment();
  const std::filesystem::path user_data = user_data_dir(env);
  if (options.help) {
    DriveMap drives = drive_map(options, env, user_data);
    std::fputs((help_text(program_name, default_program_disk) + where_text(drives, options, env, user_data)).c_str(),
               stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", program_name, LARDER_VERSION);
    return 0;
  }
  try {
    DriveMap drives = drive_map(options, env, user_data);
    prepare_first_run(drives, user_data, data / "sample");
    Disk disk(std::move(drives));
    const std::unique_ptr<Printer> printer = make_printer(options.printer, options.printer_mode);
    return run_sessions(edition, program_name, disk, *printer);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program_name, e.what());
    return 1;
  }
}

}  // namespace larder
