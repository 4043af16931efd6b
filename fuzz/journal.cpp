// Finishing a journal left beside a set: the journal comes first, then
// the set's five files as fuzz_input.h splits them. Whatever the journal
// holds, finishing it ends, leaves it void, and writes exactly the records
// of a journal that decodes, to files that were there.
#include <map>
#include <utility>

#include "fuzz_input.h"
#include "platform/journal.h"
#include "store/save_journal.h"

using namespace larder;

namespace {

std::string file_of(const std::string& suffix) {
  std::string name("B:F");
  name.append(suffix);
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::as_text(data, size);
  const std::size_t at = input.find(fuzz::kSeparator);
  const std::string journal(input.substr(0, at));
  const std::vector<std::string> files =
      fuzz::sections(at == std::string_view::npos ? std::string_view() : input.substr(at + fuzz::kSeparator.size()));
  MemoryDisk disk;
  disk.files.insert_or_assign(file_of(".RJN"), journal);
  StoreState s(disk);
  if (!fuzz::load_and_read_header(disk, s, files)) return 0;
  const std::vector<JournalTarget> targets = journal_targets(s);
  std::optional<std::vector<JournalEntry>> entries = decode_journal(journal, targets);
  if (entries)
    for (const JournalEntry& e : *entries)
      if (!disk.files.count(file_of(e.suffix))) entries.reset();
  bool finished = false;
  try {
    finished = finish_cut_short_save(s);
  } catch (const DeviceError&) {
    fuzz::fault("finishing a journal on a memory disk failed");
  }
  if (finished != entries.has_value())
    fuzz::fault("a journal was finished that does not decode, or the other way round");
  if (disk.journal_waiting("B:F")) fuzz::fault("a finished journal is still waiting");
  if (!finished) return 0;
  std::map<std::pair<std::string, int>, std::string> last;
  for (const JournalEntry& e : *entries) last[{e.suffix, e.record}] = e.bytes;
  for (const auto& [where, bytes] : last) {
    const std::string& file = disk.files[file_of(where.first)];
    const auto length = static_cast<std::size_t>(bytes.size());
    const std::size_t from = static_cast<std::size_t>(where.second - 1) * length;
    if (file.size() < from + length || file.compare(from, length, bytes) != 0)
      fuzz::fault("a record of the journal did not reach its file");
  }
  return 0;
}
