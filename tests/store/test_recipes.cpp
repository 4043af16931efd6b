// Reading, writing and deleting recipes on the small and short fixtures.
#include <gtest/gtest.h>

#include "store/indexes.h"
#include "store/recipes.h"
#include "store_fixture.h"

namespace larder {
namespace {

using test::pad;
using test::StoreFixture;

// The link block of record 4 of the small fixture, worked out from its
// keys (see small.txt): NAME 2 < 4 < 1, KEY INGREDIENT the same, KEY WORD
// 2 < 4 < 5 < 6, CUISINE 2 < 4 < 6 < 8, SOURCE (COUNTY FAIR) 4 < 5.
const char* kRecord4Links =
    "1"
    "0001"
    "0002"
    "0001"
    "0002"
    "0005"
    "0002"
    "0006"
    "0002"
    "0005"
    "0000";

// The block is a status digit and ten four-digit numbers, 41 characters, with next before prev for
// each index. The arrays count indexes from 1 and leave element 0 at zero: the first pair, 0001
// 0002, becomes next[1] = 1 and prev[1] = 2.
TEST(ReadRecipe, UnpacksLinesAtFullWidthWithTheirLinks) {
  StoreFixture f("small");
  f.open();
  f.state.table.at(1, 32) = "KEPT";
  read_recipe(f.state, 1, 4);
  const auto& t = f.state.table;
  EXPECT_EQ(t.at(1, 0), kRecord4Links);
  EXPECT_EQ(t.at(1, 1), pad("APPLE PIE", 31));
  EXPECT_EQ(t.at(1, 5), pad("COUNTY FAIR", 30));
  EXPECT_EQ(t.at(1, 11), "2:00 ");
  EXPECT_EQ(t.at(1, 14), pad("\\", 32));  // empty markers stay until cleared
  EXPECT_EQ(t.at(1, 15), "8  ");
  EXPECT_EQ(t.at(1, 16), pad("7 APPLES", 35));
  EXPECT_EQ(t.at(1, 32), "KEPT");  // instruction lines only through load_instructions
  const IndexLinks& l = f.state.links[1];
  EXPECT_EQ(l.status, '1');
  EXPECT_EQ(l.next, (std::array<int, 6>{0, 1, 1, 5, 6, 5}));
  EXPECT_EQ(l.prev, (std::array<int, 6>{0, 2, 2, 2, 2, 0}));

  // Only the links of record 1 go into slot 2. In NAME order 2 < 4 < 1, so the recipe before it is
  // 4.
  read_links(f.state, 2, 1);
  EXPECT_EQ(f.state.table.at(2, 1), "");  // slot 2's lines untouched
  EXPECT_EQ(f.state.links[2].prev[1], 4);
}

// An empty line is stored as a padded backslash. read_recipe hands that marker on until
// clear_empty_markers removes it, while load_instructions already gives empty instruction lines
// back as "".
TEST(ReadRecipe, EmptyMarkersAndInstructions) {
  StoreFixture f("small");
  f.open();
  read_recipe(f.state, 1, 8);
  clear_empty_markers(f.state);
  EXPECT_EQ(f.state.table.at(1, 14), "");
  EXPECT_EQ(f.state.table.at(1, 17), "");                           // the empty ingredient line
  EXPECT_EQ(f.state.table.at(1, 18), pad(" SALT AND PEPPER", 35));  // no quantity
  EXPECT_EQ(f.state.table.at(1, 31), "");

  read_recipe(f.state, 1, 7);
  load_instructions(f.state, 7);
  EXPECT_EQ(f.state.table.at(1, 32), pad("Marinate overnight.", 47));
  EXPECT_EQ(f.state.table.at(1, 33), "");
  EXPECT_EQ(f.state.table.at(1, 34), pad("Braise slowly.", 47));
  EXPECT_EQ(f.state.table.at(1, 35), "");
  EXPECT_EQ(last_instruction_line(f.state), 3);
  for (int line = 32; line <= 50; ++line) f.state.table.at(1, line).clear();
  EXPECT_EQ(last_instruction_line(f.state), 0);
  f.state.table.at(1, 50) = "X";
  EXPECT_EQ(last_instruction_line(f.state), 19);
}

TEST(ReadRecipe, ShortLayoutHasNoServesIngredientsOrInstructions) {
  StoreFixture f("short");
  f.open();
  f.state.table.at(1, 15) = "OLD";
  f.state.table.at(1, 40) = "OLD";
  read_recipe(f.state, 1, 2);
  EXPECT_EQ(f.state.table.at(1, 1), pad("GAZPACHO", 31));
  EXPECT_EQ(f.state.table.at(1, 15), "");
  EXPECT_EQ(f.state.table.at(1, 16), "");
  load_instructions(f.state, 2);
  EXPECT_EQ(f.state.table.at(1, 40), "OLD");
  EXPECT_EQ(last_instruction_line(f.state), 0);

  const std::string before = f.bytes(".R");
  store_recipe(f.state, 2);  // 259 bytes with a cleared block, no instruction file
  const std::string after = f.bytes(".R");
  ASSERT_EQ(after.size(), 3u * 259);
  // Record 2 starts at 259. Its link block takes 41 bytes, its text runs from 300 for 218 bytes,
  // and record 3 begins at 518.
  EXPECT_EQ(after.substr(259, 41), "0000000000000000000000000000000000000000 ");
  EXPECT_EQ(after.substr(300, 218), before.substr(300, 218));
  EXPECT_EQ(after.substr(518), before.substr(518));
  EXPECT_FALSE(std::filesystem::exists(f.path(".RA")));
}

TEST(ReadRecipe, TruncatedRecordFileReadsAsBlanks) {
  StoreFixture f("small");
  // Record 8 keeps 60 bytes: 41 of links and 19 of the 31-column name. CHICKEN SOUP needs 12, so
  // the name survives whole and everything after the cut must read as blanks rather than fail.
  f.write(".R", f.bytes(".R").substr(0, 7 * 822 + 60));
  f.open();
  read_recipe(f.state, 1, 8);
  EXPECT_EQ(f.state.table.at(1, 1), pad("CHICKEN SOUP", 31));
  EXPECT_EQ(f.state.table.at(1, 2), pad("", 20));
  EXPECT_EQ(f.state.table.at(1, 31), pad("", 35));
}

TEST(WriteRecipe, StoreWritesAClearedBlockAndTheInstructionRecord) {
  StoreFixture f("small");
  f.open();
  read_recipe(f.state, 1, 2);
  load_instructions(f.state, 2);
  clear_empty_markers(f.state);
  f.state.table.at(1, 12) = "";
  f.state.table.at(1, 13) = "   ";
  f.state.table.at(1, 33) = "";
  f.state.table.at(1, 50) = "Enjoy.";
  const std::string before = f.record(2);
  store_recipe(f.state, 2);
  const std::string after = f.record(2);
  EXPECT_EQ(after.substr(0, 41), "0000000000000000000000000000000000000000 ");
  EXPECT_EQ(after.substr(41, 132), before.substr(41, 132));
  EXPECT_EQ(after.substr(173, 22), pad("\\", 22));
  EXPECT_EQ(after.substr(195, 32), pad("", 32));
  EXPECT_EQ(after.substr(227), before.substr(227));
  const std::string instructions = f.bytes(".RA").substr(893, 893);
  EXPECT_EQ(instructions.substr(0, 47), pad("Heat the oven to 425 degrees.", 47));
  EXPECT_EQ(instructions.substr(47, 47), pad("\\", 47));
  EXPECT_EQ(instructions.substr(846, 47), pad("Enjoy.", 47));
  EXPECT_EQ(f.state.table.at(1, 12), "");  // slot 1 keeps its lines

  rewrite_recipe(f.state, 2);  // line 0 is the block it was read with
  EXPECT_EQ(f.record(2).substr(0, 41), before.substr(0, 41));
}

TEST(WriteRecipe, WriteLinksLeavesTheRestOfTheRecord) {
  StoreFixture f("small");
  f.open();
  const std::string before = f.record(5);
  // Links not set are written as 0000. next[3] is the fifth number after the status, behind the
  // pairs of indexes 1 and 2, and prev[5] is the last.
  IndexLinks links;
  links.status = '1';
  links.next[3] = 42;
  links.prev[5] = 9;
  write_links(f.state, 5, links);
  EXPECT_EQ(f.record(5), std::string("1"
                                     "0000"
                                     "0000"
                                     "0000"
                                     "0000"
                                     "0042"
                                     "0000"
                                     "0000"
                                     "0000"
                                     "0000"
                                     "0009") +
                             before.substr(41));
  // A head is changed in memory and in the pointer file together.
  write_bucket_head(f.state, 77, 5);
  EXPECT_EQ(f.state.heads.head[77], 5);
  EXPECT_EQ(f.number(".RPO", 77), 5);
}

// Deleting clears the link block, takes the recipe out of its chains, lowers the recipe count and
// pushes the number on the available stack. The text stays in the record.
TEST(DeleteRecipe, UnlinksReleasesAndKeepsTheText) {
  StoreFixture f("small");
  f.open();
  read_recipe(f.state, 1, 3);  // BEEF STEW, head of NAME bucket 6 before record 7
  const std::string text = f.record(3).substr(41);
  delete_recipe(f.state, 3);
  EXPECT_EQ(f.record(3), "0000000000000000000000000000000000000000 " + text);
  read_recipe(f.state, 1, 3);
  EXPECT_EQ(f.state.links[1].status, '0');
  EXPECT_EQ(f.state.heads.head[6], 7);
  EXPECT_EQ(f.number(".RPO", 6), 7);
  read_links(f.state, 1, 7);
  EXPECT_EQ(f.state.links[1].prev[1], 0);
  EXPECT_EQ(f.state.heads.head[433], 0);  // IRISH: its only recipe
  EXPECT_EQ(f.number(".RPO", 651), 7);
  EXPECT_EQ(f.number(".RPO", 652), 8);
  // Two-byte numbers, low byte first. The first is the position of the top entry, counting itself
  // as 1, so 2 means one entry: record 3. The explicit length is needed because the bytes hold
  // zeros.
  EXPECT_EQ(f.bytes(".RAV"), std::string("\x02\x00\x03\x00", 4));
  EXPECT_TRUE(f.disk.is_open(f.state.file_named(".R")));  // reopened
}

// Deleting 7 first leaves the highest number at 8. Deleting 8 then lowers it by one to 7, with no
// search down to record 6, the highest still in use.
TEST(DeleteRecipe, HighestRecordNumberDropsByOneOnlyForTheHighest) {
  StoreFixture f("small");
  f.open();
  read_recipe(f.state, 1, 7);
  delete_recipe(f.state, 7);
  EXPECT_EQ(f.state.heads.highest_record, 8);
  read_recipe(f.state, 1, 8);
  delete_recipe(f.state, 8);
  EXPECT_EQ(f.state.heads.highest_record, 7);  // though record 7 is deleted too
  EXPECT_EQ(f.state.heads.recipe_count, 6);
  EXPECT_EQ(f.number(".RPO", 652), 7);
  EXPECT_EQ(f.number(".RPO", 651), 6);
  EXPECT_EQ(f.bytes(".RAV"), std::string("\x03\x00\x07\x00\x08\x00", 6));
}

TEST(DeleteRecipe, AFailedWriteLeavesTheHeadsInMemoryAsOnDisk) {
  // Every write of a deletion fails in turn: whatever reached the pointer
  // file, memory must say the same, since it is never read again.
  for (int fail_at = 1;; ++fail_at) {
    // A fresh set each round, since the failed deletion before may have left its files half
    // changed.
    StoreFixture f("small");
    f.open();
    read_recipe(f.state, 1, 8);
    f.disk.fail_writes_from(fail_at);
    bool failed = false;
    try {
      delete_recipe(f.state, 8);
    } catch (const DeviceError&) {
      failed = true;
    }
    f.disk.clear_faults();
    // Numbers in the pointer file count from 1: 1 to 650 are the heads, 651 the recipe count and
    // 652 the highest record.
    for (int b = 1; b <= 650; ++b)
      ASSERT_EQ(f.state.heads.head[static_cast<std::size_t>(b)], f.number(".RPO", b)) << fail_at << " " << b;
    EXPECT_EQ(f.state.heads.recipe_count, f.number(".RPO", 651)) << fail_at;
    EXPECT_EQ(f.state.heads.highest_record, f.number(".RPO", 652)) << fail_at;
    // A round without a failure means fail_at has passed the last write of the deletion, so every
    // write has had its turn.
    if (!failed) break;
  }
}

// Position 1 holds the top position itself, so even from a stored 0 the first entry goes to
// position 2: the file becomes 2, 1.
TEST(DeleteRecipe, AvailableFileHoldingZeroStartsTheStackAtTwo) {
  StoreFixture f("small");
  f.write(".RAV", std::string(2, '\0'));
  f.open();
  read_recipe(f.state, 1, 1);
  release_recipe(f.state, 1);
  EXPECT_EQ(f.bytes(".RAV"), std::string("\x02\x00\x01\x00", 4));
}

}  // namespace
}  // namespace larder
