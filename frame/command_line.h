#pragma once
// The command line: larder [--drive X=DIR]... [--program-disk DIR]
// [--printer DEST] [--printer-mode raw|text], --help, --version. Parsed before the terminal is
// touched, so a bad option can still be reported on stderr.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/printer.h"

namespace larder {

struct CommandLine {
  std::vector<std::pair<char, std::string>> drives;  // upper-case letter, directory
  std::string program_disk;                          // the built-in default when not given
  std::string printer = "printer.txt";
  std::optional<PrinterMode> printer_mode;  // the destination's default when not given
  bool help = false;
  bool version = false;
};

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // the one-line reason; empty when the line was good
};

ParsedCommandLine parse_command_line(const std::vector<std::string>& args, std::string default_program_disk);

std::string usage_text(std::string_view program);
std::string help_text(std::string_view program, std::string_view default_program_disk);

}  // namespace larder
