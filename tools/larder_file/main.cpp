// larder-file: builds, reads back, checks and repairs recipe file sets,
// and brings recipes in and out. main only reads the command line and
// hands it to the command.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/file_lock.h"
#include "tools/edit/edit_commands.h"
#include "tools/export/export_command.h"
#include "tools/import/import_command.h"
#include "tools/plan/shop_command.h"
#include "tools/plan/show_command.h"
#include "tools/plan/plan_commands.h"
#include "tools/set/set_commands.h"
#include "tools/set/tool_errors.h"

namespace {

using namespace larder::tool;
using larder::LockWait;

// usage_of cuts this text apart, so its layout carries meaning. A usage line has "larder-file "
// starting no later than column 7 (counted from 0), a summary line starts with exactly two blanks
// and the command, and a continuation line with at least four blanks. A line of another shape,
// such as an empty one, ends a command's part.
constexpr const char* kHelp =
    "usage: larder-file pack SOURCE.txt DIR/NAME\n"
    "       larder-file unpack DIR/NAME [OUT.txt]\n"
    "       larder-file check DIR/NAME\n"
    "       larder-file reindex DIR/NAME\n"
    "       larder-file import [--from mealmaster|cooklang|json] [--encoding ENC]\n"
    "                   [--fit] [--split] [--title TITLE] [--layout full|short]\n"
    "                   [--printer Y|N] [--auto-line-feed Y|N] SOURCE... DIR/NAME\n"
    "       larder-file export --to mealmaster|cooklang|json [--recipes 3,7-12]\n"
    "                   [--encoding utf-8|cp437] DIR/NAME [OUT]\n"
    "       larder-file new [--title TITLE] [--layout full|short] [--printer Y|N]\n"
    "                   [--auto-line-feed Y|N] DIR/NAME\n"
    "       larder-file add [--wait] DIR/NAME [SOURCE|-]\n"
    "       larder-file edit [--wait] DIR/NAME NUMBER\n"
    "       larder-file shop [--where FIELD=TEXT]... [--units UNITS] [--to text|json]\n"
    "                   [--pantry FILE] [--aisles FILE] [--synonyms FILE]\n"
    "                   [--density FILE] [--printer DEST [--printer-mode raw|text]]\n"
    "                   DIR/NAME [RECIPE]...\n"
    "       larder-file show [--servings S] [--units UNITS]\n"
    "                   [--printer DEST [--printer-mode raw|text]] DIR/NAME NUMBER\n"

    "       larder-file find [--in PARTS] [--any] [--not WORD]... [--to text|json]\n"
    "                   DIR/NAME WORD...\n"
    "       larder-file pantry --pantry FILE [--missing N] [--shop] [--to text|json]\n"
    "                   DIR/NAME\n"
    "       larder-file menu [--dates FROM..TO] [--to text|json]\n"
    "                   [--printer DEST [--printer-mode raw|text]] MENU DIR/NAME\n"
    "       larder-file COMMAND --help\n"
    "       larder-file --help | --version\n"
    "\n"
    "  pack     build a recipe file set from its text source\n"
    "  unpack   write the text source (to standard output without OUT.txt)\n"
    "  check    check every invariant of a set; exit status 1 on any fault\n"
    "  reindex  rebuild the five indexes from the records\n"
    "  import   add recipes from MealMaster, Cooklang or schema.org JSON\n"
    "  export   write the recipes in one of those formats\n"
    "  new      make an empty recipe file\n"
    "  add      add recipes typed as recipe: blocks (from SOURCE, standard input,\n"
    "           or on a terminal in $VISUAL, $EDITOR or sensible-editor)\n"
    "  edit     change one recipe in the editor\n"
    "  shop     the shopping list of chosen recipes, summed exactly in kitchen\n"
    "           measures (RECIPE: 12, 3-7 or 12:8 for recipe 12 made for 8)\n"
    "  show     one recipe as plain lines, rescaled with --servings\n"
    "           (UNITS: as-written, us, metric, or both, US with metric beside)\n"
    "  find     the recipes that hold words anywhere, in any case\n"
    "  pantry   what can I make: the recipes ranked by what the pantry lacks\n"
    "  menu     a menu file of meals laid out a week to a page\n"
    "\n"
    "NAME is the recipe-file name, 1 to 8 upper-case letters or digits; the set\n"
    "is the files NAME.RNA, NAME.R, NAME.RA (full layout), NAME.RPO and NAME.RAV\n"
    "in DIR. pack, reindex, add and edit do not change a set that a program has\n"
    "open: they stop, or with --wait wait until it is closed.\n"
    "\n"
    "The text source is UTF-8, one \"key: value\" per line: a header block (title,\n"
    "printer, auto-line-feed, layout, indexes, and the optional notice and\n"
    "subtitles), then one block per record that begins \"recipe: N\" and gives the\n"
    "fourteen form fields in order, then serves, ingredient and step lines in the\n"
    "full layout. Lines beginning with # are comments. A bad line is reported as\n"
    "FILE:LINE: reason and nothing is written. larder-recipes(5) describes every\n"
    "key and the five files, with a complete example.\n";

// The planning commands have a usage of their own.
bool has_own_help(const std::string& command) {
  // For these names run leaves --help in the arguments and passes it on to the command. The list
  // also decides which help a usage error points to.
  return command == "shop" || command == "show" || command == "find" || command == "pantry" || command == "menu";
}

// A command's own lines of the usage and of the summary below it; empty for
// a word that is no command.
std::string usage_of(const std::string& command) {
  // Walks kHelp once, line by line, with two flags that say whether the current line belongs to
  // the command. For "pack" the result is its usage line and its summary line; for "import" the
  // two continuation lines come along too, because they leave the flags as they are.
  std::string out;
  std::string_view rest = kHelp;
  bool in_usage = false;
  bool in_summary = false;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::size_t at = line.find("larder-file ");
    // Both "usage: " and the seven blanks that replace it put the program name at column 7. 12 is
    // the length of "larder-file ", so the word behind it is the command.
    if (at != std::string_view::npos && at <= 7) {
      const std::string_view word = line.substr(at + 12, line.find(' ', at + 12) - (at + 12));
      in_usage = word == command;
    } else if (line.starts_with("  ") && line.size() > 2 && line[2] != ' ') {
      // The blank after the name has to match too, or a word that is only the start of a command,
      // such as "pa", would pick up the lines of pack and pantry.
      in_summary = line.substr(2, command.size()) == command && line.size() > 2 + command.size() &&
                   line[2 + command.size()] == ' ';
    } else if (!line.starts_with("    ")) {
      in_usage = in_summary = false;
    }
    // The first line found is cut at the program name and given "usage: " in front; further lines
    // keep their own blanks and so stay aligned.
    if (in_usage) out += (out.empty() ? "usage: " + std::string(line.substr(at)) : std::string(line)) + "\n";
    if (in_summary) out += std::string(line) + "\n";
  }
  return out;
}

// Status 2 sets a wrong command line apart from the 1 that main returns after an exception.
int usage_error(const std::string& reason, const std::string& help = "larder-file --help") {
  std::cerr << "larder-file: " << reason << "\nlarder-file: try '" << help << "'\n";
  return 2;
}

// The order of the steps matters: help first, then the commands that must still see --wait, then
// the removal of --wait, and only then the operand counts that choose pack, unpack, check and
// reindex. Commands called with args.begin() + 1 get everything behind their own name. The return
// value is the exit status.
int run(std::vector<std::string> args) {
  if (args.empty()) return usage_error("no command given");
  const std::string command = args[0];
  // Every command answers --help; the planning commands with a page of their own.
  if (!command.starts_with("-") && !has_own_help(command) &&
      (std::find(args.begin(), args.end(), "--help") != args.end() ||
       std::find(args.begin(), args.end(), "-h") != args.end())) {
    const std::string usage = usage_of(command);
    // An empty usage means that the word names no command, so "larder-file foo --help" is an error
    // and not an empty page.
    if (usage.empty()) return usage_error("unknown command " + command);
    std::cout << usage << "\nlarder-file --help and larder-file(1) say more.\n";
    return 0;
  }
  try {
    // add and edit read their own --wait.
    if (command == "new") return new_command({args.begin() + 1, args.end()});
    if (command == "add") return add_command({args.begin() + 1, args.end()});
    if (command == "edit") return edit_command({args.begin() + 1, args.end()});
  } catch (const UsageError& e) {
    return usage_error(e.what());
  }
  const bool writes = command == "pack" || command == "reindex";
  // Each --wait is taken out wherever it stands, so that it does not count as an operand: "pack
  // --wait a.txt D/N" leaves two.
  const LockWait wait = std::erase(args, "--wait") > 0 ? LockWait::yes : LockWait::no;
  // Other commands reject the option instead of ignoring it; add and edit have already returned by
  // now.
  if (wait == LockWait::yes && !writes) return usage_error("--wait is for pack and reindex");
  // args[0] is still the command here: had it been --wait itself, the check above would have
  // returned.
  const std::size_t operands = args.size() - 1;
  if ((command == "--help" || command == "-h") && operands == 0) {
    std::cout << kHelp;
    return 0;
  }
  if (command == "--version" && operands == 0) {
    std::cout << "larder-file " << LARDER_VERSION << "\n";
    return 0;
  }
  if (command == "--help" || command == "-h" || command == "--version")
    return usage_error(command + " takes no operands");
  if (command == "pack" && operands == 2) return pack_command(args[1], args[2], wait);
  // These commands get their arguments uncounted and report a wrong command line by throwing
  // UsageError, not through the operand tests around this block.
  try {
    if (command == "import") return import_command({args.begin() + 1, args.end()});
    if (command == "export") return export_command({args.begin() + 1, args.end()});
    if (command == "shop") return shop_command({args.begin() + 1, args.end()});
    if (command == "show") return show_command({args.begin() + 1, args.end()});
    if (command == "find") return find_command({args.begin() + 1, args.end()});
    if (command == "pantry") return pantry_command({args.begin() + 1, args.end()});
    if (command == "menu") return menu_command({args.begin() + 1, args.end()});
  } catch (const UsageError& e) {
    return usage_error(e.what(), has_own_help(command) ? "larder-file " + command + " --help" : "larder-file --help");
  }
  // With one operand the output name is passed as an empty string, which is the form without
  // OUT.txt.
  if (command == "unpack" && (operands == 1 || operands == 2))
    return unpack_command(args[1], operands == 2 ? args[2] : std::string());
  if (command == "check" && operands == 1) return check_command(args[1]);
  if (command == "reindex" && operands == 1) return reindex_command(args[1], wait);
  // A known command that gets here had the wrong number of operands; telling it apart from an
  // unknown word gives the more useful message.
  if (command == "pack" || command == "unpack" || command == "check" || command == "reindex")
    return usage_error("wrong number of operands for " + command);
  return usage_error("unknown command " + command);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Leaves out the program name, so that args[0] in run is the command.
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const ToolError& e) {
    // Each handler falls through to the return 1 below; the status from run is passed on only when
    // nothing was thrown.
    std::cerr << "larder-file: " << e.what() << "\n";
  } catch (const larder::DeviceError& e) {
    std::cerr << "larder-file: " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "larder-file: " << e.what() << "\n";
  }
  return 1;
}
