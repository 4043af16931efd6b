// Any bytes, in any encoding, read as schema.org JSON text: no
// crash, hang or exception, and every recipe fitted keeps to the record's
// rules (see import_check.h).
#include "import_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  larder::fuzz::read_and_check(data, size, larder::tool::Format::json);
  return 0;
}
