// Unpack then pack of every set that check accepts: pack takes what unpack
// wrote, the header comes back as it was, every record keeps its number,
// status and text, and a second unpack is the first one again.
#include "tools/set/pack.h"
#include "tools/set/check.h"
#include "fuzz_input.h"
#include "tools/set/source.h"
#include "tools/set/unpack.h"

using namespace larder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<tool::FileSet> set = fuzz::file_set(fuzz::sections(fuzz::as_text(data, size)));
  if (!set || !tool::check_file_set(*set, "F").problems.empty()) return 0;
  const std::string first = tool::write_source(tool::source_of(*set));
  tool::Source parsed;
  try {
    parsed = tool::parse_source(first, "unpacked");
  } catch (const tool::SourceError& e) {
    std::fprintf(stderr, "%s\n", e.message().c_str());
    fuzz::fault("pack refused what unpack wrote of a set check accepts");
  }
  // The header texts come back to the byte, trailing blanks and all.
  if (!(parsed.header == set->header)) fuzz::fault("pack did not read back the header unpack wrote");
  const tool::FileSet packed = tool::build_file_set(parsed);
  if (!tool::check_file_set(packed, "F").problems.empty()) fuzz::fault("check refuses what pack made");
  const std::string second = tool::write_source(tool::source_of(packed));
  if (second != first) {
    std::size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) at++;
    const std::size_t line = first.rfind('\n', at) == std::string::npos ? 0 : first.rfind('\n', at) + 1;
    std::fprintf(stderr, "first:  %s\nsecond: %s\n", first.substr(line, first.find('\n', at) - line).c_str(),
                 second.substr(line, second.find('\n', at) - line).c_str());
    fuzz::fault("the second unpack differs from the first");
  }
  const tool::FileSet repacked = tool::build_file_set(tool::parse_source(first, "again"));
  if (repacked.records != packed.records || repacked.instructions != packed.instructions ||
      repacked.pointers != packed.pointers || repacked.available != packed.available)
    fuzz::fault("pack of a set pack made is not byte-identical");
  return 0;
}
