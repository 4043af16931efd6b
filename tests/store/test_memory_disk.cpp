// The memory disk behaves as the drive does for the store: the same set
// opens to the same recipes, and the same save leaves the same bytes.
#include <gtest/gtest.h>

#include "platform/memory_disk.h"
#include "store/recipes.h"
#include "store_fixture.h"

namespace larder {
namespace {

TEST(MemoryDisk, OpensAndSavesASetAsTheDriveDoes) {
  test::StoreFixture on_disk("small");
  MemoryDisk memory;
  for (const char* suffix : test::kSetSuffixes) memory.files[std::string("B:SMALL") + suffix] = on_disk.bytes(suffix);
  StoreState in_memory(memory);
  in_memory.file_name = "SMALL";
  on_disk.open();
  read_header(in_memory);
  open_recipe_files(in_memory);
  load_bucket_heads(in_memory);
  EXPECT_EQ(in_memory.header, on_disk.state.header);
  EXPECT_EQ(in_memory.heads.head, on_disk.state.heads.head);
  for (StoreState* s : {&in_memory, &on_disk.state}) {
    read_recipe(*s, kRecipeSlot, 3);
    s->table.at(kRecipeSlot, 13) = "CHANGED";
    rewrite_recipe(*s, 3);
    delete_recipe(*s, 5);
  }
  for (const char* suffix : {".R", ".RA", ".RPO", ".RAV"})
    EXPECT_TRUE(memory.files[std::string("B:SMALL") + suffix] == on_disk.bytes(suffix)) << suffix;
  EXPECT_EQ(memory.file_size("B:SMALL.RPO"), 1304u);
  EXPECT_EQ(memory.file_size("B:NONE.RPO"), std::nullopt);
  EXPECT_EQ(test::error_of([&] { memory.open_input("B:NONE.RNA"); }), error::file_not_found);
  EXPECT_EQ(test::error_of([&] { memory.open_input("B:../X.RNA"); }), error::bad_file_name);
}

// The memory disk checks names itself, without the drive's directory look:
// it must refuse what the drive refuses and take what the drive takes.
TEST(MemoryDisk, RefusesTheNamesTheDriveRefuses) {
  const struct {
    const char* name;
    bool refused;
  } cases[] = {
      {"B:SOUPS.RNA", false},   {"b:soups.r", false}, {"TU1.R0", false},
      {"B:$-_@{}~.RAV", false}, {"B:SOUPS", false},   {"B:ABCDEFGHI.R", true},
      {"B:X.RNAX", true},       {"B:X.", true},       {"B:.R", true},
      {"B:X.R.A", true},        {"B:X Y.R", true},    {"B:../X.RNA", true},
      {"B:A/B.R", true},        {"B:", true},         {"1:X.R", true},
      {"B:X\xc3\xa9.R", true},
  };
  for (const auto& c : cases) {
    MemoryDisk memory;
    const bool drive_refuses = test::error_of([&] { DriveMap().resolve(c.name); }) == error::bad_file_name;
    EXPECT_EQ(drive_refuses, c.refused) << c.name;
    EXPECT_EQ(test::error_of([&] { memory.file_size(c.name); }) == error::bad_file_name, c.refused) << c.name;
    EXPECT_EQ(test::error_of([&] { memory.open_records(c.name, 2); }) == error::bad_file_name, c.refused) << c.name;
  }
}

}  // namespace
}  // namespace larder
