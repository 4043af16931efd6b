// larder-file on a recipe file that a program holds: the writing commands
// refuse or wait, the reading ones work and say so. The program is this
// test process holding the lock as larder does; the tool is a process of
// its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "store/set_lock.h"
#include "support/tool_runner.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::read_file;
using test::run_tool;
using test::ToolRun;

class HeldSet : public ::testing::Test {
 protected:
  HeldSet() : disk(drives()), program(disk) {
    test::copy_fixture("small", tmp.path());
    program.file_name = "SMALL";
    read_header(program);
    open_recipe_files(program);
    load_bucket_heads(program);
  }

  DriveMap drives() const {
    DriveMap d;
    d.set_drive('B', tmp.path());
    return d;
  }
  std::string target() const { return quoted((tmp.path() / "SMALL").string()); }
  std::string source() const { return quoted(std::string(LARDER_SOURCE_DIR) + "/tests/fixtures/small.txt"); }
  std::string files_now() const {
    std::string all;
    for (const char* suffix : test::kSetSuffixes) all += read_file(tmp.path() / (std::string("SMALL") + suffix));
    return all;
  }

  // Until the kernel lists a process blocked on a lock of the pointer file:
  // the tool is then waiting, not finished or refused.
  void wait_until_a_lock_waits() const {
    struct stat st {};
    ASSERT_EQ(::stat((tmp.path() / "SMALL.RPO").c_str(), &st), 0);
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

TEST_F(HeldSet, WritingCommandsRefuseAndWriteNothing) {
  ASSERT_TRUE(lock_recipe_file(program));
  const std::string before = files_now();
  for (const std::string& command : {"reindex " + target(), "pack " + source() + " " + target()}) {
    const ToolRun run = run_tool(command);
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.err, "larder-file: SMALL is in use by another program\n") << command;
    EXPECT_EQ(run.out, "") << command;
    EXPECT_EQ(files_now(), before) << command;
  }
  // Closed, the file can be rewritten again.
  unlock_recipe_file(program);
  EXPECT_EQ(run_tool("reindex " + target()).status, 0);
  EXPECT_EQ(run_tool("pack " + source() + " " + target()).status, 0);
  EXPECT_EQ(run_tool("check " + target()).out, "OK: 8 recipes\n");
}

TEST_F(HeldSet, ReadingCommandsWorkAndSayTheFileIsOpen) {
  const std::string unpacked = run_tool("unpack " + target()).out;
  ASSERT_TRUE(lock_recipe_file(program));
  const std::string told = "larder-file: SMALL is open for writing elsewhere\n";
  const ToolRun check = run_tool("check " + target());
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out, "OK: 8 recipes\n");
  EXPECT_EQ(check.err, told);
  const ToolRun unpack = run_tool("unpack " + target());
  EXPECT_EQ(unpack.status, 0);
  EXPECT_EQ(unpack.out, unpacked);
  EXPECT_EQ(unpack.err, told);
}

TEST_F(HeldSet, WaitWaitsForTheProgramToClose) {
  ASSERT_TRUE(lock_recipe_file(program));
  auto tool = std::async(std::launch::async, [&] { return run_tool("reindex --wait " + target()); });
  wait_until_a_lock_waits();
  unlock_recipe_file(program);
  const ToolRun run = tool.get();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "SMALL: 8 recipes linked, 8 records\n");
  EXPECT_EQ(run_tool("check " + target()).status, 0);
}

// A reader waits out a save in progress instead of reading half of it.
TEST_F(HeldSet, CheckWaitsForASaveToFinish) {
  ASSERT_TRUE(lock_recipe_file(program));
  std::future<ToolRun> reader;
  {
    const SaveLock saving(program);
    reader = std::async(std::launch::async, [&] { return run_tool("check " + target()); });
    wait_until_a_lock_waits();
  }
  const ToolRun run = reader.get();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "OK: 8 recipes\n");
}

TEST_F(HeldSet, WaitIsOnlyForWritingCommands) {
  const ToolRun run = run_tool("check --wait " + target());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.substr(0, 44), "larder-file: --wait is for pack and reindex\n");
}

// edit --wait waits for the program as pack does; while the cook edits,
// the tool holds the file as a program would, and readers still read.
TEST_F(HeldSet, EditWaitsForTheProgramAndLetsReadersReadWhileTheCookTypes) {
  ASSERT_TRUE(lock_recipe_file(program));
  const fs::path script = tmp.path() / "editor.sh";
  test::write_file(script, "#!/bin/sh\n" + quoted(LARDER_TOOL) + " check " + target() + " >" +
                               quoted((tmp.path() / "seen").string()) +
                               " 2>&1\n"
                               "sed -i 's/^occasion:.*/occasion: AUTUMN/' \"$1\"\n");
  fs::permissions(script, fs::perms::owner_all);
  ::setenv("EDITOR", script.c_str(), 1);
  ::unsetenv("VISUAL");
  auto tool = std::async(std::launch::async, [&] { return run_tool("edit --wait " + target() + " 2"); });
  wait_until_a_lock_waits();
  unlock_recipe_file(program);
  const ToolRun run = tool.get();
  ::unsetenv("EDITOR");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "saved record 2: APPLE PIE\n");
  EXPECT_EQ(read_file(tmp.path() / "seen"), "larder-file: SMALL is open for writing elsewhere\nOK: 8 recipes\n");
  EXPECT_NE(run_tool("unpack " + target()).out.find("occasion: AUTUMN\n"), std::string::npos);
}

}  // namespace
}  // namespace larder
