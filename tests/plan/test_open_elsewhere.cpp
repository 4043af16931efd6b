// The planning commands on a recipe file that a program holds: they work
// and say so, and wait out a save in progress rather than read half of it.
// The program is this test process holding the locks as larder does; the
// tool is a process of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "store/set_lock.h"
#include "support/tool_runner.h"

namespace larder {
namespace {

using test::quoted;
using test::run_tool;
using test::ToolRun;

class ProgramHolds : public ::testing::Test {
 protected:
  ProgramHolds() : disk(drives()), program(disk) {
    test::copy_fixture("planning", tmp.path());
    program.file_name = "PLANNING";
    read_header(program);
    open_recipe_files(program);
    load_bucket_heads(program);
    test::write_file(tmp.path() / "week.menu", "2027-01-04 BREAKFAST 7\n");
  }
  DriveMap drives() const {
    DriveMap d;
    d.set_drive('B', tmp.path());
    return d;
  }
  std::string set() const { return quoted((tmp.path() / "PLANNING").string()); }
  std::string menu() const { return quoted((tmp.path() / "week.menu").string()); }

  // Until the kernel lists a process blocked on a lock of the pointer file.
  void wait_until_a_lock_waits() const {
    struct stat st {};
    ASSERT_EQ(::stat((tmp.path() / "PLANNING.RPO").c_str(), &st), 0);
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < give_up) {
      std::ifstream locks("/proc/locks");
      for (std::string line; std::getline(locks, line);)
        if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "no lock waiter appeared";
  }

  test::TempDir tmp;
  Disk disk;
  StoreState program;
};

TEST_F(ProgramHolds, TheCommandsWorkAndSayTheFileIsOpen) {
  ASSERT_TRUE(lock_recipe_file(program));
  const std::string told = "larder-file: PLANNING is open for writing elsewhere\n";
  const ToolRun find = run_tool("find " + set() + " toast");
  EXPECT_EQ(find.status, 0);
  EXPECT_EQ(find.out, "   7  BUTTERED TOAST                  (name, fields, instructions)\n");
  EXPECT_EQ(find.err, told);
  const ToolRun shown = run_tool("menu --to json " + menu() + " " + set());
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.out.find("\"BUTTERED TOAST\""), std::string::npos);
  EXPECT_EQ(shown.err, told);
}

TEST_F(ProgramHolds, FindWaitsForASaveToFinishAndSeesWhatItSaved) {
  ASSERT_TRUE(lock_recipe_file(program));
  std::future<ToolRun> finding;
  {
    const SaveLock saving(program);
    finding = std::async(std::launch::async, [&] { return run_tool("find " + set() + " CRUMPETS"); });
    wait_until_a_lock_waits();
    // The save writes recipe 7's new name while the tool waits.
    std::fstream records(tmp.path() / "PLANNING.R", std::ios::in | std::ios::out | std::ios::binary);
    records.seekp(6 * kFullRecordLength + kLinkBlockLength);
    records << "BUTTERED CRUMPETS";
  }
  const ToolRun run = finding.get();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "   7  BUTTERED CRUMPETS               (name)\n");
}

}  // namespace
}  // namespace larder
