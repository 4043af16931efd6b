#include "store/indexes.h"

#include <algorithm>

#include "store/chain_builder.h"
#include "store/recipes.h"

namespace larder {

namespace {

// The fields of each index's order: first, second and third key.
constexpr std::array<std::array<int, 3>, 6> kOrderFields = {{
    {0, 0, 0},
    {1, 2, 3},  // NAME: Name, Key Ingredient, Key Word
    {2, 1, 3},  // KEY INGREDIENT: Key Ingredient, Name, Key Word
    {3, 2, 1},  // KEY WORD: Key Word, Key Ingredient, Name
    {4, 3, 2},  // CUISINE: Cuisine, Key Word, Key Ingredient
    {5, 3, 2},  // SOURCE: Source, Key Word, Key Ingredient
}};

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A = 1 ... Z = 26, either case; anything else counts as A.
int letter_number(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  return 1;
}

std::size_t at(int i) { return static_cast<std::size_t>(i); }

int& next_of(IndexLinks& l, int i) { return l.next[at(i)]; }
int& prev_of(IndexLinks& l, int i) { return l.prev[at(i)]; }

int checked(const StoreState& s, int link) { return s.checked_link(link); }

}  // namespace

IndexRange index_range(int i) {
  if (i < 1 || i > kIndexCount) return {};
  const int first = kBucketsPerIndex * (i - 1) + 1;
  return {first, first + kBucketsPerIndex - 1};
}

std::string_view index_name(int i) {
  static constexpr std::array<std::string_view, 6> names = {"",         "NAME",    "KEY INGREDIENT",
                                                            "KEY WORD", "CUISINE", "SOURCE"};
  return i >= 1 && i <= kIndexCount ? names[at(i)] : "";
}

int index_of_bucket(int bucket) {
  if (bucket < 1 || bucket > kBucketCount) return 0;
  return (bucket - 1) / kBucketsPerIndex + 1;
}

std::string order_name(int n) { return n >= 0 && n <= 7 ? std::string(OrderNames[at(n)]) : std::string(); }

BucketSpan key_bucket(int i, std::string_view key) {
  const int first = index_first(i);
  const int letter = key.empty() ? 1 : letter_number(key[0]);
  const int base = first + 5 * (letter - 1);
  if (key.size() <= 1 || key[1] == ' ') return {base, 4};
  const int group = (letter_number(key[1]) - 1) / 6 + 1;
  return {base + group - 1, 0};
}

bool follows_letter_rule(std::string_view key) {
  if (key.empty() || !is_letter(key[0])) return false;
  return key.size() == 1 || key[1] == ' ' || is_letter(key[1]);
}

const std::array<int, 3>& chain_order_fields(int i) { return kOrderFields.at(at(i)); }

std::string chain_order_key(int i, const RecipeLines& lines) {
  // As stored_line would give each field, built in place: the walks and
  // the check make one for every chain member they meet.
  std::string key;
  key.reserve(80);
  for (int field : kOrderFields.at(at(i))) {
    const std::string& text = lines[at(field)];
    const auto width = static_cast<std::size_t>(line_width(field));
    if (text.empty()) {
      key += kEmptyMarker;
      key.append(width - 1, ' ');
    } else {
      key.append(text, 0, width);
      if (text.size() < width) key.append(width - text.size(), ' ');
    }
  }
  return key;
}

bool past_criterion(std::string_view key, std::string_view criterion) {
  // As key.substr(0, criterion.size()) > criterion, byte by byte: a walk
  // asks it of every candidate, and the bytes differ early.
  const std::size_t n = std::min(key.size(), criterion.size());
  for (std::size_t i = 0; i < n; ++i)
    if (key[i] != criterion[i]) return static_cast<unsigned char>(key[i]) > static_cast<unsigned char>(criterion[i]);
  return false;
}

BucketHead find_nonempty_bucket(const StoreState& s, int first, int last) {
  if (first < 1) first = 1;
  if (last > kBucketCount) last = kBucketCount;
  for (int b = first; b <= last; ++b) {
    const int head = s.heads.head[at(b)];
    if (s.in_file(head)) return {b, head};
  }
  return {};
}

namespace {

// Indexes in which a relink leaves the recipe where it stands.
using KeptIndexes = std::array<bool, kIndexCount + 1>;

// link_recipe, with the links of the kept indexes taken from `kept`.
void link_keeping(StoreState& s, int n, const IndexLinks& kept, const KeptIndexes& keep) {
  std::string head;
  IndexLinks mine;
  mine.status = '1';
  const RecipeLines& lines = s.table.lines(kRecipeSlot);
  for (int i = 1; i <= kIndexCount; ++i) {
    if (!s.header.index_on[at(i)]) continue;
    if (keep[at(i)]) {
      next_of(mine, i) = kept.next[at(i)];
      prev_of(mine, i) = kept.prev[at(i)];
      continue;
    }
    const int b = key_bucket(i, lines[at(i)]).bucket;
    const std::string key = chain_order_key(i, lines);
    int c = checked(s, s.heads.head[at(b)]);
    if (c == 0) {
      write_bucket_head(s, b, n);
      continue;
    }
    for (int steps = 1;; ++steps) {
      // The links and the keys decide; the rest of the member is not read.
      record_head_bytes(s, c, head);
      IndexLinks theirs = unpack_link_block(head);
      if (sorts_before_member(key, i, head)) {
        const int before = checked(s, prev_of(theirs, i));
        prev_of(theirs, i) = n;
        write_links(s, c, theirs);
        next_of(mine, i) = c;
        prev_of(mine, i) = before;
        if (before == 0) {
          write_bucket_head(s, b, n);
        } else {
          IndexLinks p = record_links(s, before);
          next_of(p, i) = n;
          write_links(s, before, p);
        }
        break;
      }
      const int next = checked(s, next_of(theirs, i));
      if (next == 0 || steps >= s.step_limit()) {
        next_of(theirs, i) = n;
        write_links(s, c, theirs);
        prev_of(mine, i) = c;
        break;
      }
      c = next;
    }
  }
  // The final write packs slot 1 again; the instruction record stays.
  s.table.at(kRecipeSlot, kLinkLine) = pack_link_block(mine);
  s.links[kRecipeSlot] = mine;
  write_recipe_record(s, n, s.table.at(kRecipeSlot, kLinkLine));
}

// Takes a recipe with these links and these keys (lines 1-5) out of every
// index that is on and not kept; its own record is not written.
void unlink_links(StoreState& s, const IndexLinks& old, const std::array<std::string, 6>& keys,
                  const KeptIndexes& keep = {}) {
  for (int i = 1; i <= kIndexCount; ++i) {
    if (!s.header.index_on[at(i)] || keep[at(i)]) continue;
    const int after = checked(s, old.next[at(i)]);
    const int before = old.prev[at(i)];
    const int b = key_bucket(i, keys[at(i)]).bucket;
    if (before == 0) {
      write_bucket_head(s, b, after);
    } else if (s.in_file(before)) {
      IndexLinks p = record_links(s, before);
      next_of(p, i) = after;
      write_links(s, before, p);
    }
    if (after != 0) {
      IndexLinks nx = record_links(s, after);
      prev_of(nx, i) = checked(s, before);
      write_links(s, after, nx);
    }
  }
}

// Whether taking recipe n out of index i and linking it again would put it
// back where it stands: its key keeps it in its bucket, sorting after the
// member before it (or heading the bucket) and before the one after it.
bool stays_in_place(StoreState& s, int n, int i, const IndexLinks& old, const RecipeLines& old_lines,
                    const RecipeLines& lines) {
  const int bucket = key_bucket(i, lines[at(i)]).bucket;
  if (key_bucket(i, old_lines[at(i)]).bucket != bucket) return false;
  const std::string key = chain_order_key(i, lines);
  const int before = old.prev[at(i)];
  const int after = old.next[at(i)];
  std::string head;
  if (before == 0) {
    if (s.heads.head[at(bucket)] != n) return false;
  } else {
    if (!s.in_file(before)) return false;
    record_head_bytes(s, before, head);
    if (sorts_before_member(key, i, head)) return false;
  }
  if (after != 0) {
    if (!s.in_file(after)) return false;
    record_head_bytes(s, after, head);
    if (!sorts_before_member(key, i, head)) return false;
  }
  return true;
}

}  // namespace

void link_recipe(StoreState& s, int n) { link_keeping(s, n, IndexLinks{}, KeptIndexes{}); }

void unlink_recipe(StoreState& s) {
  std::array<std::string, 6> keys;
  for (int i = 1; i <= kIndexCount; ++i) keys[at(i)] = s.table.at(kRecipeSlot, i);
  unlink_links(s, s.links[kRecipeSlot], keys);
}

void relink_recipe(StoreState& s, int n, const std::array<std::string, 6>& old_keys) {
  // Where its keys still sort between its neighbours, the recipe keeps its
  // place in an index: no chain is followed there, and the bytes come out
  // as relinking would leave them.
  const IndexLinks old = s.links[kRecipeSlot];
  RecipeLines old_lines;
  for (int i = 1; i <= kIndexCount; ++i) old_lines[at(i)] = old_keys[at(i)];
  KeptIndexes keep{};
  for (int i = 1; i <= kIndexCount; ++i)
    keep[at(i)] = s.header.index_on[at(i)] && stays_in_place(s, n, i, old, old_lines, s.table.lines(kRecipeSlot));
  unlink_links(s, old, old_keys, keep);
  // Written in use but linked nowhere: a save cut short by a disk error
  // leaves a recipe that a reindex links again, where a deleted status
  // would have lost it.
  IndexLinks unlinked;
  unlinked.status = '1';
  s.table.at(kRecipeSlot, kLinkLine) = pack_link_block(unlinked);
  rewrite_recipe(s, n);
  link_keeping(s, n, old, keep);
}

}  // namespace larder
