// The set commands of larder-file as the command line runs them: the
// files read and written, the locks held, the reports printed.
#include "tools/set/set_commands.h"

#include <fstream>
#include <optional>
#include <iostream>
#include <sstream>

#include "tools/set/check.h"
#include "tools/set/command_locks.h"
#include "tools/set/file_set.h"
#include "tools/set/output_files.h"
#include "tools/set/pack.h"
#include "tools/set/reindex.h"
#include "tools/set/source.h"
#include "tools/set/unpack.h"

namespace larder::tool {

namespace {

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int pack_command(const std::string& source_path, const std::string& target, LockWait wait) {
  const SetName set = parse_set_name(target);
  // Held across the renames, so no program has the set open meanwhile.
  WriterLock held = lock_set_for_writing(set, wait, true);
  std::vector<std::string> warnings;
  try {
    SetDisk disk(set);
    pack_text(read_text(source_path), source_path, disk, set_on_drive(set), &warnings, held.new_files());
  } catch (const SourceError& e) {
    std::cerr << e.message() << "\n";
    return 1;
  }
  for (const std::string& warning : warnings) std::cerr << warning << "\n";
  return 0;
}

int unpack_command(const std::string& target, const std::string& out_path) {
  const SetName set = parse_set_name(target);
  std::string text;
  {
    const FileLock reading = lock_set_for_reading(set, std::cerr);
    SetDisk disk(set);
    text = write_source(source_of(SetOnDisk(disk, set_on_drive(set)).bytes()));
  }
  if (out_path.empty()) {
    std::cout << text;
    std::cout.flush();
    if (!std::cout) throw ToolError("cannot write the standard output");
    return 0;
  }
  replace_file(out_path, text);
  return 0;
}

int check_command(const std::string& target) {
  const SetName set = parse_set_name(target);
  // The files are read where they lie, under the lock for as long as check
  // looks at them.
  SetDisk disk(set);
  const FileLock reading = lock_set_for_reading(set, std::cerr);
  std::optional<SetOnDisk> files;
  try {
    files.emplace(disk, set_on_drive(set));
  } catch (const ToolError& e) {
    std::cout << e.what() << "\n";
    return 1;
  }
  const CheckResult result = check_file_set(files->bytes(), set.name);
  for (const std::string& line : result.problems) std::cout << line << "\n";
  if (!result.problems.empty()) return 1;
  std::cout << "OK: " << result.live << " recipes\n";
  return 0;
}

int reindex_command(const std::string& target, LockWait wait) {
  const SetName set = parse_set_name(target);
  WriterLock held = lock_set_for_writing(set, wait);
  SetDisk disk(set);
  FileSet files = load_file_set(disk, set_on_drive(set));
  // Links hold four digits: record 10000 would be written as link 0000.
  if (files.record_count() > larder::kHighestRecordNumber)
    throw ToolError(set.name + ".R: holds " + std::to_string(files.record_count()) + " records, more than " +
                    std::to_string(larder::kHighestRecordNumber) + "; nothing was changed");
  const bool torn = files.records.size() % static_cast<std::size_t>(files.record_length()) != 0;
  const ReindexReport report = reindex(files);
  save_file_set(files, disk, set_on_drive(set), held.new_files());
  // Every file is there now, the ones that were missing too.
  files.has_records = files.has_instructions = files.has_available = true;
  std::cout << set.name << ": " << report.live << " recipes linked, " << report.records << " records\n";
  if (torn)
    std::cout << "record " << report.records << ": cut short in the record file, padded with blanks: look it over\n";
  // What relinking cannot mend (a key that breaks the letter rule, a torn
  // record padded out) is still there: say so rather than report success.
  const CheckResult left = check_file_set(files, set.name);
  for (const std::string& line : left.problems) std::cout << line << "\n";
  return left.problems.empty() ? 0 : 1;
}

}  // namespace larder::tool
