// The memory disk's power-loss model: a write since its file's last sync
// may be lost whole or in 512-byte pieces, a name made, renamed or removed
// since its folder's last sync may be lost, and nothing synced is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/memory_disk.h"
#include "platform/set_replacement.h"

namespace larder {
namespace {

using State = MemoryDisk::State;

// The bytes of one file in every state; "-" where the file is missing.
std::vector<std::string> contents(const std::vector<State>& states, const std::string& name) {
  std::vector<std::string> out;
  for (const State& s : states) {
    auto it = s.find(name);
    out.push_back(it == s.end() ? "-" : it->second.bytes);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

TEST(PowerLoss, AWriteNotSyncedMayBeLostOrTornAtSectors) {
  MemoryDisk disk;
  const std::string old_bytes(1024, 'o');
  disk.files["B:F.R"] = old_bytes;
  disk.start_power_log();
  RecordFile& f = disk.open_records("B:F.R", 1024);
  f.put_record(1, std::string(1024, 'n'));
  const std::string first_new = std::string(512, 'n') + std::string(512, 'o');
  const std::string second_new = std::string(512, 'o') + std::string(512, 'n');
  EXPECT_EQ(contents(disk.crash_states(disk.power_log_size()), "B:F.R"),
            (std::vector<std::string>{std::string(1024, 'n'), first_new, second_new, old_bytes}));
  // Before the write, and after the sync: one state each.
  EXPECT_EQ(contents(disk.crash_states(0), "B:F.R"), std::vector<std::string>{old_bytes});
  f.sync();
  EXPECT_EQ(contents(disk.crash_states(disk.power_log_size()), "B:F.R"),
            std::vector<std::string>{std::string(1024, 'n')});
}

TEST(PowerLoss, ANameMadeOrRenamedBeforeItsFolderIsSyncedMayBeLost) {
  MemoryDisk disk;
  disk.files["B:F.RNA"] = "OLD";
  disk.start_power_log();
  {
    auto out = disk.open_output("B:F.RNA");
    out->write_line("NEW");
    out->commit();
  }
  // The text writer syncs its folder: the new header is there for good.
  EXPECT_EQ(contents(disk.crash_states(disk.power_log_size()), "B:F.RNA"), std::vector<std::string>{"NEW\r\n"});
  // One step before that sync, the rename may be lost.
  EXPECT_EQ(contents(disk.crash_states(disk.power_log_size() - 1), "B:F.RNA"),
            (std::vector<std::string>{"NEW\r\n", "OLD"}));
  const std::size_t made = disk.power_log_size();
  disk.open_records("B:F.R", 4).put_record(1, "ABCD");
  disk.close_all();
  disk.sync_and_close_all();
  EXPECT_EQ(contents(disk.crash_states(made + 1), "B:F.R"), (std::vector<std::string>{"", "-"}));
  EXPECT_EQ(contents(disk.crash_states(disk.power_log_size()), "B:F.R"), (std::vector<std::string>{"", "-", "ABCD"}));
}

TEST(PowerLoss, AKillKeepsEverythingAndARestoredStateReadsBackAsItWas) {
  MemoryDisk disk;
  disk.files["B:F.R"] = "AAAA";
  disk.start_power_log();
  disk.open_records("B:F.R", 4).put_record(2, "BBBB");
  disk.close_all();
  const std::vector<State> states = disk.crash_states(disk.power_log_size());
  const State kill = {{"B:F.R", {disk.number_of("B:F.R"), "AAAABBBB"}}};
  EXPECT_NE(std::find(states.begin(), states.end(), kill), states.end());
  MemoryDisk after;
  after.restore(kill);
  EXPECT_EQ(after.files["B:F.R"], "AAAABBBB");
  EXPECT_EQ(after.stamp_of("B:F.R"), disk.stamp_of("B:F.R"));
}

// A journal whose sync a test switch leaves out may be lost while the
// records it was to protect are on the disk: the switch is what the crash
// tests use to show that they catch a forgotten sync.
TEST(PowerLoss, ASyncLeftOutLeavesItsWritesUnsafe) {
  for (bool left_out : {false, true}) {
    SCOPED_TRACE(left_out);
    MemoryDisk disk;
    disk.files["B:S.R"] = "AAAA";
    disk.files["B:S.RPO"] = "PP";
    if (left_out) disk.sync_left_out = [](std::string_view what) { return what == "sync B:S.RJN"; };
    disk.start_power_log();
    disk.hold_writes("B:S");
    disk.open_records("B:S.R", 4).put_record(1, "NEW1");
    disk.open_records("B:S.RPO", 2).put_record(1, "QQ");
    disk.sync_and_close_all();
    bool torn = false;  // the record file new and the pointer file old, with no journal to finish it
    for (std::size_t ops = 0; ops <= disk.power_log_size(); ++ops)
      for (const State& s : disk.crash_states(ops)) {
        auto journal = s.find("B:S.RJN");
        const bool whole = journal != s.end() && journal->second.bytes.compare(0, 8, "LARDERJ2") == 0;
        torn = torn || (s.at("B:S.R").bytes == "NEW1" && s.at("B:S.RPO").bytes == "PP" && !whole);
      }
    EXPECT_EQ(torn, left_out);
  }
}

TEST(PowerLoss, AReplacementsScratchFilesAndRenamesAreModelled) {
  MemoryDisk disk;
  disk.files["B:S.RNA"] = "OLD\r\n";
  disk.files["B:S.R"] = "OLD";
  disk.start_power_log();
  {
    SetReplacement r(disk, "B:S");
    r.file(".R").append("NEW");
    r.file(".RNA").append("NEW\r\n");
    r.commit();
  }
  EXPECT_EQ(disk.files["B:S.R"], "NEW");
  EXPECT_TRUE(disk.scratch_files("B:S").empty());
  EXPECT_EQ(disk.files.count("B:S.RJN"), 0u);
  std::size_t mixed = 0;
  for (std::size_t ops = 0; ops <= disk.power_log_size(); ++ops)
    for (const State& s : disk.crash_states(ops)) mixed += s.at("B:S.R").bytes != s.at("B:S.RNA").bytes.substr(0, 3);
  // Between the renames the files are of two sets: the journal is there to finish them.
  EXPECT_GT(mixed, 0u);
  for (const State& s : disk.crash_states(disk.power_log_size())) {
    EXPECT_EQ(s.at("B:S.R").bytes, "NEW");
    EXPECT_EQ(s.at("B:S.RNA").bytes, "NEW\r\n");
  }
}

}  // namespace
}  // namespace larder
