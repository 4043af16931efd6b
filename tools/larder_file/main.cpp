// larder-file: builds, reads back, checks and repairs recipe file sets.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "build.h"
#include "check.h"
#include "file_set.h"
#include "source.h"

namespace {

using namespace larder::tool;

constexpr const char* kUsage =
    "usage: larder-file pack SOURCE.txt DIR/NAME   build a recipe file set from its text source\n"
    "       larder-file unpack DIR/NAME [OUT.txt]  write the text source (to standard output)\n"
    "       larder-file check DIR/NAME             check every invariant of a recipe file set\n"
    "       larder-file reindex DIR/NAME           rebuild the indexes from the records\n"
    "       larder-file --help\n"
    "NAME is the recipe-file name, 1 to 8 upper-case characters; the set is the files\n"
    "NAME.RNA, NAME.R, NAME.RA (full layout), NAME.RPO and NAME.RAV in DIR.\n";

int usage_error(const std::string& reason) {
  std::cerr << "larder-file: " << reason << "\n" << kUsage;
  return 2;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int pack(const std::string& source_path, const std::string& target) {
  const SetName set = parse_set_name(target);
  try {
    pack_text(read_text(source_path), source_path, set);
  } catch (const SourceError& e) {
    std::cerr << e.message() << "\n";
    return 1;
  }
  return 0;
}

int unpack(const std::string& target, const std::string& out_path) {
  const std::string text = write_source(source_of(load_file_set(parse_set_name(target))));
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

int reindex(const std::string& target) {
  const SetName set = parse_set_name(target);
  FileSet files = load_file_set(set);
  const ReindexReport report = reindex(files);
  save_file_set(files, set);
  std::cout << set.name << ": " << report.live << " recipes linked, " << report.records << " records\n";
  return 0;
}

int run(const std::vector<std::string>& args) {
  if (args.empty()) return usage_error("no command given");
  const std::string& command = args[0];
  const std::size_t operands = args.size() - 1;
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "pack" && operands == 2) return pack(args[1], args[2]);
  if (command == "unpack" && (operands == 1 || operands == 2))
    return unpack(args[1], operands == 2 ? args[2] : std::string());
  if (command == "check" && operands == 1) return check(args[1]);
  if (command == "reindex" && operands == 1) return reindex(args[1]);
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
