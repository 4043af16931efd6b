/*
 * Turns the argument list into a filled CommandLine or a one-line error, and builds the texts that
 * explain the options. The parser goes from left to right and stops at the first error; for each
 * option that takes a value, one helper matches the name and another fetches the value. The two
 * share the parser's index, which moves on when the value is an argument of its own. The long help
 * text begins with the short usage text, which also serves after an error.
 */
#include "frame/command_line.h"

namespace larder {

namespace {

// "--name=value" or "--name value"; nothing when the value is missing.
std::optional<std::string> option_value(const std::vector<std::string>& args, std::size_t& i, std::string_view name) {
  const std::string& arg = args[i];
  // "--printer=" gives an empty string here, not nullopt, so callers that need some text also test
  // for empty.
  if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=')
    return arg.substr(name.size() + 1);
  if (i + 1 >= args.size()) return std::nullopt;
  // The next argument is taken whatever it looks like: in "--drive --help" the value is "--help".
  // The index is left on the value, and the caller's loop then steps past it.
  return args[++i];
}

bool is_option(const std::string& arg, std::string_view name) {
  // The "=" must follow the name directly; this keeps "--printer-mode" from matching "--printer",
  // where a "-" follows.
  return arg == name || (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=');
}

// Returns the error text, empty on success: "b=/x" adds the pair 'B' and "/x". A letter given
// twice is added twice, in order.
std::string parse_drive(const std::string& value, CommandLine& out) {
  // An empty value becomes '\0', which is no letter, so the test below refuses it before value[1]
  // is read.
  const char c = value.empty() ? '\0' : value[0];
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (!letter || value.size() < 2 || value[1] != '=')
    return "--drive wants X=DIR with a drive letter A-Z, not '" + value + "'";
  if (value.size() == 2) return "--drive " + value + " names no directory";
  const char upper = c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
  out.drives.emplace_back(upper, value.substr(2));
  return {};
}

}  // namespace

ParsedCommandLine parse_command_line(const std::vector<std::string>& args, std::string default_program_disk) {
  ParsedCommandLine r;
  r.options.program_disk = std::move(default_program_disk);
  CommandLine& o = r.options;
  // An error ends the loop, so the first one is reported; --help does not end it, and a bad option
  // after it still counts.
  for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (is_option(arg, "--drive")) {
      const auto v = option_value(args, i, "--drive");
      // A missing value is reported here, while the empty value of "--drive=" goes to parse_drive
      // for its message.
      r.error = v ? parse_drive(*v, o) : "--drive needs X=DIR";
    } else if (is_option(arg, "--program-disk")) {
      const auto v = option_value(args, i, "--program-disk");
      if (!v || v->empty())
        r.error = "--program-disk needs a directory";
      else
        o.program_disk = *v;
    } else if (is_option(arg, "--printer")) {
      const auto v = option_value(args, i, "--printer");
      if (!v || v->empty())
        r.error = "--printer needs a file, a device or '|COMMAND'";
      else if (*v == "|")
        r.error = "--printer '|' names no command";
      else
        o.printer = *v;
    } else if (is_option(arg, "--printer-mode")) {
      const auto v = option_value(args, i, "--printer-mode");
      if (v && *v == "raw")
        o.printer_mode = PrinterMode::raw;
      else if (v && *v == "text")
        o.printer_mode = PrinterMode::text;
      else
        r.error = "--printer-mode wants raw or text";
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short for this branch and is reported as an unexpected argument.
      r.error = "unknown option '" + arg + "'";
    } else {
      r.error = "unexpected argument '" + arg + "'";
    }
  }
  return r;
}

std::string usage_text(std::string_view program) {
  const std::string p(program);
  // The second line starts with seven blanks, the length of "usage: ", and as many more as the
  // program name has, so the options line up.
  return "usage: " + p + " [--drive X=DIR]... [--program-disk DIR] [--printer DEST]\n" + "       " +
         std::string(p.size(), ' ') + " [--printer-mode raw|text]\n" + "       " + p + " --help | --version\n";
}

std::string help_text(std::string_view program, std::string_view default_program_disk) {
  return usage_text(program) +
         "\n"
         "A recipe database for the 80x24 text terminal.\n"
         "\n"
         "  --drive X=DIR       use directory DIR as drive X (a letter A-Z); a drive\n"
         "                      not named is $LARDER_DRIVES/X when that is set, else\n"
         "                      ./X when that folder exists, else X in the data\n"
         "                      folder ($XDG_DATA_HOME/larder, ~/.local/share/larder)\n"
         "  --program-disk DIR  where the program's own help texts are read from\n"
         "                      (default: " +
         std::string(default_program_disk) +
         ")\n"
         "  --printer DEST      where printed output goes: FILE appends to a file or\n"
         "                      device, '|COMMAND' runs a command for each print\n"
         "                      job, its error output kept in " +
         std::string(default_printer_log) +
         "\n"
         "                      (default: printer.txt in the current directory)\n"
         "  --printer-mode M    raw: code page 437 and the printer's own line ends;\n"
         "                      text: UTF-8 with one line feed per line (default:\n"
         "                      raw for a character device, text otherwise)\n"
         "  --help              show this text and exit\n"
         "  --version           show the version and exit\n";
}

}  // namespace larder
