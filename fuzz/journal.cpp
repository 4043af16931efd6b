// Finishing a journal left beside a set: a mode byte, the journal, then
// the set's five files as fuzz_input.h splits them. Mode bit 0 gives the
// journal the stamp of the set beside it (as one written for this set
// has), bit 1 puts the scratch files a replacement names beside the set.
// Whatever the journal holds, finishing it ends, leaves it void and no
// scratch file behind; it writes exactly the records of a save's journal
// that decodes, belongs to the set and names files that are there, and
// makes exactly the renames of a replacement's journal that belongs to the
// set and names only its own scratch files.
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

// What the disk's own check of a replacement's names lets through.
bool own_names(const Journal& j) {
  for (const ReplacedFile& f : j.replaced) {
    const std::string start = ".F" + f.suffix + ".";
    if (f.scratch.compare(0, start.size(), start) != 0 || !is_scratch_of("F", f.scratch)) return false;
    if (f.suffix.size() < 2 || f.suffix.size() > 4 || f.suffix[0] != '.' || !is_short_file_name(f.suffix.substr(1)))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned mode = data[0];
  std::string_view input = fuzz::as_text(data + 1, size - 1);
  const std::size_t at = input.find(fuzz::kSeparator);
  std::string journal(input.substr(0, at));
  const std::vector<std::string> files =
      fuzz::sections(at == std::string_view::npos ? std::string_view() : input.substr(at + fuzz::kSeparator.size()));
  MemoryDisk disk;
  StoreState s(disk);
  if (!fuzz::load_and_read_header(disk, s, files)) return 0;
  const SetStamp stamp = disk.set_stamp("B:F");
  std::optional<Journal> head = decode_journal_head(journal);
  if (head && (mode & 1u)) {
    head->stamp = stamp;
    if (head->kind == JournalKind::save) {
      std::optional<Journal> whole = decode_journal(journal, journal_targets(s));
      if (whole) head->entries = whole->entries;
    }
    journal = encode_journal(*head);
  }
  disk.files.insert_or_assign(file_of(".RJN"), journal);
  std::map<std::string, std::string, std::less<>> before = disk.files;
  // The new files as the old ones, so that the set still opens: the header
  // the same, the others with a mark at their end to tell them by.
  if (head && head->kind == JournalKind::replacement && (mode & 2u))
    for (const ReplacedFile& f : head->replaced) {
      if (!own_names(Journal{JournalKind::replacement, {}, {}, {}, {f}})) continue;
      auto old = disk.files.find(file_of(f.suffix));
      std::string bytes = old == disk.files.end() ? std::string() : old->second;
      if (f.suffix != ".RNA") bytes += "NEW " + f.scratch;
      before["B:" + f.scratch] = disk.files["B:" + f.scratch] = bytes;
    }

  // What finishing should do, worked out from the journal alone.
  std::optional<Journal> save;
  if (head && head->kind == JournalKind::save && head->stamp == stamp) {
    save = decode_journal(journal, journal_targets(s));
    if (save)
      for (const JournalEntry& e : save->entries)
        if (!disk.files.count(file_of(e.suffix))) save.reset();
  }
  const bool replacing = head && head->kind == JournalKind::replacement &&
                         (head->stamp == stamp || head->new_stamp == stamp) && own_names(*head);
  std::map<std::string, std::string, std::less<>> renamed = before;
  if (replacing)
    for (const ReplacedFile& f : head->replaced) {
      auto it = renamed.find("B:" + f.scratch);
      if (it == renamed.end()) continue;
      std::string bytes = std::move(it->second);
      renamed.erase(it);
      renamed[file_of(f.suffix)] = std::move(bytes);
    }

  JournalFinished finished = JournalFinished::nothing;
  bool opened = true;
  try {
    finished = finish_cut_short_change(s);
  } catch (const DeviceError&) {
    // A header the new files do not make a set of is the opener's to report.
    if (!replacing) fuzz::fault("finishing a journal on a memory disk failed");
    opened = false;
  }
  if (replacing && opened && finished != JournalFinished::replacement)
    fuzz::fault("a replacement that belongs to the set was not finished");
  if ((finished == JournalFinished::save) != save.has_value())
    fuzz::fault("a save's journal was finished that should not be, or the other way round");
  if (finished == JournalFinished::replacement && !replacing)
    fuzz::fault("a replacement was finished that does not belong to the set");
  if (disk.journal_waiting("B:F")) fuzz::fault("a finished journal is still waiting");
  if (!disk.scratch_files("B:F").empty()) fuzz::fault("a scratch file was left beside the set");
  if (replacing) {
    for (const auto& [name, bytes] : renamed)
      if (name != file_of(".RJN") && !is_scratch_of("F", std::string_view(name).substr(2)) && disk.files[name] != bytes)
        fuzz::fault("a replacement's renames were not made as its journal says");
    return 0;
  }
  if (!save) {
    for (const auto& [name, bytes] : before)
      if (name != file_of(".RJN") && !is_scratch_of("F", std::string_view(name).substr(2)) && disk.files[name] != bytes)
        fuzz::fault("a journal that was not finished changed the set");
    return 0;
  }
  std::map<std::pair<std::string, int>, std::string> last;
  for (const JournalEntry& e : save->entries) last[{e.suffix, e.record}] = e.bytes;
  for (const auto& [where, bytes] : last) {
    const std::string& file = disk.files[file_of(where.first)];
    const auto length = static_cast<std::size_t>(bytes.size());
    const std::size_t from = static_cast<std::size_t>(where.second - 1) * length;
    if (file.size() < from + length || file.compare(from, length, bytes) != 0)
      fuzz::fault("a record of the journal did not reach its file");
  }
  return 0;
}
