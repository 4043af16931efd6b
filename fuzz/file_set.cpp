// A damaged file set as the programs meet it: opening, reading every
// record, walking every index, and the tool's check and reindex of it.
// Reindex must be idempotent: a second run changes no byte.
#include "build.h"
#include "check.h"
#include "fuzz_input.h"
#include "store/indexes.h"
#include "store/recipes.h"

using namespace larder;

namespace {

constexpr int kMaxReads = 100;  // keeps one input fast; walks are bounded anyway

void open_and_walk(const std::vector<std::string>& files) {
  MemoryDisk disk;
  fuzz::load(disk, files);
  StoreState s(disk);
  s.file_name = "F";
  try {
    read_header(s);
    open_recipe_files(s);
    load_bucket_heads(s);
  } catch (const DeviceError&) {
    return;
  }
  const int highest = std::min(s.heads.highest_record, kMaxReads);
  for (int n = 1; n <= highest; ++n) {
    try {
      read_recipe(s, kRecipeSlot, n);
      load_instructions(s, n);
      clear_empty_markers(s);
      last_instruction_line(s);
    } catch (const DeviceError&) {
    }
  }
  for (int i = 1; i <= 5; ++i) {
    if (!s.header.index_on[static_cast<std::size_t>(i)]) continue;
    for (const char* criterion : {"", "P"}) {
      s.table.at(kCriteriaSlot, i) = criterion;
      try {
        int reads = 0;
        for (int n = start_index_walk(s, i); n != 0 && reads < kMaxReads; n = next_in_walk(s, i), ++reads)
          read_recipe(s, kRecipeSlot, n);
      } catch (const DeviceError&) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> files = fuzz::sections(fuzz::as_text(data, size));
  open_and_walk(files);
  std::optional<tool::FileSet> set = fuzz::file_set(files);
  if (!set) return 0;
  tool::check_file_set(*set, "F");
  if (set->record_count() > kHighestRecordNumber) return 0;
  tool::reindex(*set);
  tool::check_file_set(*set, "F");
  tool::FileSet again = *set;
  tool::reindex(again);
  if (again.records != set->records || again.instructions != set->instructions ||
      again.pointers != set->pointers || again.available != set->available)
    fuzz::fault("a second reindex changed the set");
  return 0;
}
