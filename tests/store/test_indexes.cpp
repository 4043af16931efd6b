// Buckets, chain order, linking, unlinking and walking the indexes.
#include <gtest/gtest.h>

#include <vector>

#include "store/index_cursor.h"
#include "store/indexes.h"
#include "store/recipes.h"
#include "store_fixture.h"

namespace larder {
namespace {

using test::StoreFixture;

TEST(Buckets, KeysSelectTheirBucketAndSpan) {
  struct Case {
    int index;
    const char* key;
    int bucket;
    int span;
  };
  const Case cases[] = {
      {1, "APPLE PIE", 3, 0}, {1, "AB", 1, 0},      {1, "AZ", 5, 0},          {1, "BA", 6, 0},        {1, "ZZ", 130, 0},
      {1, "A", 1, 4},         {1, "A PIE", 1, 4},   {5, "APPLE PIE", 523, 0}, {1, "AF", 1, 0},        {1, "AG", 2, 0},
      {1, "AL", 2, 0},        {1, "AM", 3, 0},      {1, "AS", 4, 0},          {1, "AX", 4, 0},        {1, "AY", 5, 0},
      {2, "CHICKEN", 142, 0}, {3, "BAKED", 266, 0}, {4, "FRENCH", 418, 0},    {1, "apple pie", 3, 0}, {5, "Z", 646, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const BucketSpan b = key_bucket(c.index, c.key);
    EXPECT_EQ(b.bucket, c.bucket);
    EXPECT_EQ(b.span, c.span);
  }
  // Keys the form never lets through still land inside the index.
  for (const char* odd : {"", "1A", "A1", "\\"}) {
    const int b = key_bucket(2, odd).bucket;
    EXPECT_GE(b, 131);
    EXPECT_LE(b, 260);
    EXPECT_FALSE(follows_letter_rule(odd) && std::string(odd) != "A1") << odd;
  }
  EXPECT_FALSE(follows_letter_rule("A1"));
  EXPECT_TRUE(follows_letter_rule("A"));
  EXPECT_TRUE(follows_letter_rule("A B"));
}

TEST(Buckets, RangesAndOrderNames) {
  const int firsts[] = {0, 1, 131, 261, 391, 521};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(index_first(i), firsts[i]);
    EXPECT_EQ(index_last(i), firsts[i] + 129);
    EXPECT_EQ(index_of_bucket(firsts[i]), i);
    EXPECT_EQ(index_of_bucket(firsts[i] + 129), i);
  }
  EXPECT_EQ(order_name(0), "Record");
  EXPECT_EQ(order_name(1), "Recipe Name");
  EXPECT_EQ(order_name(5), "Source");
  EXPECT_EQ(order_name(7), "Marked Records");
}

TEST(Buckets, ChainOrderComparesStoredKeysAtFullWidth) {
  RecipeLines pie, apples, blank;
  pie[1] = "APPLE PIE";
  apples[1] = "APPLES";
  EXPECT_LT(chain_order_key(1, pie), chain_order_key(1, apples));  // blank before a letter
  pie[1] = "AB";
  pie[2] = "Z";
  apples[1] = "AB";
  apples[2] = "A";
  EXPECT_LT(chain_order_key(1, apples), chain_order_key(1, pie));  // second key decides
  EXPECT_LT(chain_order_key(2, apples), chain_order_key(2, pie));  // KEY INGREDIENT first
  // High code-page bytes sort after letters.
  blank[1] = "AB\x80";
  EXPECT_LT(chain_order_key(1, apples), chain_order_key(1, blank));
}

// The small fixture's pointer file: every bucket head and both counters,
// worked out from the keys of small.txt.
TEST(SmallFixture, PointerFileHoldsTheHeadsOfEveryChain) {
  StoreFixture f("small");
  std::map<int, int> heads = {{1, 5},   {3, 2},   {6, 3},   {12, 8},  {129, 6}, {133, 2}, {136, 3},
                              {142, 8}, {206, 5}, {259, 6}, {266, 2}, {268, 3}, {338, 1}, {352, 8},
                              {393, 2}, {418, 5}, {433, 3}, {533, 4}, {546, 6}, {553, 2}};
  const std::string bytes = f.bytes(".RPO");
  ASSERT_EQ(bytes.size(), 1304u);
  for (int b = 1; b <= 650; ++b) EXPECT_EQ(f.number(".RPO", b), heads.count(b) ? heads[b] : 0) << "bucket " << b;
  EXPECT_EQ(f.number(".RPO", 651), 8);
  EXPECT_EQ(f.number(".RPO", 652), 8);
  // Record 1 ends the NAME, KEY INGREDIENT, CUISINE and SOURCE chains it
  // is in, and is alone in KEY WORD bucket 338 (POACHED).
  EXPECT_EQ(f.record(1).substr(0, 41),
            "1"
            "0000"
            "0004"
            "0000"
            "0004"
            "0000"
            "0000"
            "0000"
            "0007"
            "0000"
            "0007");
  // Record 6 (ZUCCHINI): alone in NAME and KEY INGREDIENT; KEY WORD 5 < 6;
  // CUISINE 4 < 6 < 8; SOURCE head 6 < 3.
  EXPECT_EQ(f.record(6).substr(0, 41),
            "1"
            "0000"
            "0000"
            "0000"
            "0000"
            "0000"
            "0005"
            "0008"
            "0004"
            "0003"
            "0000");
}

std::vector<int> walk(StoreFixture& f, int i, std::string_view criterion = "") {
  std::vector<int> seen;
  IndexCursor cursor;
  for (int r = cursor.start(f.state, i, criterion); r != 0 && seen.size() < 100;
       r = cursor.next(f.state, f.state.links[1])) {
    seen.push_back(r);
    read_recipe(f.state, 1, r);
  }
  return seen;
}

TEST(IndexWalk, VisitsBucketsInOrderAndStopsAfterTheRange) {
  StoreFixture f("small");
  f.open();
  EXPECT_EQ(walk(f, 1), (std::vector<int>{5, 2, 4, 1, 3, 7, 8, 6}));
  EXPECT_EQ(walk(f, 4), (std::vector<int>{2, 4, 6, 8, 5, 7, 1, 3}));
  // KEY WORD criterion B: buckets 266-270
  EXPECT_EQ(walk(f, 3, "B"), (std::vector<int>{2, 4, 5, 6, 3, 7}));
  EXPECT_EQ(walk(f, 1, "AP"), (std::vector<int>{2, 4, 1}));  // one bucket
  EXPECT_EQ(IndexCursor().start(f.state, 1, "Q"), 0);

  const BucketHead found = find_nonempty_bucket(f.state, 7, 130);
  EXPECT_EQ(found.bucket, 12);
  EXPECT_EQ(found.head, 8);
  EXPECT_EQ(find_nonempty_bucket(f.state, 13, 128).head, 0);
}

TEST(IndexWalk, BrokenChainsEndInsteadOfLooping) {
  StoreFixture f("small");
  f.open();
  read_links(f.state, 1, 7);
  IndexLinks links = f.state.links[1];
  links.next[1] = 3;  // 3 -> 7 -> 3 -> ...
  write_links(f.state, 7, links);
  const std::vector<int> looped = walk(f, 1);
  EXPECT_LE(looped.size(), 9u);
  EXPECT_EQ(std::vector<int>(looped.begin(), looped.begin() + 6), (std::vector<int>{5, 2, 4, 1, 3, 7}));

  links.next[1] = 9000;  // outside the file: the chain ends
  write_links(f.state, 7, links);
  f.state.heads.head[1] = -3;  // a head that names no record: an empty bucket
  EXPECT_EQ(walk(f, 1), (std::vector<int>{2, 4, 1, 3, 7, 8, 6}));
}

// Recipes whose five key fields all hold the same text, on an empty file.
class Linking : public ::testing::Test {
 protected:
  Linking() : f("empty") { f.open(); }

  void add(int n, const std::string& key) {
    for (int line = 1; line <= 31; ++line) f.state.table.at(1, line).clear();
    for (int i = 1; i <= 5; ++i) f.state.table.at(1, i) = key;
    f.state.heads.highest_record = std::max(f.state.heads.highest_record, n);
    store_recipe(f.state, n);
    read_recipe(f.state, 1, n);
    link_recipe(f.state, n);
  }

  void remove(int n) {
    read_recipe(f.state, 1, n);
    unlink_recipe(f.state);
  }

  std::string links(int n) { return f.record(n).substr(0, 41); }

  StoreFixture f;
};

TEST_F(Linking, EmptyBucketThenNewHeadThenEqualAfterThenMiddle) {
  add(1, "BEEF STEW");  // bucket B/A-F of every index
  EXPECT_EQ(f.state.heads.head[6], 1);
  EXPECT_EQ(f.state.heads.head[526], 1);
  EXPECT_EQ(links(1), "1" + std::string(40, '0'));

  add(2, "BAKED HAM");  // sorts before the head
  EXPECT_EQ(f.state.heads.head[6], 2);
  EXPECT_EQ(f.number(".RPO", 6), 2);
  EXPECT_EQ(links(2),
            "1"
            "0001"
            "0000"
            "0001"
            "0000"
            "0001"
            "0000"
            "0001"
            "0000"
            "0001"
            "0000");
  EXPECT_EQ(links(1),
            "1"
            "0000"
            "0002"
            "0000"
            "0002"
            "0000"
            "0002"
            "0000"
            "0002"
            "0000"
            "0002");

  add(3, "BEEF STEW");  // equal in every key: after record 1
  EXPECT_EQ(links(1),
            "1"
            "0003"
            "0002"
            "0003"
            "0002"
            "0003"
            "0002"
            "0003"
            "0002"
            "0003"
            "0002");
  EXPECT_EQ(links(3),
            "1"
            "0000"
            "0001"
            "0000"
            "0001"
            "0000"
            "0001"
            "0000"
            "0001"
            "0000"
            "0001");

  add(4, "BANANA");  // between 2 and 1
  EXPECT_EQ(links(2).substr(1, 8), "00040000");
  EXPECT_EQ(links(4).substr(1, 8), "00010002");
  EXPECT_EQ(links(1).substr(1, 8), "00030004");
  EXPECT_EQ(f.state.links[1].next[1], 1);  // slot 1 holds the links as written
}

TEST_F(Linking, AnIndexThatIsOffIsLeftAlone) {
  f.state.header.index_on[4] = 0;
  add(1, "CURRY");
  add(2, "CUMIN");  // C/S-X: bucket 14 of NAME, 404 of CUISINE
  EXPECT_EQ(f.state.heads.head[14], 2);
  EXPECT_EQ(f.state.heads.head[404], 0);
  EXPECT_EQ(f.number(".RPO", 404), 0);
  EXPECT_EQ(links(2).substr(1, 8), "00010000");
  EXPECT_EQ(links(2).substr(25, 8), "00000000");
  f.state.heads.head[404] = 2;  // whatever an off index holds stays
  remove(2);
  EXPECT_EQ(f.state.heads.head[404], 2);
  EXPECT_EQ(f.state.heads.head[14], 1);
}

TEST_F(Linking, UnlinkingTheOnlyTheHeadAndAMiddleRecipe) {
  add(1, "ONLY");
  remove(1);
  EXPECT_EQ(f.state.heads.head[key_bucket(1, "ONLY").bucket], 0);
  EXPECT_EQ(links(1), "1" + std::string(40, '0'));  // its own block is not changed

  add(2, "BA");
  add(3, "BB");
  add(4, "BC");
  remove(3);  // middle
  EXPECT_EQ(links(2).substr(1, 8), "00040000");
  EXPECT_EQ(links(4).substr(1, 8), "00000002");
  remove(2);  // head
  EXPECT_EQ(f.state.heads.head[6], 4);
  EXPECT_EQ(links(4).substr(1, 8), "00000000");
}

TEST_F(Linking, LinkingIntoALoopingChainEnds) {
  add(1, "BA");
  add(2, "BB");
  read_links(f.state, 1, 2);
  IndexLinks l = f.state.links[1];
  l.next[1] = 1;  // 1 -> 2 -> 1 -> ...
  write_links(f.state, 2, l);
  add(3, "BZ");
  read_links(f.state, 1, 3);
  EXPECT_EQ(f.state.links[1].status, '1');
}

}  // namespace
}  // namespace larder

namespace larder::test {
namespace {

// A key-changing save keeps a recipe in place in the indexes whose order
// did not change; the files must come out as taking it out of every index
// and linking it again would leave them.
TEST(Relinking, GivesTheBytesOfUnlinkingAndLinkingAgain) {
  struct Case {
    int record;
    int line;
    const char* text;
    const char* what;
  };
  const Case cases[] = {
      {2, 1, "APPLE CAKE", "a name; an equal recipe after it in CUISINE"},
      {1, 1, "APPLES POACHED", "a name; heads of their buckets elsewhere"},
      {4, 4, "GREEK", "a cuisine; the other orders unchanged"},
      {3, 1, "BEEF POT", "a name equal to another's before the change"},
      {8, 5, "AUNT MAY", "a source; the last of its chains"},
      {2, 1, "APPLE PIE A LA MODE", "a name that still sorts between its neighbours"},
      {6, 3, "ROASTED", "a key word that moves it in one chain and not in the others"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto save = [&](StoreFixture& f, bool whole) {
      f.open();
      read_recipe(f.state, 1, c.record);
      std::array<std::string, 6> old_keys;
      for (int line = 1; line <= 5; ++line) old_keys[static_cast<std::size_t>(line)] = f.state.table.at(1, line);
      std::string key = c.text;
      key.resize(static_cast<std::size_t>(line_width(c.line)), ' ');
      if (whole) {
        unlink_recipe(f.state);
        f.state.table.at(1, c.line) = key;
        IndexLinks unlinked;
        unlinked.status = '1';
        f.state.table.at(1, 0) = pack_link_block(unlinked);
        rewrite_recipe(f.state, c.record);
        link_recipe(f.state, c.record);
      } else {
        f.state.table.at(1, c.line) = key;
        relink_recipe(f.state, c.record, old_keys);
      }
    };
    StoreFixture kept("small"), whole("small");
    save(kept, false);
    save(whole, true);
    EXPECT_EQ(kept.bytes(".R"), whole.bytes(".R"));
    EXPECT_EQ(kept.bytes(".RPO"), whole.bytes(".RPO"));
    EXPECT_EQ(kept.state.heads.head, whole.state.heads.head);
  }
}

}  // namespace
}  // namespace larder::test
