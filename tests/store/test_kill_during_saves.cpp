// A child saves recipes in a loop and is killed (SIGKILL) after a varying
// number of saves, so the kill lands in the middle of the next one. Every
// save it reported is on the disk, and check passes at once: the one cut
// short is there in full (finished from its journal) or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <map>

#include "store/indexes.h"
#include "store/recipes.h"
#include "support/tool_runner.h"
#include "support/test_support.h"

namespace larder {
namespace {

constexpr int kRecords = 8;  // the small fixture

int record_of(int save) { return save % kRecords + 1; }
std::string comment_of(int save) { return "SAVE " + std::to_string(save); }

// Odd saves change the Name, so the recipe moves to another chain.
void save(StoreState& s, int i) {
  const int n = record_of(i);
  read_recipe(s, kRecipeSlot, n);
  std::array<std::string, 6> old_keys;
  for (std::size_t line = 1; line <= 5; ++line) old_keys[line] = s.table.at(kRecipeSlot, static_cast<int>(line));
  s.table.at(kRecipeSlot, 13) = comment_of(i);
  if (i % 2 == 1) {
    std::string name = std::string(1, static_cast<char>('A' + i % 26)) + "NAME " + std::to_string(i);
    name.resize(static_cast<std::size_t>(line_width(1)), ' ');
    s.table.at(kRecipeSlot, 1) = name;
    relink_recipe(s, n, old_keys);
  } else {
    rewrite_recipe(s, n);
  }
  open_recipe_files(s);
}

// The set as start-up opens it.
struct Opened {
  explicit Opened(const std::filesystem::path& dir) : disk(drives(dir)), state(disk) {
    state.file_name = "SMALL";
    read_header(state);
    open_recipe_files(state);
    load_bucket_heads(state);
  }
  static DriveMap drives(const std::filesystem::path& dir) {
    DriveMap d;
    d.set_drive('B', dir);
    return d;
  }
  Disk disk;
  StoreState state;
};

[[noreturn]] void saver(const std::filesystem::path& dir, int first, int ack) {
  Opened f(dir);
  for (int i = first;; ++i) {
    save(f.state, i);
    if (::write(ack, &i, sizeof i) != sizeof i) ::_exit(3);
  }
}

TEST(KillDuringSaves, EverySaveReportedIsThereAndCheckPasses) {
  test::TempDir dir;
  test::copy_fixture("small", dir.path());
  const std::string target = test::quoted((dir.path() / "SMALL").string());
  std::map<int, int> saved;  // record -> the last save it reported
  int kills = 0;
  int finished = 0;  // kills after which check finished a save from its journal
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    const int first = round * 1000 + 1;
    const int wanted = 1 + round % 6;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      saver(dir.path(), first, fds[1]);
    }
    ::close(fds[1]);
    int last = 0;
    for (int k = 0; k < wanted; ++k) {
      ASSERT_EQ(::read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
      saved[record_of(last)] = last;
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Saves it reported while we were not reading count as reported too.
    for (int more = 0; ::read(fds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more);) {
      last = more;
      saved[record_of(last)] = last;
    }
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself: " << status;
    kills++;

    const test::ToolRun checked = test::run_tool("check " + target);
    ASSERT_EQ(checked.out, "OK: 8 recipes\n") << checked.err;
    if (checked.err == "larder-file: SMALL: finished a save that was cut short, from SMALL.RJN\n") {
      finished++;
    } else {
      ASSERT_EQ(checked.err, "");
    }

    Opened f(dir.path());
    const int in_flight = last + 1;
    for (const auto& [n, i] : saved) {
      const std::string comment = test::trimmed(record_lines(f.state, n)[13]);
      const bool reported = comment == comment_of(i);
      const bool newer = n == record_of(in_flight) && comment == comment_of(in_flight);
      EXPECT_TRUE(reported || newer) << "record " << n << " holds \"" << comment << "\", saved " << i;
      if (newer) saved[n] = in_flight;
    }
  }
  EXPECT_EQ(kills, 100);
  RecordProperty("kills", kills);
  RecordProperty("finished_from_journal", finished);
}

}  // namespace
}  // namespace larder
