/*
 * Turns a text source into the bytes of a recipe file set, reads such a set back into a source,
 * and repairs one in place. Building and reindexing share link_in_record_order, which writes the
 * link blocks and the bucket pointers, so both reach the same chains from the same records.
 * Records must be packed and the pointers sized before it runs; the stack of free record numbers
 * and the two counters follow after it. Record numbers count from 1, and 0 means none.
 */
#include "build.h"

#include <algorithm>
#include <set>
#include <vector>

#include "store/indexes.h"

namespace larder::tool {

namespace {

struct Member {
  std::string key;  // the index's order key
  int record = 0;
};

// A line that starts with the marker reads as empty, as does one of blanks only; otherwise just
// the trailing padding goes and leading blanks stay.
std::string stored_text(const std::string& line) {
  if (!line.empty() && line[0] == kEmptyMarker) return {};
  const std::size_t end = line.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// Linking one by one in record order puts each recipe after every chain
// member whose keys do not exceed its own: the chain ends up stably sorted.
// Off indexes get no links, as link_recipe leaves them.
void link_in_record_order(FileSet& files, const std::vector<int>& live) {
  std::vector<IndexLinks> links(static_cast<std::size_t>(files.record_count()) + 1);
  // One index at a time, from the keys alone: a whole collection of
  // unpacked recipes is never held.
  RecipeLines head;
  const std::size_t length = static_cast<std::size_t>(files.record_length());
  for (int i = 1; i <= kIndexCount; ++i) {
    if (!files.header.index_on[static_cast<std::size_t>(i)]) continue;
    std::vector<std::vector<Member>> buckets(kBucketCount + 1);
    for (int n : live) {
      const std::size_t at = static_cast<std::size_t>(n - 1) * length;
      // The clamp keeps substr from throwing when a record would start past the end of the data.
      unpack_record_head(std::string_view(files.records).substr(std::min(at, files.records.size()), kRecordHeadLength),
                         head);
      const int b = key_bucket(i, head[static_cast<std::size_t>(i)]).bucket;
      buckets[static_cast<std::size_t>(b)].push_back({chain_order_key(i, head), n});
    }
    for (int b = index_first(i); b <= index_last(i); ++b) {
      std::vector<Member>& chain = buckets[static_cast<std::size_t>(b)];
      // Records enter a bucket in ascending number, and the stable sort keeps that order for equal
      // keys, so `live` must be ascending. Records 2, 5 and 9 with keys B, A and B chain as 5, 2,
      // 9: the pointer holds 5, and record 2 gets prev 5 and next 9.
      std::stable_sort(chain.begin(), chain.end(), [](const Member& x, const Member& y) { return x.key < y.key; });
      files.set_pointer(b, chain.empty() ? 0 : chain.front().record);
      for (std::size_t k = 0; k < chain.size(); ++k) {
        IndexLinks& l = links[static_cast<std::size_t>(chain[k].record)];
        l.prev[static_cast<std::size_t>(i)] = k == 0 ? 0 : chain[k - 1].record;
        l.next[static_cast<std::size_t>(i)] = k + 1 == chain.size() ? 0 : chain[k + 1].record;
      }
    }
  }
  // The blocks are written only after the loop over the indexes, since one block carries the links
  // of them all.
  for (int n : live) {
    IndexLinks& l = links[static_cast<std::size_t>(n)];
    l.status = '1';
    const std::size_t at = static_cast<std::size_t>(n - 1) * length;
    if (files.records.size() < at + length) files.records.resize(at + length, ' ');
    files.records.replace(at, kLinkBlockLength, pack_link_block(l));
  }
}

void clear_links(FileSet& files, int n) {
  std::string record = files.record(n);
  record.replace(0, kLinkBlockLength, cleared_link_block());
  files.set_record(n, record);
}

// The first number is the position of the top entry, counting itself as position 1: entries 4 and
// 7 give 3, 4, 7. An empty stack is a single 0.
std::string available_stack(const std::vector<int>& entries) {
  std::string bytes = pack_int16(entries.empty() ? 0 : static_cast<int>(entries.size()) + 1);
  for (int n : entries) bytes += pack_int16(n);
  return bytes;
}

}  // namespace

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
  int highest = count;
  for (int n : deleted)
    if (n == highest) highest--;
  files.set_pointer(kRecipeCountRecord, static_cast<int>(live.size()));
  files.set_pointer(kHighestRecordRecord, highest);
  if (!deleted.empty()) files.available = available_stack(deleted);
  return files;
}

Source source_of(const FileSet& files) {
  Source source;
  source.header = files.header;
  const bool full = files.full();
  for (int n = 1; n <= files.record_count(); ++n) {
    SourceRecipe r;
    unpack_record(files.record(n), full, r.lines);
    if (full) unpack_instructions(files.instruction(n), r.lines);
    r.deleted = r.lines[0][0] != '1';
    for (std::size_t line = 1; line <= 50; ++line) r.lines[line] = stored_text(r.lines[line]);
    r.lines[0].clear();
    source.recipes.push_back(std::move(r));
  }
  return source;
}

ReindexReport reindex(FileSet& files) {
  const int records = files.record_count();
  files.records.resize(static_cast<std::size_t>(records * files.record_length()), ' ');
  if (files.full()) {
    // Instruction records that went missing come back empty.
    const RecipeLines empty{};
    const std::string blank_instructions = pack_instructions(empty);
    // Surplus instruction records are cut off first, then a partial one is filled up to full
    // length: at a length of 100, 250 bytes would become 300.
    files.instructions.resize(std::min(files.instructions.size(),
                                       static_cast<std::size_t>(records) * kInstructionRecordLength));
    files.instructions.resize((files.instructions.size() + kInstructionRecordLength - 1) /
                                  kInstructionRecordLength * kInstructionRecordLength,
                              ' ');
    while (files.instructions.size() < static_cast<std::size_t>(records) * kInstructionRecordLength)
      files.instructions += blank_instructions;
  }
  if (files.pointers.size() < 2 * kPointerRecords) files.pointers.resize(2 * kPointerRecords, '\0');

  std::vector<int> live;
  std::vector<bool> is_live(static_cast<std::size_t>(records) + 1, false);
  for (int n = 1; n <= records; ++n) {
    if (files.record(n)[0] == '1') {
      live.push_back(n);
      is_live[static_cast<std::size_t>(n)] = true;
    } else {
      // link_in_record_order visits live records only, so old links in the others have to be wiped
      // here.
      clear_links(files, n);
    }
  }
  link_in_record_order(files, live);

  // Released numbers already on the stack keep their places; deleted
  // recipes missing from it follow in record order.
  std::vector<int> stack;
  std::set<int> on_stack;
  const int top = files.available_record(1);
  // The top position comes from the file and may be too large, so available_count limits it as
  // well.
  for (int k = 2; k <= std::min(top, files.available_count()); ++k) {
    const int n = files.available_record(k);
    // Numbers out of range, live or seen before are dropped; the insertion comes last so that only
    // accepted numbers are remembered.
    if (n >= 1 && n <= records && !is_live[static_cast<std::size_t>(n)] && on_stack.insert(n).second)
      stack.push_back(n);
  }
  for (int n = 1; n <= records; ++n)
    if (!is_live[static_cast<std::size_t>(n)] && on_stack.insert(n).second) stack.push_back(n);
  // A stack that is already empty is left byte for byte as it is.
  const bool empty_and_sound = stack.empty() && top == 0 && files.available.size() % 2 == 0;
  if (!empty_and_sound) files.available = available_stack(stack);

  // The stored highest number is limited to the record count, then raised to the last live record
  // if below it. With 12 records, the last live one being 10, a stored 40 becomes 12 and a stored
  // 5 becomes 10.
  int highest = files.pointer(kHighestRecordRecord);
  if (highest > records) highest = records;
  if (!live.empty() && highest < live.back()) highest = live.back();
  if (highest < 0) highest = 0;
  files.set_pointer(kRecipeCountRecord, static_cast<int>(live.size()));
  files.set_pointer(kHighestRecordRecord, highest);
  return {static_cast<int>(live.size()), records};
}

}  // namespace larder::tool
