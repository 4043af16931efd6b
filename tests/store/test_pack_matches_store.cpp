// larder-file pack works its indexes out in memory; here the same set is
// built on disk with the store's own operations (store every record, link
// each in record order, delete the deleted ones in record order) and the
// two must agree byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "store/indexes.h"
#include "store/recipes.h"
#include "store_fixture.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

// A set on a drive B of its own. Members are built in the order declared and state is constructed
// from disk, so disk must stay above it.
class SetOnDisk {
 public:
  SetOnDisk(const fs::path& dir, const std::string& name) : disk(drives(dir)), state(disk) { state.file_name = name; }
  static DriveMap drives(const fs::path& dir) {
    DriveMap d;
    d.set_drive('B', dir);
    return d;
  }
  ScriptedConsole console;
  Disk disk;
  StoreState state;
};

// Rebuilds the packed set in a temporary directory in three full passes: store, link, delete. The
// header, the recipe text and the choice of deleted records come from the packed set; links,
// bucket heads and the available stack are the store's own work.
void expect_store_builds_the_same(const fs::path& packed, const std::string& name) {
  SetOnDisk from(packed, name);
  read_header(from.state);
  open_recipe_files(from.state);
  const bool full = from.state.full_layout();
  const std::string records = read_file(packed / (name + ".R"));
  const int count = static_cast<int>(records.size()) / from.state.record_length();

  TempDir dir;
  write_file(dir.path() / (name + ".RNA"), read_file(packed / (name + ".RNA")));
  // 650 empty bucket heads of two bytes each, then the recipe count and the highest record number.
  // Both start at the full count, deleted records included, because the deletions below bring them
  // down.
  write_file(dir.path() / (name + ".RPO"), std::string(1300, '\0') + pack_int16(count) + pack_int16(count));
  SetOnDisk to(dir.path(), name);
  read_header(to.state);
  open_recipe_files(to.state);
  load_bucket_heads(to.state);

  for (int n = 1; n <= count; ++n) {
    read_recipe(from.state, 1, n);
    if (full) load_instructions(from.state, n);
    // Slot 1 also brings the packed link block, but store_recipe writes a cleared one, so no
    // packed link reaches the rebuilt set.
    to.state.table.slots[1] = from.state.table.slots[1];
    store_recipe(to.state, n);
  }
  for (int n = 1; n <= count; ++n) {
    read_recipe(to.state, 1, n);
    link_recipe(to.state, n);
  }
  for (int n = 1; n <= count; ++n) {
    // The status is the first byte of a record: with 822-byte records, that of record 3 is at 2 *
    // 822 = 1644. It is read from the packed bytes because the pass above linked every record,
    // deleted ones too.
    if (records[static_cast<std::size_t>((n - 1) * from.state.record_length())] != '0') continue;
    read_recipe(to.state, 1, n);
    delete_recipe(to.state, n);
  }
  to.disk.sync_and_close_all();  // as the end of a save
  std::vector<std::string> suffixes = {".RNA", ".R", ".RPO", ".RAV"};
  if (full) suffixes.push_back(".RA");
  for (const std::string& suffix : suffixes) {
    SCOPED_TRACE(name + suffix);
    const std::string expected = read_file(dir.path() / (name + suffix));
    const std::string packed_bytes = read_file(packed / (name + suffix));
    // Sizes are compared apart so that a failure shows a length; EXPECT_TRUE below keeps the
    // binary contents out of the message.
    EXPECT_EQ(packed_bytes.size(), expected.size());
    EXPECT_TRUE(packed_bytes == expected);
  }
}

TEST(PackMatchesStore, Fixtures) {
  for (const char* fixture : {"small", "deleted", "short", "empty"}) {
    std::string upper;
    for (const char* c = fixture; *c; ++c) upper += static_cast<char>(*c - 'a' + 'A');
    expect_store_builds_the_same(test::fixture_dir(fixture), upper);
  }
}

// Many recipes over few keys: long chains, many equal keys, deletions
// (the last record among them) and an index that is off.
std::string generated_source(int count, unsigned seed, const char* indexes) {
  std::mt19937 random(seed);
  const char* words[] = {"APPLE", "APPLE PIE", "APPLES", "APRICOT", "BEEF", "BEANS", "A", "A B", "ZZ", "AZ"};
  auto pick = [&] { return std::string(words[random() % 10]); };
  std::string text = "title: GENERATED\nprinter: N\nauto-line-feed: Y\nlayout: full\nindexes: ";
  text += indexes;
  text += "\n";
  for (int n = 1; n <= count; ++n) {
    text += "\nrecipe: " + std::to_string(n) + "\n";
    // The last recipe is always deleted, so the highest record number has to drop as well, here
    // from 150 to 149.
    if (random() % 4 == 0 || n == count) text += "status: deleted\n";
    text += "name: " + pick() + "\nkey-ingredient: " + pick() + "\nkey-word: " + pick() + "\ncuisine: " + pick() +
            "\nsource: " + pick() + "\n";
    text +=
        "food-group:\nmeals: 1\ncourses:\ntemperatures:\neffort:\ntime:\noccasion:\ncomments: " + std::to_string(n) +
        "\ncomments:\nserves: 4\ningredient: 1 CUP\nstep: Step " + std::to_string(n) + ".\n";
  }
  return text;
}

TEST(PackMatchesStore, GeneratedSets) {
  // One set of flags for each seed, picked by seed - 1, so the loop bound must match the number of
  // entries.
  const char* flags[] = {"1 1 1 1 1", "1 0 1 0 1"};
  for (unsigned seed = 1; seed <= 2; ++seed) {
    TempDir dir;
    write_file(dir.path() / "gen.txt", generated_source(150, seed, flags[seed - 1]));
    const std::string command =
        std::string(LARDER_TOOL) + " pack " + (dir.path() / "gen.txt").string() + " " + (dir.path() / "GEN").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    expect_store_builds_the_same(dir.path(), "GEN");
  }
}

}  // namespace
}  // namespace larder
