#pragma once
// Where a walk over an index stands and how it moves on: along the chain of
// the record it stands at, then to the heads of the following buckets of
// its range. A link outside the file ends a chain, and a walk never takes
// more steps than the file has records, so a damaged file ends a walk
// instead of hanging it. Index 0 walks the records in number order.
// Implemented in index_cursor.cpp; seek below is inline, for its callback.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "format/record_bytes.h"
#include "store/criteria.h"
#include "store/recipe_file.h"
#include "store/recipes.h"

namespace larder {

class IndexCursor {
 public:
  // A walk in record order that stands at record n.
  static IndexCursor in_record_order(int n);

  // Starts a walk of index i (1-5) over the buckets where keys beginning
  // with cut_off can stand, the whole index when it is empty; index 0
  // starts at record 1. Returns the first record, 0 when there is none.
  int start(const StoreState& s, int index, std::string_view cut_off);
  int start(const StoreState& s, const Criteria& c) { return start(s, c.index, c.cut_off()); }

  // The record after the one the walk stands at; 0 at the end.
  int next(const StoreState& s);
  // The same, for a record whose links were read just now.
  int next(const StoreState& s, const IndexLinks& links) {
    stand_at(record_, links);
    return next(s);
  }
  // The walk goes on from record n, as its links say: a recipe brought up
  // again, or read again after another program replaced the files. The
  // bucket stays where the walk had come to.
  void stand_at(int n, const IndexLinks& links) {
    record_ = n;
    next_link_ = index_ >= 1 && index_ <= kLastKeyLine ? links.next[static_cast<std::size_t>(index_)] : 0;
  }

  // How seek stopped.
  enum class Seek { candidate, past_cut_off, end, cancelled };
  // From the record the walk stands at, passes over the records whose keys
  // rule them out (most of a walk), looking only at their heads where the
  // file holds them. Before moving to each further record it asks
  // cancelled(n); true stops there. The links of the last record looked at
  // are left in `links`, as reading it would leave them.
  template <class Cancelled>
  Seek seek(StoreState& s, const Criteria& c, IndexLinks& links, Cancelled&& cancelled);

  // What read found at the record the walk stands at.
  enum class Read { deleted, ruled_out, recipe };
  // Reads the record into the slot (empty markers kept), unless it is
  // deleted or, in an index walk, its ingredient lines cannot hold the
  // criteria's additional ingredients. The slot's links are the record's.
  Read read(StoreState& s, const Criteria& c, int slot);

  int index() const { return index_; }
  int record() const { return record_; }
  int bucket() const { return bucket_; }

 private:
  int index_ = 0;
  int bucket_ = 0;       // the bucket of the current record
  int last_bucket_ = 0;  // the range ends after this one
  int steps_ = 0;        // records visited
  int record_ = 0;
  int next_link_ = 0;  // the current record's next link in the index
};

namespace cursor_detail {

// A key against a criterion: what the cut-off and a prefix test tell, from
// one pass over the bytes.
enum class Prefix { before, begins, after };
inline Prefix compare_prefix(std::string_view key, std::string_view criterion) {
  const std::size_t n = std::min(key.size(), criterion.size());
  for (std::size_t i = 0; i < n; ++i)
    if (key[i] != criterion[i])
      return static_cast<unsigned char>(key[i]) > static_cast<unsigned char>(criterion[i]) ? Prefix::after
                                                                                           : Prefix::before;
  return key.size() >= criterion.size() ? Prefix::begins : Prefix::before;
}

// The link block of the last record passed over, unpacked only when the
// pass ends.
class LastLinks {
 public:
  explicit LastLinks(IndexLinks& into) : into_(into) {}
  ~LastLinks() {
    if (kept_ > 0) into_ = unpack_link_block(std::string_view(block_.data(), kept_));
  }
  LastLinks(const LastLinks&) = delete;
  LastLinks& operator=(const LastLinks&) = delete;
  void keep(std::string_view head) {
    kept_ = std::min(head.size(), block_.size());
    // A whole block, nearly always: a copy of a known length, done inline.
    if (kept_ == block_.size())
      std::memcpy(block_.data(), head.data(), block_.size());
    else
      std::copy_n(head.data(), kept_, block_.data());
  }

 private:
  IndexLinks& into_;
  std::array<char, kLinkBlockLength> block_{};
  std::size_t kept_ = 0;
};

}  // namespace cursor_detail

template <class Cancelled>
IndexCursor::Seek IndexCursor::seek(StoreState& s, const Criteria& c, IndexLinks& links, Cancelled&& cancelled) {
  using cursor_detail::Prefix;
  const std::string_view cut_off = c.cut_off();
  RecordHeads heads(s);
  cursor_detail::LastLinks last(links);
  for (;;) {
    const std::string_view head = heads.peek(record_);
    last.keep(head);
    next_link_ = next_link(head, index_);
    if (!head.empty() && head[0] != '0') {
      // One comparison of the walk's own key answers both questions: past
      // the cut-off (the walk ends), or not beginning with it (ruled out as
      // keys_rule_out would rule it out).
      const Prefix order = cursor_detail::compare_prefix(as_read(stored_field(head, index_)), cut_off);
      if (order == Prefix::after) return Seek::past_cut_off;
      if (order == Prefix::begins && !keys_rule_out(c, head)) return Seek::candidate;
    }
    if (next(s) == 0) return Seek::end;
    if (cancelled(record_)) return Seek::cancelled;
  }
}

}  // namespace larder
