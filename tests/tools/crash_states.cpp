#include "crash_states.h"

#include <optional>

#include "tools/set/check.h"
#include "store/save_journal.h"
#include "support/test_support.h"

namespace larder::test {

namespace {

// What the set is: the bytes of its five files, "" for no set at all.
std::string set_bytes(const MemoryDisk& disk) {
  if (!disk.files.count("B:SMALL.RNA")) return "";
  std::string bytes;
  for (const char* suffix : kSetSuffixes) {
    auto it = disk.files.find(std::string("B:SMALL") + suffix);
    bytes += std::string(suffix) + (it == disk.files.end() ? std::string(" missing") : ":" + it->second) + "\n";
  }
  return bytes;
}

// Read from a copy, so that the files the steps hold open stay as they are.
bool passes_check(const MemoryDisk& disk) {
  MemoryDisk copy;
  copy.files = disk.files;
  const std::optional<tool::FileSet> set = set_on(copy);
  return !set || tool::check_file_set(*set, "SMALL").problems.empty();
}

// A crash state opened as the next opener opens it: a journal finished,
// scratch files removed. What is wrong with it, or "". A set that failed
// check before the step (a damaged one that reindex mends) may come back
// as it was.
std::string opened_wrongly(const MemoryDisk::State& state, const std::string& before, bool before_sound,
                           const std::string& after) {
  MemoryDisk disk;
  disk.restore(state);
  StoreState s(disk);
  s.file_name = "SMALL";
  try {
    finish_cut_short_change(s);
  } catch (const DeviceError& e) {
    // A header that is not there: no set, which is all a new one was before.
    if (!(e.number() == error::file_not_found && before.empty())) return std::string("opening failed: ") + e.what();
  }
  if (!disk.scratch_files("B:SMALL").empty()) return "a scratch file was left beside the set";
  if (disk.journal_waiting("B:SMALL")) return "a journal is still waiting";
  const std::string now = set_bytes(disk);
  if (now != before && now != after)
    return now.empty() ? "the set is gone" : "the files are neither as before nor as after";
  const std::optional<tool::FileSet> set = set_on(disk);
  if (set && !(now == before && !before_sound)) {
    const tool::CheckResult checked = tool::check_file_set(*set, "SMALL");
    if (!checked.problems.empty()) return "check: " + checked.problems.front();
  }
  return "";
}

}  // namespace

void load_small(MemoryDisk& disk) {
  for (const char* suffix : kSetSuffixes)
    disk.files[std::string("B:SMALL") + suffix] = read_file(fixture_dir("small") / (std::string("SMALL") + suffix));
}

std::optional<tool::FileSet> set_on(MemoryDisk& disk, const std::string& name) {
  disk.close_all();
  StoreState s(disk);
  s.file_name = name;
  try {
    read_header(s);
  } catch (const DeviceError&) {
    return std::nullopt;
  }
  tool::FileSet set;
  set.header = s.header;
  auto take = [&](const char* suffix, std::string& bytes, bool& present) {
    auto it = disk.files.find("B:" + name + suffix);
    present = it != disk.files.end();
    if (present) bytes = it->second;
  };
  bool pointers = false;
  take(".R", set.records, set.has_records);
  take(".RA", set.instructions, set.has_instructions);
  take(".RPO", set.pointers, pointers);
  take(".RAV", set.available, set.has_available);
  return set;
}

CrashResult crash_states_of(const std::function<void(MemoryDisk&)>& prepare, const std::vector<CrashStep>& steps,
                            const std::function<void(MemoryDisk&)>& switches) {
  MemoryDisk disk;
  prepare(disk);
  // As the set is before the first step and after each one, and where in
  // the log each step ended (when it was reported done).
  std::vector<std::string> sets = {set_bytes(disk)};
  std::vector<bool> sound = {passes_check(disk)};
  std::vector<std::size_t> done_at;
  if (switches) switches(disk);
  disk.start_power_log();
  for (const CrashStep& step : steps) {
    step.run(disk);
    done_at.push_back(disk.power_log_size());
    sets.push_back(set_bytes(disk));
    sound.push_back(passes_check(disk));
  }
  CrashResult result;
  for (std::size_t ops = 0; ops <= disk.power_log_size(); ++ops) {
    std::size_t done = 0;
    while (done < done_at.size() && done_at[done] <= ops) done++;
    // Every step done is there; the one in flight is there or not.
    const std::string& before = sets[done];
    const std::string& after = sets[std::min(done + 1, sets.size() - 1)];
    for (const MemoryDisk::State& state : disk.crash_states(ops)) {
      result.states++;
      const std::string wrong = opened_wrongly(state, before, sound[done], after);
      if (wrong.empty()) continue;
      if (result.failures++ == 0)
        result.first_failure = wrong + " (a power loss after operation " + std::to_string(ops) + " of " +
                               std::to_string(disk.power_log_size()) + ", " +
                               (done < steps.size() ? "during " + steps[done].what : "after the last step") + ")";
    }
  }
  return result;
}

}  // namespace larder::test
