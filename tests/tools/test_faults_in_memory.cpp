// A disk that fails its n-th operation (a read, a write, a sync, a rename),
// for every n over a save that relinks, a delete and a header rewrite: the
// store's recovery opens the set again (finishing the save from its
// journal where the fault came after the journal was whole), and check
// passes with every recipe as it was or, for the one being changed, as it
// became.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "tools/set/unpack.h"
#include "tools/set/check.h"
#include "platform/memory_disk.h"
#include "store/indexes.h"
#include "store/recipes.h"
#include "support/test_support.h"

namespace larder {
namespace {

using test::kSetSuffixes;

struct Memory {
  Memory() : state(disk) {
    for (const char* suffix : kSetSuffixes)
      disk.files[std::string("B:SMALL") + suffix] =
          test::read_file(test::fixture_dir("small") / (std::string("SMALL") + suffix));
    state.file_name = "SMALL";
    read_header(state);
    open_recipe_files(state);
    load_bucket_heads(state);
  }
  tool::FileSet files() {
    disk.close_all();
    tool::FileSet set;
    read_header(state);
    set.header = state.header;
    set.records = disk.files["B:SMALL.R"];
    set.instructions = disk.files["B:SMALL.RA"];
    set.pointers = disk.files["B:SMALL.RPO"];
    set.available = disk.files["B:SMALL.RAV"];
    return set;
  }
  MemoryDisk disk;
  StoreState state;
};

// As the browse saves an edit: the recipe read with its instructions.
void relinking_save(StoreState& s) {
  read_recipe(s, kRecipeSlot, 3);
  load_instructions(s, 3);
  std::array<std::string, 6> old_keys;
  for (std::size_t line = 1; line <= 5; ++line) old_keys[line] = s.table.at(kRecipeSlot, static_cast<int>(line));
  std::string name = "ZEBRA CAKE";
  name.resize(static_cast<std::size_t>(line_width(1)), ' ');
  s.table.at(kRecipeSlot, 1) = name;
  s.table.at(kRecipeSlot, 13) = "SAVED";
  relink_recipe(s, 3, old_keys);
  open_recipe_files(s);
}

void deletion(StoreState& s) {
  read_recipe(s, kRecipeSlot, 5);
  delete_recipe(s, 5);
}

void header_rewrite(StoreState& s) {
  s.header.printer = 'N';
  s.header.auto_line_feed = 'Y';
  write_header(s);
}

struct FaultCase {
  const char* what;
  std::function<void(StoreState&)> change;
  int changed_record;  // 0: the header
};

// Durable: before a save, a delete or a header rewrite returns, every file
// it wrote has been synced after its last write (a text file is synced by
// the commit that renames it), and the journal holding the writes was
// synced before the first of them. Voiding the journal afterwards needs no
// sync: finishing it again would write the same bytes.
TEST(FaultsInMemory, EveryFileWrittenIsSyncedBeforeTheChangeReturns) {
  const FaultCase cases[] = {
      {"relinking save", relinking_save, 3}, {"deletion", deletion, 5}, {"header rewrite", header_rewrite, 0}};
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    Memory m;
    m.disk.keep_log = true;
    c.change(m.state);
    const std::vector<std::string>& log = m.disk.log;
    std::map<std::string, std::size_t> last_write;
    std::size_t first_record_write = log.size();
    for (std::size_t k = 0; k < log.size(); ++k) {
      if (log[k].rfind("write ", 0) != 0) continue;
      const std::string name = log[k].substr(6);
      if (name == "B:SMALL.RJN") continue;
      last_write[name] = k;
      if (name != "B:SMALL.RNA") first_record_write = std::min(first_record_write, k);
    }
    ASSERT_FALSE(last_write.empty());
    for (const auto& [name, at] : last_write) {
      const bool text = name.size() > 4 && name.substr(name.size() - 4) == ".RNA";
      const std::string done = (text ? "rename " : "sync ") + name;
      EXPECT_NE(std::find(log.begin() + static_cast<long>(at), log.end(), done), log.end()) << done;
    }
    if (c.changed_record == 0) continue;
    const auto journal_synced = std::find(log.begin(), log.end(), "sync B:SMALL.RJN");
    ASSERT_NE(journal_synced, log.end());
    EXPECT_LT(static_cast<std::size_t>(journal_synced - log.begin()), first_record_write);
    EXPECT_EQ(std::find(log.begin(), journal_synced, "write B:SMALL.RJN") + 1, journal_synced);
  }
}

TEST(FaultsInMemory, EveryOperationFailingOnceLosesNothing) {
  const FaultCase cases[] = {
      {"relinking save", relinking_save, 3}, {"deletion", deletion, 5}, {"header rewrite", header_rewrite, 0}};
  int points = 0;
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    Memory clean;
    const tool::Source before = tool::source_of(clean.files());
    Memory done;
    c.change(done.state);
    const tool::Source after = tool::source_of(done.files());
    ASSERT_TRUE(tool::check_file_set(done.files(), "SMALL").problems.empty());
    for (long n = 1;; ++n) {
      SCOPED_TRACE("failing operation " + std::to_string(n));
      Memory m;
      m.disk.fail_operation(n);
      bool failed = false;
      try {
        c.change(m.state);
      } catch (const DeviceError& e) {
        failed = true;
        EXPECT_EQ(e.number(), error::device_io);
        disk_missing_recovery(m.state);  // the fault was once: the set opens again
        load_bucket_heads(m.state);
      }
      if (!failed) break;
      points++;
      tool::FileSet set = m.files();
      const tool::CheckResult checked = tool::check_file_set(set, "SMALL");
      EXPECT_TRUE(checked.problems.empty()) << checked.problems.front();
      const tool::Source now = tool::source_of(set);
      EXPECT_TRUE(now.header == before.header || now.header == after.header);
      ASSERT_EQ(now.recipes.size(), before.recipes.size());
      for (std::size_t k = 0; k < now.recipes.size(); ++k) {
        const int n_record = static_cast<int>(k) + 1;
        const bool as_before =
            now.recipes[k].lines == before.recipes[k].lines && now.recipes[k].deleted == before.recipes[k].deleted;
        const bool as_after =
            now.recipes[k].lines == after.recipes[k].lines && now.recipes[k].deleted == after.recipes[k].deleted;
        if (n_record == c.changed_record)
          EXPECT_TRUE(as_before || as_after) << "record " << n_record << ": " << now.recipes[k].lines[1] << "/"
                                             << now.recipes[k].lines[13] << " deleted " << now.recipes[k].deleted;
        else
          EXPECT_TRUE(as_before) << "record " << n_record;
      }
    }
  }
  EXPECT_GT(points, 10);
  RecordProperty("fault_points", points);
}

}  // namespace
}  // namespace larder
