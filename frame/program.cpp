#include "frame/program.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "frame/command_line.h"
#include "frame/screens.h"
#include "platform/errors.h"
#include "platform/terminal_console.h"

namespace larder {

namespace {

// Runs sessions until the exit screen says to end; a restart builds a new
// one so nothing of the old run survives. Returns the exit status.
int run_sessions(Edition edition, const char* program_name, Disk& disk, Printer& printer) {
  std::unique_ptr<TerminalConsole> terminal = open_terminal();
  try {
    for (;;) {
      Session session(*terminal, disk, printer, edition);
      if (run(session) == RunEnd::quit) break;
    }
  } catch (const ProgramEnd& end) {
    disk.close_all();
    terminal->restore();
    return end.status;
  } catch (const std::exception& e) {
    disk.close_all();
    terminal->restore();
    std::fprintf(stderr, "%s: %s\n", program_name, e.what());
    return 1;
  }
  disk.close_all();
  terminal->restore();
  return 0;
}

}  // namespace

int run_program(Edition edition, const char* program_name, int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedCommandLine parsed = parse_command_line(args, LARDER_PROGRAM_DISK);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n%s", program_name, parsed.error.c_str(),
                 usage_text(program_name).c_str());
    return 2;
  }
  const CommandLine& options = parsed.options;
  if (options.help) {
    std::fputs(help_text(program_name, LARDER_PROGRAM_DISK).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", program_name, LARDER_VERSION);
    return 0;
  }
  try {
    DriveMap drives;
    for (const auto& [letter, dir] : options.drives) drives.set_drive(letter, dir);
    drives.set_program_disk(options.program_disk);
    Disk disk(std::move(drives));
    const std::unique_ptr<Printer> printer = make_printer(options.printer, options.printer_mode);
    return run_sessions(edition, program_name, disk, *printer);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program_name, e.what());
    return 1;
  }
}

}  // namespace larder
