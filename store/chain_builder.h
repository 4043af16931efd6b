#pragma once
// Where a recipe goes in an index chain, stated once. link_recipe walks a
// chain on the disk with sorts_before_member, one recipe at a time;
// build_chains works out every chain of a whole set of records in memory
// (larder-file's pack and reindex) with the same test, so that the two
// leave the same bytes.
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "format/index_links.h"
#include "format/record_bytes.h"
#include "store/recipe_file.h"

namespace larder {

// A recipe's fields in the order of an index's chains (chain_order_fields
// of store/indexes.h, first key first), each at its stored width.
using OrderFields = std::array<std::string_view, 3>;

// From a record's head of kRecordHeadLength bytes.
inline OrderFields order_fields_of_head(const std::array<int, 3>& fields, std::string_view head) {
  return {stored_field(head, fields[0]), stored_field(head, fields[1]), stored_field(head, fields[2])};
}

// The order of a chain: the fields compared in turn. Linking puts a recipe
// before the first member it sorts before, so equal keys stay in the order
// they were linked in. Inline: pack and reindex ask it of every pair their
// sort compares.
inline bool sorts_before(const OrderFields& recipe, const OrderFields& member) { return recipe < member; }

// The same test for a recipe whose chain_order_key of index i is key and
// the chain member whose record head is head (one cut short reads as
// padded with blanks).
bool sorts_before_member(std::string_view key, int i, std::string_view head);

// Record n's head (its link block and keys) as stored; one cut short reads
// as padded with blanks.
using RecordHeadOf = std::function<std::string_view(int n)>;
using SetBucketHead = std::function<void(int bucket, int head)>;
// The chains that linking the live records (in record order) one by one
// with link_recipe leaves in every index that is on: the links of records
// 1..records (status "1" for the live ones, nothing for the others), and
// the head of every bucket of those indexes, given to set_bucket_head.
// Indexes that are off get no links and no heads. A record linked and then
// deleted leaves its neighbours' chains as if it had never been linked, so
// the deleted ones are simply left out of live.
std::vector<IndexLinks> build_chains(const RecipeHeader& header, int records, const std::vector<int>& live,
                                     const RecordHeadOf& head_of, const SetBucketHead& set_bucket_head);

}  // namespace larder
