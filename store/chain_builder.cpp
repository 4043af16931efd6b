#include "store/chain_builder.h"

#include <algorithm>
#include <string>

#include "store/indexes.h"

namespace larder {

bool sorts_before_member(std::string_view key, int i, std::string_view head) {
  const std::array<int, 3>& fields = chain_order_fields(i);
  std::string padded;
  if (head.size() < kRecordHeadLength) {
    padded = std::string(head);
    padded.resize(kRecordHeadLength, ' ');
    head = padded;
  }
  OrderFields mine;
  std::size_t at = 0;
  for (std::size_t k = 0; k < mine.size(); ++k) {
    mine[k] = key.substr(std::min(at, key.size()), static_cast<std::size_t>(line_width(fields[k])));
    at += mine[k].size();
  }
  return sorts_before(mine, order_fields_of_head(fields, head));
}

namespace {

// A chain member: its bucket, its record and its fields in the index's order.
struct Member {
  int bucket = 0;
  int record = 0;
  OrderFields fields;
};

}  // namespace

// Linking one by one in record order puts each recipe after every chain
// member it does not sort before: the chain ends up stably sorted. One
// index at a time, from the heads of the records alone (the link block and
// the keys): a whole collection of recipes is never held, and the keys are
// compared where the heads hold them.
std::vector<IndexLinks> build_chains(const RecipeHeader& header, int records, const std::vector<int>& live,
                                     const RecordHeadOf& head_of, const SetBucketHead& set_bucket_head) {
  std::vector<IndexLinks> links(static_cast<std::size_t>(records) + 1);
  std::vector<std::string_view> heads(live.size());
  std::vector<std::string> padded;  // heads cut short, as unpack pads them
  padded.reserve(live.size());
  for (std::size_t k = 0; k < live.size(); ++k) {
    heads[k] = head_of(live[k]);
    if (heads[k].size() < kRecordHeadLength) {
      padded.emplace_back(heads[k]);
      padded.back().resize(kRecordHeadLength, ' ');
      heads[k] = padded.back();
    }
  }
  std::vector<Member> members;
  members.reserve(live.size());
  for (int i = 1; i <= kIndexCount; ++i) {
    if (!header.index_on[static_cast<std::size_t>(i)]) continue;
    const std::array<int, 3>& fields = chain_order_fields(i);
    members.clear();
    for (std::size_t k = 0; k < live.size(); ++k)
      members.push_back(
          {key_bucket(i, stored_field(heads[k], i)).bucket, live[k], order_fields_of_head(fields, heads[k])});
    std::stable_sort(members.begin(), members.end(), [](const Member& x, const Member& y) {
      return x.bucket != y.bucket ? x.bucket < y.bucket : sorts_before(x.fields, y.fields);
    });
    std::size_t k = 0;
    const IndexRange range = index_range(i);
    for (int b = range.first; b <= range.last; ++b) {
      while (k < members.size() && members[k].bucket < b) ++k;
      const std::size_t first = k;
      while (k < members.size() && members[k].bucket == b) ++k;
      set_bucket_head(b, k == first ? 0 : members[first].record);
      for (std::size_t j = first; j < k; ++j) {
        IndexLinks& l = links[static_cast<std::size_t>(members[j].record)];
        l.prev[static_cast<std::size_t>(i)] = j == first ? 0 : members[j - 1].record;
        l.next[static_cast<std::size_t>(i)] = j + 1 == k ? 0 : members[j + 1].record;
      }
    }
  }
  for (int n : live) links[static_cast<std::size_t>(n)].status = '1';
  return links;
}

}  // namespace larder
