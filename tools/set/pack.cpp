/*
 * Turns recipes into the files of a set, either in memory (build_file_set) or appended to new
 * files while the text is parsed (pack_text). Both first store every record with a cleared link
 * block, because the chains can be worked out only when all records are known, and then write the
 * link blocks of the live ones over the cleared ones. The counts and the stack of deleted records
 * come last. The two must agree byte for byte, so a change to one belongs in the other too.
 */
#include "tools/set/pack.h"

#include <algorithm>
#include <vector>

#include "platform/set_replacement.h"
#include "store/chain_builder.h"

namespace larder::tool {

void link_in_record_order(FileSet& files, const std::vector<int>& live) {
  const std::size_t length = static_cast<std::size_t>(files.record_length());
  const std::vector<IndexLinks> links = build_chains(
      files.header, files.record_count(), live,
      [&files, length](int n) {
        // The start is held to the end of the file because substr throws beyond it; a record that
        // is not there gives an empty view.
        const std::size_t at = std::min(static_cast<std::size_t>(n - 1) * length, files.records.size());
        return std::string_view(files.records).substr(at, kRecordHeadLength);
      },
      [&files](int b, int head) { files.set_pointer(b, head); });
  for (int n : live) {
    const std::size_t at = static_cast<std::size_t>(n - 1) * length;
    // A record cut short is padded to its whole length first, since replace throws when it starts
    // past the end.
    if (files.records.size() < at + length) files.records.resize(at + length, ' ');
    files.records.replace(at, kLinkBlockLength, pack_link_block(links[static_cast<std::size_t>(n)]));
  }
}

// The first value is the number of the last filled 2-byte record, itself being record 1: entries 3
// and 7 give 3, 3, 7. No entries give a lone 0, not an empty string, so callers that want an empty
// file test for that themselves.
std::string available_stack(const std::vector<int>& entries) {
  std::string bytes = pack_int16(entries.empty() ? 0 : static_cast<int>(entries.size()) + 1);
  for (int n : entries) bytes += pack_int16(n);
  return bytes;
}

FileSet build_file_set(const Source& source) {
  FileSet files;
  files.header = source.header;
  const bool full = files.full();
  const int count = static_cast<int>(source.recipes.size());
  files.records.reserve(static_cast<std::size_t>(count * files.record_length()));
  std::vector<int> live;
  std::vector<int> deleted;
  for (int n = 1; n <= count; ++n) {
    const SourceRecipe& r = source.recipes[static_cast<std::size_t>(n - 1)];
    files.records += pack_record(r.lines, cleared_link_block(), full);
    if (full) files.instructions += pack_instructions(r.lines);
    (r.deleted ? deleted : live).push_back(n);
  }
  files.pointers.assign(2 * kPointerRecords, '\0');
  // Deleting leaves its neighbours' chains as if it had never been linked,
  // so linking only the live ones gives the same chains.
  link_in_record_order(files, live);
  // Follows the deletions in record order, so it falls by one at most. With 5 records of which 4
  // and 5 are deleted, 4 is passed while highest is still 5, then 5 lowers it to 4, although
  // record 4 is deleted as well.
  int highest = count;
  for (int n : deleted)
    if (n == highest) highest--;
  files.set_pointer(kRecipeCountRecord, static_cast<int>(live.size()));
  files.set_pointer(kHighestRecordRecord, highest);
  if (!deleted.empty()) files.available = available_stack(deleted);
  return files;
}

namespace {

// The link blocks written over the cleared ones a block of records at a
// time: one read and one write per megabyte, not a write per record.
void write_links(NewFile& records, std::size_t length, const std::vector<int>& live,
                 const std::vector<IndexLinks>& links) {
  const std::size_t per_block = std::max<std::size_t>(1, (1u << 20) / length);
  std::string block;
  for (std::size_t k = 0; k < live.size();) {
    // With 1000 records to a block, record 2501 has index 2500 and falls in the block starting at
    // index 2000. Blocks without a live record are neither read nor written.
    const std::size_t first = static_cast<std::size_t>(live[k] - 1) / per_block * per_block;  // from 0
    const std::uint64_t at = first * length;
    records.read_at(at, per_block * length, block);
    // Needs live in ascending order: only the upper bound is tested, and a smaller number later on
    // would make the unsigned offset below wrap round.
    for (; k < live.size() && static_cast<std::size_t>(live[k] - 1) < first + per_block; ++k) {
      const std::size_t n = static_cast<std::size_t>(live[k]);
      block.replace((n - 1 - first) * length, kLinkBlockLength, pack_link_block(links[n]));
    }
    records.write_at(at, block);
  }
}

}  // namespace

void pack_text(std::string_view text, const std::string& file_name, Disk& disk, const std::string& set,
               std::vector<std::string>* warnings, FileLock* held) {
  SetReplacement out(disk, set);
  out.lock(".RPO");
  NewFile* records = nullptr;
  NewFile* instructions = nullptr;
  std::vector<std::string> heads;  // of every record, in record order
  std::vector<int> live, deleted;
  bool full = true;
  // The layout decides whether there is an .RA file, and it is known only once the header is
  // complete, so the files are opened at the first recipe.
  auto open_files = [&](const RecipeHeader& header) {
    full = is_full_layout(header.last_line);
    records = &out.file(".R");
    if (full) instructions = &out.file(".RA");
  };
  const RecipeHeader header = parse_source_each(
      text, file_name,
      [&](const RecipeHeader& h, SourceRecipe&& r) {
        if (heads.empty()) open_files(h);
        const std::string record = pack_record(r.lines, cleared_link_block(), full);
        records->append(record);
        if (full) instructions->append(pack_instructions(r.lines));
        // Only the head of each record stays in memory, enough for build_chains. Its place in
        // heads gives the record number, so the push must come before size() is read.
        heads.push_back(record.substr(0, kRecordHeadLength));
        (r.deleted ? deleted : live).push_back(static_cast<int>(heads.size()));
      },
      warnings);
  // Without recipes the sink never ran; the record files must still be made, though empty.
  if (heads.empty()) open_files(header);
  // As build_file_set: the chains of the live recipes, their link blocks
  // written over the cleared ones, the counts and the available stack.
  std::string pointers(2 * kPointerRecords, '\0');
  auto set_pointer = [&pointers](int n, int value) {
    pointers.replace(static_cast<std::size_t>(2 * (n - 1)), 2, pack_int16(value));
  };
  const int count = static_cast<int>(heads.size());
  // The views handed out point into heads, which must stay unchanged until this returns.
  const std::vector<IndexLinks> links = build_chains(
      header, count, live, [&heads](int n) { return std::string_view(heads[static_cast<std::size_t>(n - 1)]); },
      set_pointer);
  heads = {};
  write_links(*records, static_cast<std::size_t>(layout_record_length(full)), live, links);
  int highest = count;
  for (int n : deleted)
    if (n == highest) highest--;
  set_pointer(kRecipeCountRecord, static_cast<int>(live.size()));
  set_pointer(kHighestRecordRecord, highest);
  out.file(".RPO").append(pointers);
  out.file(".RAV").append(deleted.empty() ? std::string() : available_stack(deleted));
  out.file(".RNA").append(header_file_bytes(header));
  // Nothing takes the old set's place before this, so a SourceError halfway through the text
  // leaves that set standing.
  out.commit();
  if (held) *held = out.take_lock();
}

void pack_text(std::string_view text, const std::string& file_name, const SetName& set,
               std::vector<std::string>* warnings) {
  SetDisk disk(set);
  pack_text(text, file_name, disk, set_on_drive(set), warnings);
}

}  // namespace larder::tool
