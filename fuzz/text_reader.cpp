// The text-file reader behind the header, the viewers' menu and subject
// files: items, numbers and whole lines over any bytes, in any mix.
#include <cmath>

#include "fuzz_input.h"
#include "platform/disk_files.h"
#include "platform/numbers.h"

using namespace larder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the order of reads, the rest is the file.
  const std::uint8_t plan = data[0];
  std::unique_ptr<TextReader> in = disk_files::text_reader_over(std::string(fuzz::as_text(data + 1, size - 1)));
  for (int k = 0; !in->at_end(); ++k) {
    if (k > 100000) fuzz::fault("a read took nothing");
    switch ((plan >> (2 * (k % 4))) & 3) {
      case 0: in->read_item(); break;
      case 1: in->read_line(); break;
      default: {
        const double n = in->read_number();
        if (std::isnan(n)) fuzz::fault("a number item read as NaN");
        number_text(n);
        typed_record_number(std::to_string(n), 1, 9999);
      }
    }
  }
  try {
    in->read_item();
    fuzz::fault("an item read past the end");
  } catch (const DeviceError&) {
  }
  return 0;
}
