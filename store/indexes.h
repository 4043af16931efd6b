#pragma once
// The five indexes: which bucket a key belongs to, the order inside a
// chain, and linking a recipe into and out of every index that is on.
// Walking an index is store/index_cursor.h.
#include <array>
#include <string>
#include <string_view>

#include "store/recipe_file.h"
#include "format/record_bytes.h"

namespace larder {

// Index numbers: 1 NAME, 2 KEY INGREDIENT, 3 KEY WORD, 4 CUISINE, 5 SOURCE;
// index i is built on form field i.
inline constexpr int kIndexCount = 5;
inline constexpr int kBucketCount = kBucketRecords;
inline constexpr int kBucketsPerIndex = 130;

struct IndexRange {
  int first = 0;
  int last = 0;
};
IndexRange index_range(int i);
inline int index_first(int i) { return index_range(i).first; }
inline int index_last(int i) { return index_range(i).last; }
// "NAME", "KEY INGREDIENT", "KEY WORD", "CUISINE", "SOURCE".
std::string_view index_name(int i);
// The index that owns a bucket 1-650.
int index_of_bucket(int bucket);

// The words for the orders in which recipes are shown or printed.
inline constexpr std::array<std::string_view, 8> OrderNames = {
    "Record", "Recipe Name", "Key Ingredient", "Key Word", "Cuisine", "Source", "Record Number", "Marked Records"};
std::string order_name(int n);

// Buckets bucket..bucket+span hold the keys that begin with the key's
// letters: span 4 for a single letter or a letter and a blank, else 0.
struct BucketSpan {
  int bucket = 0;
  int span = 0;
};
BucketSpan key_bucket(int i, std::string_view key);
// First character A-Z, second (if any) A-Z or a blank, either case. Keys
// that break it never come from the form; key_bucket still gives them a
// bucket of the index (a character that is not a letter counts as A).
bool follows_letter_rule(std::string_view key);

// The three keys of index i's chain order as stored (full width, empty
// markers): comparing two of these compares the recipes in that order.
std::string chain_order_key(int i, const RecipeLines& lines);
// The fields (1-5) of that order, first key first: for lines at their
// stored width, comparing them in turn compares the order keys.
const std::array<int, 3>& chain_order_fields(int i);

// A chain is in key order: once a key's first letters sort after the
// criterion, nothing further along can begin with it. An empty criterion
// is never passed.
bool past_criterion(std::string_view key, std::string_view criterion);

struct BucketHead {
  int bucket = 0;
  int head = 0;  // 0: every bucket of the range is empty
};
// The lowest bucket of first..last whose head is a record of the file.
BucketHead find_nonempty_bucket(const StoreState& s, int first, int last);

// Links recipe n (slot 1, just written by store_recipe) into every index
// that is on and writes it with status "1". Neighbours are read into
// locals: no other slot is touched.
void link_recipe(StoreState& s, int n);
// Removes the recipe in slot 1, with its links as read, from every index
// that is on. Its own link block, in the slot and on disk, is not changed.
void unlink_recipe(StoreState& s);
// Recipe n in slot 1 (its links as read, its new keys) taken out of the
// chains of old_keys (lines 1-5) and linked into those of its keys now;
// slot 1's links become the new ones.
void relink_recipe(StoreState& s, int n, const std::array<std::string, 6>& old_keys);

}  // namespace larder
