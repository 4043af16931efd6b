// The text source of pack: whatever it accepts builds a set that check
// passes, whose header reads back as written, and that unpacks to a source
// packing to the same bytes.
#include "tools/set/pack.h"
#include "tools/set/check.h"
#include "fuzz_input.h"
#include "tools/set/source.h"
#include "tools/set/unpack.h"

using namespace larder;

// SourceError is an ordinary end only here, on the raw input. Further down the same exception
// means that parse_source refused text write_source made, and that is a fault.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tool::Source source;
  try {
    source = tool::parse_source(fuzz::as_text(data, size), "fuzz");
  } catch (const tool::SourceError&) {
    return 0;
  }
  const tool::FileSet built = tool::build_file_set(source);
  const tool::CheckResult checked = tool::check_file_set(built, "F");
  if (!checked.problems.empty()) {
    std::fprintf(stderr, "%s\n", checked.problems.front().c_str());
    fuzz::fault("check refuses what pack built");
  }

  // read_header reads from a disk, so the header lines are joined with CR LF and loaded beside the
  // four other parts. Their order in the list is header, records, instructions, pointers,
  // available.
  std::string header;
  for (const std::string& line : header_lines(built.header)) header += line + "\r\n";
  MemoryDisk disk;
  fuzz::load(disk, {header, built.records, built.instructions, built.pointers, built.available});
  StoreState s(disk);
  s.file_name = "F";
  try {
    read_header(s);
  } catch (const DeviceError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    fuzz::fault("the header pack wrote does not open");
  }
  // Equality with built.header is asked for because a header that opens without a DeviceError may
  // still hold other values.
  if (!(s.header == built.header)) fuzz::fault("the header reads back otherwise than written");

  const std::string unpacked = tool::write_source(tool::source_of(built));
  tool::Source again;
  try {
    again = tool::parse_source(unpacked, "unpacked");
  } catch (const tool::SourceError& e) {
    std::fprintf(stderr, "%s\n", e.message().c_str());
    fuzz::fault("pack refused what unpack wrote");
  }
  // The sets are compared, not the two texts, as the input may be laid out otherwise than
  // write_source would write it.
  const tool::FileSet rebuilt = tool::build_file_set(again);
  if (rebuilt.records != built.records || rebuilt.instructions != built.instructions ||
      rebuilt.pointers != built.pointers || rebuilt.available != built.available)
    fuzz::fault("unpack then pack is not byte-identical");
  return 0;
}
