// The header file and opening a recipe file set.
#include <gtest/gtest.h>

#include "store/indexes.h"
#include "store/recipes.h"
#include "store_fixture.h"

namespace larder {
namespace {

using test::StoreFixture;

const std::string kSmallHeader =
    "SMALL KITCHEN,Y,N, 50 \r\n"
    " 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"
    "\"TEST KITCHENS, INC.\"\r\n"
    "2026\r\n"
    "EIGHT RECIPES\r\n"
    "FOR THE TESTS\r\n";

TEST(Header, WrittenWithBlanksAroundNumbersAndQuotesAroundCommas) {
  StoreFixture f("small");
  EXPECT_EQ(f.bytes(".RNA"), kSmallHeader);
  read_header(f.state);
  f.state.header.title = "SOUPS, STEWS";
  // Slots count from 1, so slot 4 becomes the fourth flag line, the fifth line of the file.
  f.state.header.index_on[4] = 0;
  f.state.header.last_line = 14;
  write_header(f.state);
  // No recipe file is open here, so bytes() commits nothing and sees just what write_header has
  // already put on the disk.
  EXPECT_EQ(f.bytes(".RNA"),
            "\"SOUPS, STEWS\",Y,N, 14 \r\n"
            " 1 \r\n 1 \r\n 1 \r\n 0 \r\n 1 \r\n"
            "\"TEST KITCHENS, INC.\"\r\n2026\r\nEIGHT RECIPES\r\nFOR THE TESTS\r\n");
}

TEST(Header, ReadsEveryItem) {
  StoreFixture f("small");
  read_header(f.state);
  const RecipeHeader& h = f.state.header;
  EXPECT_EQ(h.title, "SMALL KITCHEN");
  EXPECT_EQ(h.printer, 'Y');
  EXPECT_EQ(h.auto_line_feed, 'N');
  EXPECT_EQ(h.last_line, 50);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(h.index_on[static_cast<std::size_t>(i)], 1);
  EXPECT_EQ(h.notice_holder, "TEST KITCHENS, INC.");
  EXPECT_EQ(h.notice_year, "2026");
  EXPECT_EQ(h.subtitle1, "EIGHT RECIPES");
  EXPECT_EQ(h.subtitle2, "FOR THE TESTS");
  // The terminator follows the auto line feed setting: N gives a line feed, and Y, as in the cases
  // below, gives an empty string.
  EXPECT_EQ(f.state.printer_line_terminator, "\n");
  EXPECT_TRUE(f.state.full_layout());
  EXPECT_EQ(f.state.record_length(), 822);
}

struct HeaderCase {
  const char* what;
  std::string text;
  int error;  // 0: reads
};

TEST(Header, AcceptsShortTitlePagesAndRejectsWhatCannotBeARecipeFile) {
  // The second flag alone is 0, so the check on slot 2 shows that flags are stored by position.
  const std::string flags = " 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n";
  const HeaderCase cases[] = {
      {"only line 7", "T,N,Y, 14 \r\n" + flags + "HOLDER\r\n", 0},
      {"empty line 7", "T,N,Y, 14 \r\n" + flags + "\r\n", 0},
      {"end-of-file mark", "T,N,Y, 50 \r\n" + flags + "H\r\nY\r\nS1\r\nS2\r\n\x1a", 0},
      {"ends after line 6", "T,N,Y, 50 \r\n" + flags, error::bad_recipe_file},
      {"last line 30", "T,N,Y, 30 \r\n" + flags + "H\r\n", error::bad_recipe_file},
      {"ends in line 1", "T,N\r\n", error::input_past_end},
      {"last line 14.0", "T,N,Y,14.0\r\n" + flags + "H\r\n", 0},
      {"last line 14.5", "T,N,Y, 14.5 \r\n" + flags + "H\r\n", error::bad_recipe_file},
      {"last line too large for an int", "T,N,Y, 4294967346 \r\n" + flags + "H\r\n", error::bad_recipe_file},
      {"last line not a number", "T,N,Y,FIFTY\r\n" + flags + "H\r\n", error::bad_recipe_file},
      {"flag too large for an int", "T,N,Y, 14 \r\n 1 \r\n 99999999999999 \r\n 1 \r\n 1 \r\n 1 \r\nH\r\n",
       error::bad_recipe_file},
      {"flag empty", "T,N,Y, 14 \r\n 1 \r\n\r\n 1 \r\n 1 \r\n 1 \r\nH\r\n", error::bad_recipe_file},
      {"flag a fraction", "T,N,Y, 14 \r\n 1 \r\n .5 \r\n 1 \r\n 1 \r\n 1 \r\nH\r\n", error::bad_recipe_file},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new set for each case keeps the other files intact, so the header text alone decides the
    // result.
    StoreFixture f("small");
    f.write(".RNA", c.text);
    if (c.error == 0) {
      read_header(f.state);
      EXPECT_EQ(f.state.header.title, "T");
      EXPECT_EQ(f.state.header.index_on[2], 0);
      EXPECT_EQ(f.state.printer_line_terminator, "");
    } else {
      try {
        read_header(f.state);
        // Reached only when read_header returns. It records the failure without leaving the loop,
        // so the remaining cases still run.
        ADD_FAILURE() << "read";
      } catch (const DeviceError& e) {
        EXPECT_EQ(e.number(), c.error);
      }
    }
  }
  // Title page lines that are absent come back empty, and a last line of 14 selects the short
  // layout.
  StoreFixture f("small");
  f.write(".RNA", "T,N,Y, 14 \r\n" + flags + "HOLDER\r\n");
  read_header(f.state);
  EXPECT_EQ(f.state.header.notice_holder, "HOLDER");
  EXPECT_EQ(f.state.header.notice_year, "");
  EXPECT_EQ(f.state.header.subtitle2, "");
  EXPECT_FALSE(f.state.full_layout());
}

// Returns 0 when the header reads. An exception other than DeviceError passes through and fails
// the test.
int header_error(StoreFixture& f) {
  try {
    read_header(f.state);
  } catch (const DeviceError& e) {
    return e.number();
  }
  return 0;
}

TEST(Header, MissingHeaderOrPointerFileFailsTheOpen) {
  // The files are copied as SMALL but looked up as OTHER, so the header itself is not found.
  StoreFixture missing("small", "OTHER");
  EXPECT_EQ(header_error(missing), error::file_not_found);

  StoreFixture no_pointers("small");
  std::filesystem::remove(no_pointers.path(".RPO"));
  EXPECT_EQ(header_error(no_pointers), error::bad_recipe_file);
  // Looking for the pointer file must not create an empty one in its place.
  EXPECT_FALSE(std::filesystem::exists(no_pointers.path(".RPO")));

  StoreFixture short_pointers("small");
  // A full pointer file has 650 bucket heads and two counters of 2 bytes each, 1304 bytes; this
  // one is a single record short.
  short_pointers.write(".RPO", std::string(1302, '\0'));
  EXPECT_EQ(header_error(short_pointers), error::bad_recipe_file);
}

TEST(Header, RecipesReadAtOnceAfterTheHeaderIsRewritten) {
  StoreFixture f("small");
  f.open();
  f.state.header.printer = 'N';
  f.state.header.auto_line_feed = 'Y';
  write_header(f.state);
  // There is no reopening in between, so write_header has to leave the recipe files usable.
  read_recipe(f.state, 1, 2);
  EXPECT_EQ(f.state.table.at(1, 1), test::pad("APPLE PIE", 31));
  // A second set takes over the written header and reads it into a new state, so the values can't
  // be left over from memory.
  StoreFixture again("small");
  again.write(".RNA", f.bytes(".RNA"));
  read_header(again.state);
  EXPECT_EQ(again.state.header.printer, 'N');
  EXPECT_EQ(again.state.header.notice_holder, "TEST KITCHENS, INC.");
}

TEST(OpenFiles, OpensTheSetAndLoadsHeadsAndCounts) {
  StoreFixture f("small");
  f.open();
  for (const char* suffix : {".R", ".RA", ".RPO", ".RAV"}) EXPECT_TRUE(f.disk.is_open(f.state.file_named(suffix)));
  // The header is needed only while it is read or written, so it doesn't stay open with the
  // others.
  EXPECT_FALSE(f.disk.is_open(f.state.file_named(".RNA")));
  EXPECT_EQ(f.state.heads.recipe_count, 8);
  EXPECT_EQ(f.state.heads.highest_record, 8);
  // Buckets 3 and 553 belong to the Recipe Name and Source indexes, and both chains start at
  // record 2. A head of 0 marks an empty bucket.
  EXPECT_EQ(f.state.heads.head[3], 2);
  EXPECT_EQ(f.state.heads.head[2], 0);
  EXPECT_EQ(f.state.heads.head[553], 2);
}

TEST(OpenFiles, ShortLayoutNeitherOpensNorCreatesTheInstructionFile) {
  StoreFixture f("short");
  f.open();
  EXPECT_FALSE(f.disk.is_open(f.state.file_named(".RA")));
  EXPECT_FALSE(std::filesystem::exists(f.path(".RA")));
  // Without instructions in the set, a record is 259 bytes instead of the 822 of the full layout.
  EXPECT_EQ(f.state.record_length(), 259);
  EXPECT_EQ(f.state.heads.recipe_count, 3);
}

TEST(OpenFiles, ProbeFailsOnAWrongDiskBeforeCreatingAnyFile) {
  StoreFixture f("small");
  f.open();
  // With no fixture name nothing is copied, so drive B is an empty directory.
  StoreFixture wrong;
  wrong.state.file_name = "SMALL";
  // The header is handed over in memory because this disk has none to read, and opening needs its
  // layout.
  wrong.state.header = f.state.header;
  try {
    open_recipe_files(wrong.state);
    FAIL() << "opened";
  } catch (const DeviceError& e) {
    EXPECT_EQ(e.number(), error::file_not_found);
  }
  // Opening a fixed-length file can create it, so the probe has to fail before the first such
  // open.
  EXPECT_TRUE(std::filesystem::is_empty(wrong.dir.path()));
}

TEST(OpenFiles, ReadsFailOnceTheFilesAreClosed) {
  StoreFixture f("small");
  f.open();
  f.disk.close_all();
  EXPECT_THROW(read_recipe(f.state, 1, 1), DeviceError);
  // Nothing was created or written by the failed read.
  EXPECT_EQ(f.record(1).substr(0, 1), "1");
}

}  // namespace
}  // namespace larder
