#include "store/index_cursor.h"

#include <cstdint>

#include "store/indexes.h"

namespace larder {

namespace {

// Following a chain waits for memory at every record of a large file: the
// next record is asked for while this one is read. The records of a file
// held in memory lie one after another, so where this one's bytes are tells
// where the next one's are; a prefetch is only a hint and never faults,
// whatever the address (the bytes may be a copy, not the file).
void prefetch_next(std::string_view bytes, int n, int next) {
  if (next < 1 || bytes.empty()) return;
  const auto from = reinterpret_cast<std::uintptr_t>(bytes.data());
  const auto at = from + static_cast<std::uintptr_t>(static_cast<std::intptr_t>(next - n) *
                                                     static_cast<std::intptr_t>(bytes.size()));
  for (std::size_t line = 0; line < bytes.size(); line += 64)
    __builtin_prefetch(reinterpret_cast<const char*>(at + line));
}

}  // namespace

IndexCursor IndexCursor::in_record_order(int n) {
  IndexCursor c;
  c.record_ = n;
  return c;
}

int IndexCursor::start(const StoreState& s, int index, std::string_view cut_off) {
  *this = IndexCursor();
  index_ = index;
  if (index_ < 1 || index_ > kIndexCount) {
    index_ = 0;
    record_ = s.in_file(1) ? 1 : 0;
    return record_;
  }
  int first = index_first(index_);
  int last = index_last(index_);
  if (!cut_off.empty()) {
    const BucketSpan span = key_bucket(index_, cut_off);
    first = span.bucket;
    last = span.bucket + span.span;
  }
  const BucketHead found = find_nonempty_bucket(s, first, last);
  bucket_ = found.head == 0 ? last : found.bucket;
  last_bucket_ = last;
  steps_ = found.head == 0 ? 0 : 1;
  record_ = found.head;
  return record_;
}

int IndexCursor::next(const StoreState& s) {
  if (index_ == 0) {
    record_ = s.in_file(record_ + 1) ? record_ + 1 : 0;
    return record_;
  }
  record_ = 0;
  if (++steps_ > s.step_limit()) return 0;
  record_ = s.checked_link(next_link_);
  next_link_ = 0;
  if (record_ != 0) return record_;
  while (++bucket_ <= last_bucket_) {
    record_ = s.checked_link(s.heads.head[static_cast<std::size_t>(bucket_)]);
    if (record_ != 0) return record_;
  }
  bucket_ = last_bucket_;
  return 0;
}

IndexCursor::Read IndexCursor::read(StoreState& s, const Criteria& c, int slot) {
  IndexLinks& links = s.links.at(static_cast<std::size_t>(slot));
  if (index_ == 0) {
    read_recipe(s, slot, record_);
    return links.status == '0' ? Read::deleted : Read::recipe;
  }
  // Links first, then only the ingredient text: most candidates are
  // decided before the record is unpacked.
  const std::string_view bytes = peek_record(s, record_);
  links = unpack_link_block(bytes);
  next_link_ = links.next[static_cast<std::size_t>(index_)];
  prefetch_next(bytes, record_, next_link_);
  if (links.status == '0') return Read::deleted;
  if (c.ingredient_search && s.full_layout())
    for (const std::string& wanted : c.ingredients)
      if (!ingredients_may_hold(bytes, wanted)) return Read::ruled_out;
  read_recipe_from(s, slot, bytes);
  return Read::recipe;
}

}  // namespace larder
