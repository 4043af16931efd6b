// A power loss or a kill at any point of a write path: the next opener
// finds the set as before or as after the step in flight, with every step
// reported done in it, and check passes (crash_states.h). A sync left out
// by a test switch makes some state fail, so the tests are shown to catch
// a save that forgot one.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "tools/set/check.h"
#include "tools/set/add_recipes.h"
#include "tools/set/command_locks.h"
#include "tools/set/pack.h"
#include "tools/set/reindex.h"
#include "tools/set/unpack.h"
#include "crash_states.h"
#include "platform/journal.h"
#include "store/indexes.h"
#include "store/recipes.h"
#include "store/save_journal.h"
#include "store/set_lock.h"
#include "support/test_support.h"

namespace larder::test {
namespace {

// The program's hold on the set, from the step that opens it on.
struct Program {
  std::unique_ptr<StoreState> s;
  void open(MemoryDisk& disk) {
    s = std::make_unique<StoreState>(disk);
    s->file_name = "SMALL";
    read_header(*s);
    finish_cut_short_change(*s);
    open_recipe_files(*s);
    load_bucket_heads(*s);
  }
};

void save_in_place(StoreState& s) {
  read_recipe(s, kRecipeSlot, 2);
  load_instructions(s, 2);
  s.table.at(kRecipeSlot, 13) = "SAVED IN PLACE";
  s.table.at(kRecipeSlot, 32) = "Changed in place.";
  rewrite_recipe(s, 2);
  open_recipe_files(s);
}

// As the browse saves an edit that changes a key: the recipe moves to
// another chain of every index.
void key_changing_save(StoreState& s, int n, const std::string& name) {
  read_recipe(s, kRecipeSlot, n);
  load_instructions(s, n);
  std::array<std::string, 6> old_keys;
  for (std::size_t line = 1; line <= 5; ++line) old_keys[line] = s.table.at(kRecipeSlot, static_cast<int>(line));
  s.table.at(kRecipeSlot, 1) = pad(name, line_width(1));
  s.table.at(kRecipeSlot, 2) = pad("ZUCCHINI", line_width(2));
  s.table.at(kRecipeSlot, 13) = "MOVED";
  relink_recipe(s, n, old_keys);
  open_recipe_files(s);
}

void deletion(StoreState& s, int n) {
  read_recipe(s, kRecipeSlot, n);
  delete_recipe(s, n);
}

// As the printer setup saves its answers.
void header_rewrite(StoreState& s) {
  s.header.printer = s.header.printer == 'Y' ? 'N' : 'Y';
  s.header.auto_line_feed = 'N';
  const SaveLock saving(s);
  write_header(s);
}

std::vector<CrashStep> program_steps(std::shared_ptr<Program> p) {
  return {{"opening", [p](MemoryDisk& d) { p->open(d); }},
          {"a save in place", [p](MemoryDisk&) { save_in_place(*p->s); }},
          {"a key-changing save", [p](MemoryDisk&) { key_changing_save(*p->s, 3, "ZEBRA CAKE"); }},
          {"a delete", [p](MemoryDisk&) { deletion(*p->s, 5); }},
          {"closing", [p](MemoryDisk&) { unlock_recipe_file(*p->s); }},
          {"a second session's save", [p](MemoryDisk& d) {
             p->open(d);
             key_changing_save(*p->s, 7, "AARDVARK STEW");
           }}};
}

void expect_sound(const CrashResult& r) {
  EXPECT_EQ(r.failures, 0) << r.first_failure;
  EXPECT_GT(r.states, 0);
  ::testing::Test::RecordProperty("crash_states", static_cast<int>(r.states));
}

TEST(CrashStates, SavesDeletesAndClosingTheFile) {
  expect_sound(crash_states_of(load_small, program_steps(std::make_shared<Program>())));
}

TEST(CrashStates, AHeaderRewriteByThePrinterSetupAndTheSavesAfterIt) {
  auto p = std::make_shared<Program>();
  expect_sound(crash_states_of(
      load_small, {{"opening", [p](MemoryDisk& d) { p->open(d); }},
                   {"a header rewrite", [p](MemoryDisk&) { header_rewrite(*p->s); }},
                   {"a key-changing save", [p](MemoryDisk&) { key_changing_save(*p->s, 3, "ZEBRA CAKE"); }},
                   {"a second header rewrite", [p](MemoryDisk&) { header_rewrite(*p->s); }},
                   {"a delete", [p](MemoryDisk&) { deletion(*p->s, 2); }}}));
}

// A key-changing save cut short by a failed write after its journal was
// whole: the records half written, the journal waiting. Finishing it is
// itself a write path.
void half_saved(MemoryDisk& disk) {
  for (long n = 1;; ++n) {
    disk.files.clear();
    load_small(disk);
    Program p;
    p.open(disk);
    disk.fail_operation(n);
    try {
      key_changing_save(*p.s, 3, "ZEBRA CAKE");
    } catch (const DeviceError&) {
    }
    p.s.reset();
    disk.close_all();
    const std::optional<tool::FileSet> set = set_on(disk);
    if (disk.journal_waiting("B:SMALL") && set && !tool::check_file_set(*set, "SMALL").problems.empty()) return;
    ASSERT_LT(n, 200) << "no fault left the save half done";
  }
}

TEST(CrashStates, FinishingAJournalThatASaveLeft) {
  expect_sound(crash_states_of(half_saved, {{"finishing the journal", [](MemoryDisk& d) {
                                               StoreState s(d);
                                               s.file_name = "SMALL";
                                               EXPECT_EQ(finish_cut_short_change(s), JournalFinished::save);
                                             }}}));
}

std::string fixture_text(const std::string& name) {
  return read_file(std::string(LARDER_SOURCE_DIR) + "/tests/fixtures/" + name + ".txt");
}

// As larder-file's writing commands start, once they hold the locks.
void settled(MemoryDisk& disk) {
  std::ostringstream notes;
  tool::settle_for_writing(disk, "B:SMALL", notes);
}

CrashStep pack_step(const std::string& fixture) {
  return {"packing " + fixture + " over it", [fixture](MemoryDisk& d) {
            settled(d);
            tool::pack_text(fixture_text(fixture), fixture + ".txt", d, "B:SMALL");
          }};
}

TEST(CrashStates, PackOverTheSet) {
  expect_sound(crash_states_of(load_small, {pack_step("deleted"), pack_step("lists")}));
}

TEST(CrashStates, PackASetOfTheShortLayoutOverOneOfTheFull) {
  expect_sound(crash_states_of(load_small, {pack_step("short")}));
}

// A set moved away left its journal, whole, behind the name: the set made
// under the name does not inherit it.
void old_journal_only(MemoryDisk& disk) {
  load_small(disk);
  const SetStamp stamp = disk.set_stamp("B:SMALL");
  const std::string record(822, 'X');
  for (const char* suffix : kSetSuffixes) disk.files.erase(std::string("B:SMALL") + suffix);
  disk.files["B:SMALL.RJN"] = encode_journal({{".R", 822, 1, record}}, stamp);
}

TEST(CrashStates, PackANewSetWhereAnOldJournalLies) {
  expect_sound(crash_states_of(old_journal_only, {pack_step("small"), pack_step("browse7")}));
}

TEST(CrashStates, ImportIntoANewSet) {
  expect_sound(crash_states_of(old_journal_only, {{"importing into a new set", [](MemoryDisk& d) {
                                                     settled(d);
                                                     tool::save_file_set(tool::build_file_set(tool::parse_source(
                                                                             fixture_text("browse7"), "b.txt")),
                                                                         d, "B:SMALL");
                                                   }}}));
}

TEST(CrashStates, ImportIntoTheSet) {
  std::vector<RecipeLines> recipes;
  for (const tool::SourceRecipe& r : tool::parse_source(fixture_text("lists"), "lists.txt").recipes)
    recipes.push_back(r.lines);
  expect_sound(crash_states_of(load_small, {{"importing into the set", [recipes](MemoryDisk& d) {
                                               settled(d);
                                               EXPECT_EQ(tool::add_recipes(d, "B:SMALL", recipes).size(),
                                                         recipes.size());
                                             }}}));
}

// larder-file new: an empty set under the name, as it makes one.
TEST(CrashStates, NewSetWhereAnOldJournalLies) {
  expect_sound(crash_states_of(old_journal_only, {{"making an empty set", [](MemoryDisk& d) {
                                                     settled(d);
                                                     tool::Source source;
                                                     source.header.title = "SMALL";
                                                     source.header.index_on = {0, 1, 1, 1, 1, 1};
                                                     tool::save_file_set(tool::build_file_set(source), d, "B:SMALL");
                                                   }}}));
}

// larder-file edit: a recipe saved anew, in place and with new keys.
TEST(CrashStates, EditedRecipesSavedAnew) {
  auto edit = [](int n, const std::string& name) {
    return CrashStep{"saving record " + std::to_string(n) + " edited", [n, name](MemoryDisk& d) {
                       settled(d);
                       const tool::FileSet files = tool::load_file_set(d, "B:SMALL");
                       RecipeLines lines = tool::source_of(files).recipes[static_cast<std::size_t>(n - 1)].lines;
                       if (!name.empty()) lines[1] = name;
                       lines[13] = "EDITED";
                       EXPECT_EQ(tool::save_recipe(d, "B:SMALL", n, lines), !name.empty());
                     }};
  };
  expect_sound(crash_states_of(load_small, {edit(1, ""), edit(2, "ZEBRA CAKE")}));
}

// Every bucket head gone: check fails until reindex links the records again.
void unlinked(MemoryDisk& disk) {
  load_small(disk);
  disk.files["B:SMALL.RPO"].replace(0, 2 * kBucketRecords, 2 * kBucketRecords, '\0');
}

TEST(CrashStates, ReindexOfADamagedSet) {
  expect_sound(crash_states_of(unlinked, {{"reindex", [](MemoryDisk& d) {
                                             settled(d);
                                             tool::FileSet files = tool::load_file_set(d, "B:SMALL");
                                             tool::reindex(files);
                                             tool::save_file_set(files, d, "B:SMALL");
                                           }}}));
}

// A pack over the set cut short by a failed rename, its journal whole:
// the next opener finishes the renames.
void half_replaced(MemoryDisk& disk) {
  for (long n = 1;; ++n) {
    disk.files.clear();
    load_small(disk);
    settled(disk);
    disk.fail_operation(n);
    try {
      tool::pack_text(fixture_text("deleted"), "deleted.txt", disk, "B:SMALL");
    } catch (const DeviceError&) {
    }
    if (disk.journal_waiting("B:SMALL") && disk.scratch_files("B:SMALL").size() == 3) return;
    ASSERT_LT(n, 200) << "no fault left the renames half made";
  }
}

TEST(CrashStates, FinishingTheRenamesOfAReplacement) {
  expect_sound(crash_states_of(half_replaced, {{"finishing the renames", [](MemoryDisk& d) {
                                                  StoreState s(d);
                                                  s.file_name = "SMALL";
                                                  EXPECT_EQ(finish_cut_short_change(s), JournalFinished::replacement);
                                                }}}));
}

// Each sync the saves depend on, left out: some state the power loss
// leaves then fails, as a save that forgot it would.
TEST(CrashStates, ASyncLeftOutIsCaught) {
  for (const char* sync : {"sync B:SMALL.RJN", "sync B:SMALL.R", "sync B:SMALL.RPO", "sync folder B:"}) {
    SCOPED_TRACE(sync);
    const std::string left_out = sync;
    const CrashResult r =
        crash_states_of(load_small, program_steps(std::make_shared<Program>()), [left_out](MemoryDisk& d) {
          d.sync_left_out = [left_out](std::string_view what) { return what == left_out; };
        });
    EXPECT_GT(r.failures, 0) << "every one of " << r.states << " states passed without it";
  }
}

// The same for a replacement: the new files' syncs, the journal's, the
// folder's.
TEST(CrashStates, ASyncLeftOutOfAReplacementIsCaught) {
  const std::function<bool(std::string_view)> left_out[] = {
      [](std::string_view what) { return what.rfind("sync B:.SMALL.", 0) == 0; },
      [](std::string_view what) { return what == "sync B:SMALL.RJN"; },
      [](std::string_view what) { return what == "sync folder B:"; },
  };
  for (std::size_t k = 0; k < std::size(left_out); ++k) {
    SCOPED_TRACE(k);
    const CrashResult r =
        crash_states_of(load_small, {pack_step("deleted")}, [&](MemoryDisk& d) { d.sync_left_out = left_out[k]; });
    EXPECT_GT(r.failures, 0) << "every one of " << r.states << " states passed without it";
  }
}

}  // namespace
}  // namespace larder::test
