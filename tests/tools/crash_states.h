#pragma once
// Crash states of write paths on the memory disk: every step of a path is
// run with the disk's power-loss log on, then every state a power loss (or
// a kill) after each logged operation could leave is opened again the way
// the next opener does, and must pass check with every recipe as before or
// as after the step in flight and every step reported done there.
#include <functional>
#include <string>
#include <vector>

#include "tools/set/file_set.h"
#include "platform/memory_disk.h"
#include "tools/set/source.h"

namespace larder::test {

// One step of a write path: what it does, on the set "B:SMALL" of the disk.
struct CrashStep {
  std::string what;
  std::function<void(MemoryDisk&)> run;
};

struct CrashResult {
  long states = 0;    // distinct states opened and checked
  long failures = 0;  // of those, the ones that broke a rule
  std::string first_failure;
};

// The small fixture on a memory disk as drive B's SMALL.
void load_small(MemoryDisk& disk);
// The set as the memory disk holds it, read with the store's header
// reader; nullopt when there is no header to read.
std::optional<tool::FileSet> set_on(MemoryDisk& disk, const std::string& name = "SMALL");

// Runs the steps after `prepare` (which puts the files in place, not
// logged), then checks every crash state after every operation.
CrashResult crash_states_of(const std::function<void(MemoryDisk&)>& prepare, const std::vector<CrashStep>& steps,
                            const std::function<void(MemoryDisk&)>& switches = {});

}  // namespace larder::test
