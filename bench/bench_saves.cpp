// What a save costs now that it reaches the disk before it is reported:
// a recipe rewritten in place and the files synced and reopened, on a real
// drive and, for the part that is not the disk, on the memory disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tools/set/pack.h"
#include "tools/set/file_set.h"
#include "platform/memory_disk.h"
#include "tools/set/source.h"
#include "store/recipes.h"

namespace {

using namespace larder;

// Twenty recipes with identical keys, one ingredient and one step each. Their number is tied to
// the % 20 in save_loop, which must not ask for a record past the last.
std::string small_source() {
  std::string text = "title: SAVES\nprinter: N\nauto-line-feed: Y\nlayout: full\nindexes: 1 1 1 1 1\n";
  for (int n = 1; n <= 20; ++n)
    text += "\nrecipe: " + std::to_string(n) +
            "\nname: APPLE PIE\nkey-ingredient: APPLES\nkey-word: BAKED\ncuisine: AMERICAN\nsource: HOME\n"
            "food-group: FRUIT\nmeals: 4\ncourses: 7\ntemperatures: 1\neffort: 2\ntime: 1:00\noccasion:\n"
            "comments:\ncomments:\nserves: 4\ningredient: 2 EGGS\nstep: Bake.\n";
  return text;
}

// The disk must already hold the SAVES set. Reading the header, opening the files and loading the
// bucket heads come before the loop and are not timed.
void save_loop(benchmark::State& state, Disk& disk) {
  StoreState s(disk);
  s.file_name = "SAVES";
  read_header(s);
  open_recipe_files(s);
  load_bucket_heads(s);
  int n = 0;
  for (auto _ : state) {
    // Goes round records 1 to 20: n = 0 gives 1, n = 19 gives 20 and n = 20 gives 1 again. n has
    // moved on by the time the text is made, so record 1 gets "SAVED 1" and later "SAVED 21",
    // different each time.
    const int record = n++ % 20 + 1;
    read_recipe(s, kRecipeSlot, record);
    // Not one of the key lines, so the record is rewritten without relinking any index.
    s.table.at(kRecipeSlot, 13) = "SAVED " + std::to_string(n);
    rewrite_recipe(s, record);
    open_recipe_files(s);
  }
}

void BM_SaveInPlaceOnDisk(benchmark::State& state) {
  std::string templ = (std::filesystem::temp_directory_path() / "larder-bench-XXXXXX").string();
  if (!::mkdtemp(templ.data())) return state.SkipWithError("mkdtemp");
  const std::filesystem::path dir = templ;
  tool::save_file_set(tool::build_file_set(tool::parse_source(small_source(), "saves.txt")), {dir, "SAVES"});
  DriveMap drives;
  drives.set_drive('B', dir);
  Disk disk(drives);
  save_loop(state, disk);
  // After the loop, so removal is not timed.
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveInPlaceOnDisk)->Unit(benchmark::kMicrosecond);

void BM_SaveInPlaceInMemory(benchmark::State& state) {
  const tool::FileSet set = tool::build_file_set(tool::parse_source(small_source(), "saves.txt"));
  MemoryDisk disk;
  std::string header;
  // Header lines come without their ends; each gets CR LF here.
  for (const std::string& line : header_lines(set.header)) header += line + "\r\n";
  disk.files["B:SAVES.RNA"] = header;
  disk.files["B:SAVES.R"] = set.records;
  disk.files["B:SAVES.RA"] = set.instructions;
  disk.files["B:SAVES.RPO"] = set.pointers;
  disk.files["B:SAVES.RAV"] = set.available;
  save_loop(state, disk);
}
BENCHMARK(BM_SaveInPlaceInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
