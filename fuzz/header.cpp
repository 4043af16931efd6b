// The header reader the programs open every recipe file with. A header it
// reads and whose values check accepts is written back and read again to
// the same header.
#include "tools/set/check.h"
#include "fuzz_input.h"

using namespace larder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryDisk disk;
  StoreState s(disk);
  if (!fuzz::load_and_read_header(
          disk, s, {std::string(fuzz::as_text(data, size)), "", "", std::string(2 * kPointerRecords, '\0'), ""}))
    return 0;
  tool::FileSet set;
  set.header = s.header;
  set.pointers = std::string(2 * kPointerRecords, '\0');
  if (!tool::check_file_set(set, "F").problems.empty()) return 0;
  write_header(s);
  const RecipeHeader written = s.header;
  read_header(s);
  if (!(s.header == written)) fuzz::fault("a header check accepts reads back otherwise");
  return 0;
}
