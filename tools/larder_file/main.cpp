// larder-file: builds, reads back, checks and repairs recipe file sets.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/export/export_command.h"
#include "tools/import/import_command.h"
#include "tools/set/check.h"
#include "tools/set/command_locks.h"
#include "tools/set/file_set.h"
#include "tools/set/pack.h"
#include "tools/set/source.h"
#include "tools/set/tool_errors.h"

namespace {

using namespace larder::tool;
using larder::FileLock;
using larder::LockWait;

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
    "       larder-file --help | --version\n"
    "\n"
    "  pack     build a recipe file set from its text source\n"
    "  unpack   write the text source (to standard output without OUT.txt)\n"
    "  check    check every invariant of a set; exit status 1 on any fault\n"
    "  reindex  rebuild the five indexes from the records\n"
    "  import   add recipes from MealMaster, Cooklang or schema.org JSON\n"
    "  export   write the recipes in one of those formats\n"
    "\n"
    "NAME is the recipe-file name, 1 to 8 upper-case letters or digits; the set\n"
    "is the files NAME.RNA, NAME.R, NAME.RA (full layout), NAME.RPO and NAME.RAV\n"
    "in DIR. pack and reindex do not rewrite a set that a program has open: they\n"
    "stop, or with --wait wait until it is closed.\n"
    "\n"
    "The text source is UTF-8, one \"key: value\" per line: a header block (title,\n"
    "printer, auto-line-feed, layout, indexes, and the optional notice and\n"
    "subtitles), then one block per record that begins \"recipe: N\" and gives the\n"
    "fourteen form fields in order, then serves, ingredient and step lines in the\n"
    "full layout. Lines beginning with # are comments. A bad line is reported as\n"
    "FILE:LINE: reason and nothing is written. larder-recipes(5) describes every\n"
    "key and the five files, with a complete example.\n";

int usage_error(const std::string& reason) {
  std::cerr << "larder-file: " << reason << "\nlarder-file: try 'larder-file --help'\n";
  return 2;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int pack(const std::string& source_path, const std::string& target, LockWait wait) {
  const SetName set = parse_set_name(target);
  // Held across the renames, so no program has the set open meanwhile.
  const FileLock held = lock_set_for_writing(set, wait);
  std::vector<std::string> warnings;
  try {
    pack_text(read_text(source_path), source_path, set, &warnings);
  } catch (const SourceError& e) {
    std::cerr << e.message() << "\n";
    return 1;
  }
  for (const std::string& warning : warnings) std::cerr << warning << "\n";
  return 0;
}

int unpack(const std::string& target, const std::string& out_path) {
  const SetName set = parse_set_name(target);
  std::string text;
  {
    const FileLock reading = lock_set_for_reading(set, std::cerr);
    text = write_source(source_of(load_file_set(set)));
  }
  if (out_path.empty()) {
    std::cout << text;
    std::cout.flush();
    if (!std::cout) throw ToolError("cannot write the standard output");
    return 0;
  }
  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw ToolError("cannot write " + out_path);
  return 0;
}

int check(const std::string& target) {
  const SetName set = parse_set_name(target);
  FileSet files;
  try {
    const FileLock reading = lock_set_for_reading(set, std::cerr);
    files = load_file_set(set);
  } catch (const ToolError& e) {
    std::cout << e.what() << "\n";
    return 1;
  }
  const CheckResult result = check_file_set(files, set.name);
  for (const std::string& line : result.problems) std::cout << line << "\n";
  if (!result.problems.empty()) return 1;
  std::cout << "OK: " << result.live << " recipes\n";
  return 0;
}

int reindex(const std::string& target, LockWait wait) {
  const SetName set = parse_set_name(target);
  const FileLock held = lock_set_for_writing(set, wait);
  FileSet files = load_file_set(set);
  // Links hold four digits: record 10000 would be written as link 0000.
  if (files.record_count() > larder::kHighestRecordNumber)
    throw ToolError(set.name + ".R: holds " + std::to_string(files.record_count()) + " records, more than " +
                    std::to_string(larder::kHighestRecordNumber) + "; nothing was changed");
  const bool torn = files.records.size() % static_cast<std::size_t>(files.record_length()) != 0;
  const ReindexReport report = reindex(files);
  save_file_set(files, set);
  std::cout << set.name << ": " << report.live << " recipes linked, " << report.records << " records\n";
  if (torn)
    std::cout << "record " << report.records << ": cut short in the record file, padded with blanks: look it over\n";
  // What relinking cannot mend (a key that breaks the letter rule, a torn
  // record padded out) is still there: say so rather than report success.
  const CheckResult left = check_file_set(files, set.name);
  for (const std::string& line : left.problems) std::cout << line << "\n";
  return left.problems.empty() ? 0 : 1;
}

int run(std::vector<std::string> args) {
  if (args.empty()) return usage_error("no command given");
  const std::string command = args[0];
  const bool writes = command == "pack" || command == "reindex";
  const LockWait wait = std::erase(args, "--wait") > 0 ? LockWait::yes : LockWait::no;
  if (wait == LockWait::yes && !writes) return usage_error("--wait is for pack and reindex");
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
  if (command == "pack" && operands == 2) return pack(args[1], args[2], wait);
  try {
    if (command == "import") return import_command({args.begin() + 1, args.end()});
    if (command == "export") return export_command({args.begin() + 1, args.end()});
  } catch (const UsageError& e) {
    return usage_error(e.what());
  }
  if (command == "unpack" && (operands == 1 || operands == 2))
    return unpack(args[1], operands == 2 ? args[2] : std::string());
  if (command == "check" && operands == 1) return check(args[1]);
  if (command == "reindex" && operands == 1) return reindex(args[1], wait);
  if (command == "pack" || command == "unpack" || command == "check" || command == "reindex")
    return usage_error("wrong number of operands for " + command);
  return usage_error("unknown command " + command);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const ToolError& e) {
    std::cerr << "larder-file: " << e.what() << "\n";
  } catch (const larder::DeviceError& e) {
    std::cerr << "larder-file: " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "larder-file: " << e.what() << "\n";
  }
  return 1;
}
