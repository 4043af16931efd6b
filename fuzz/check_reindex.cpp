// A damaged file set as larder-file meets it: check, then reindex, which
// must be idempotent: a second run changes no byte. The input is that of
// file_set.cpp.
#include "tools/set/reindex.h"
#include "tools/set/check.h"
#include "fuzz_input.h"

using namespace larder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> files = fuzz::sections(fuzz::as_text(data, size));
  // The tool reads its header with the store's reader.
  MemoryDisk disk;
  StoreState s(disk);
  if (!fuzz::load_and_read_header(disk, s, files)) return 0;
  tool::FileSet set = fuzz::file_set(std::move(files), s.header);
  tool::check_file_set(set, "F");
  if (set.record_count() > kHighestRecordNumber) return 0;
  tool::reindex(set);
  tool::FileSet again = set;
  tool::reindex(again);
  if (again.records != set.records || again.instructions != set.instructions || again.pointers != set.pointers ||
      again.available != set.available)
    fuzz::fault("a second reindex changed the set");
  return 0;
}
