/*
 * Reads single recipes of a set, or searches them all, straight from the record files while
 * holding the shared save lock. The constructor locks, reads the header and the highest record
 * number, and opens the files; recipe() and matching() then depend on that layout, that number and
 * those descriptors. Both treat a record as in use when its first byte is '1' and empty the marked
 * lines in the same way.
 */
#include "tools/plan/recipe_reader.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

#include "format/record_bytes.h"
#include "platform/disk.h"
#include "tools/plan/plan_io.h"
#include "tools/set/command_locks.h"

namespace larder::tool {

namespace {

posix::Fd open_read_only(const std::filesystem::path& path) {
  return posix::Fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

// Lines as read_recipe leaves them once clear_empty_markers has run.
void clear_markers(RecipeLines& lines) {
  // A marker in first place empties the whole line, whatever follows it.
  for (std::size_t line = kFirstFieldLine; line < lines.size(); ++line)
    if (!lines[line].empty() && lines[line][0] == kEmptyMarker) lines[line].clear();
}

}  // namespace

// The lock comes before any read, so header, highest number and records belong to the same save.
RecipeReader::RecipeReader(const SetName& set, std::ostream& warnings)
    : set_(set), lock_(lock_set_for_reading(set, warnings)) {
  header_ = header_of(set);
  // The files by the names they have, whatever their case.
  const posix::Fd pointers = open_read_only(set.file(".RPO").string());
  const std::string highest = read(pointers, 2, 2 * (kHighestRecordRecord - 1), ".RPO");
  // A missing or too short pointer file gives 0, and then every recipe number is out of range.
  highest_ = highest.size() == 2 ? unpack_int16(highest) : 0;
  records_ = open_read_only(set.file(".R").string());
  // The record file must be there. A missing instruction file is let pass, and read() gives empty
  // bytes for it.
  if (!records_) throw ToolError("cannot read " + set.file(".R").string() + ": " + std::strerror(errno));
  if (full_layout()) instructions_ = open_read_only(set.file(".RA").string());
}

// May return fewer bytes than asked for at the end of a file, so callers test the size.
std::string RecipeReader::read(const posix::Fd& file, std::size_t length, off_t at, const char* suffix) {
  std::string bytes;
  if (!file) return bytes;
  if (int err = posix::read_at(file.get(), bytes, length, at))
    throw ToolError("cannot read " + set_.file(suffix).string() + ": " + std::strerror(err));
  return bytes;
}

std::optional<RecipeLines> RecipeReader::recipe(int n) {
  if (n < 1 || n > highest_) return std::nullopt;
  const auto length = static_cast<std::size_t>(layout_record_length(full_layout()));
  // Widened to off_t before multiplying; record n starts at (n - 1) lengths, so record 1 is at 0.
  const std::string bytes = read(records_, length, static_cast<off_t>(n - 1) * static_cast<off_t>(length), ".R");
  if (bytes.empty() || bytes[0] != '1') return std::nullopt;
  RecipeLines lines;
  unpack_record(bytes, full_layout(), lines);
  if (full_layout())
    unpack_instructions(
        read(instructions_, kInstructionRecordLength, static_cast<off_t>(n - 1) * kInstructionRecordLength, ".RA"),
        lines);
  clear_markers(lines);
  return lines;
}

std::vector<int> RecipeReader::matching(Criteria criteria) {
  // The copy of the criteria is the function's own, so choosing an index leaves the caller's as it
  // was.
  criteria.index = search_index(criteria, header_.index_on);
  std::vector<int> found;
  // With no index on that it could walk, the search finds nothing.
  if (!header_.index_on[static_cast<std::size_t>(criteria.index)]) return found;
  const auto length = static_cast<std::size_t>(layout_record_length(full_layout()));
  // One read for all records, as the search has to look at each of them anyway.
  const std::string all = read(records_, length * static_cast<std::size_t>(highest_), 0, ".R");
  for (int n = 1; n <= highest_; ++n) {
    const std::size_t at = static_cast<std::size_t>(n - 1) * length;
    // The file may end before the highest record number says.
    if (at >= all.size() || all[at] != '1') continue;
    const std::string_view bytes = std::string_view(all).substr(at, length);
    // A test on the raw bytes first, which spares unpacking records that cannot match.
    // Instructions are not read for a search.
    if (!keys_rule_out(criteria, bytes)) {
      RecipeLines lines;
      unpack_record(bytes, full_layout(), lines);
      clear_markers(lines);
      if (record_matches(lines, criteria)) found.push_back(n);
    }
  }
  return found;
}

}  // namespace larder::tool
