// A damaged file set as the programs meet it: opening, reading every
// record and walking every index (check_reindex.cpp has the tool's side).
#include "fuzz_input.h"
#include "store/index_cursor.h"
#include "store/indexes.h"
#include "store/recipes.h"

using namespace larder;

namespace {

constexpr int kMaxReads = 100;  // keeps one input fast; walks are bounded anyway

// A highest record number far past the end of the record file (blanks read
// as 8224) would make every walk read thousands of blank records, all
// alike. The store is shown at most one past the last record the file
// holds: reads past the end are still made, and a chain that loops still
// meets the walk's step limit. The tool's check sees the number as given.
void cap_highest_record(MemoryDisk& disk, const StoreState& s) {
  const auto pointers = disk.files.find("B:F.RPO");
  if (pointers == disk.files.end()) return;
  const auto records = disk.files.find("B:F.R");
  const auto length = static_cast<std::size_t>(s.record_length());
  const std::size_t held = records == disk.files.end() ? 0 : (records->second.size() + length - 1) / length;
  const auto at = static_cast<std::size_t>(2 * (kHighestRecordRecord - 1));
  std::string& bytes = pointers->second;
  if (bytes.size() < at + 2) return;
  const int cap = static_cast<int>(held) + 1;
  if (unpack_int16(std::string_view(bytes).substr(at, 2)) > cap) bytes.replace(at, 2, pack_int16(cap));
}

// The store's reading of the set whose header s has just read.
void open_and_walk(MemoryDisk& disk, StoreState& s) {
  cap_highest_record(disk, s);
  try {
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
      try {
        int reads = 0;
        IndexCursor cursor;
        for (int n = cursor.start(s, i, criterion); n != 0 && reads < kMaxReads;
             n = cursor.next(s, s.links[kRecipeSlot]), ++reads)
          read_recipe(s, kRecipeSlot, n);
      } catch (const DeviceError&) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> files = fuzz::sections(fuzz::as_text(data, size));
  MemoryDisk disk;
  StoreState s(disk);
  if (!fuzz::load_and_read_header(disk, s, files)) return 0;
  open_and_walk(disk, s);
  return 0;
}
