// The planning commands read recipes without the store's open files, and
// pick them by --where with a scan in record order: the scan must find
// exactly what the programs' search finds by walking its index.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/disk.h"
#include "store/index_cursor.h"
#include "store/indexes.h"
#include "store/recipes.h"
#include "support/test_support.h"
#include "tools/plan/recipe_choice.h"
#include "tools/plan/recipe_reader.h"

namespace larder::tool {
namespace {

// What the search walk finds: the chosen index from the criterion's
// buckets to its cut-off, each recipe in use that record_matches passes.
std::vector<int> walked(StoreState& s, Criteria c) {
  // The criteria come in by value, so choosing the index here leaves the caller's copy as it was.
  c.index = search_index(c, s.header.index_on);
  std::vector<int> found;
  IndexCursor cursor;
  // The step to the next record uses the links in the recipe slot, so the body must have read
  // record n into that slot before the loop goes on.
  for (int n = cursor.start(s, c); n != 0; n = cursor.next(s, s.links[kRecipeSlot])) {
    read_recipe(s, kRecipeSlot, n);
    // This comes before the matching, so that a stored empty marker is not compared as if it were
    // text.
    clear_empty_markers(s);
    // Passing the cut-off ends the whole walk, while a record that is not in use or does not match
    // is only skipped.
    if (past_criterion(s.table.at(kRecipeSlot, c.index), c.cut_off())) break;
    if (s.links[kRecipeSlot].status == '1' && record_matches(s.table.lines(kRecipeSlot), c)) found.push_back(n);
  }
  // The walk finds records in index order and the reader in record order; sorting lets the two
  // lists be compared.
  std::sort(found.begin(), found.end());
  return found;
}

TEST(RecipeReader, WhereFindsWhatTheSearchWalkFinds) {
  const std::vector<std::vector<std::string>> wheres = {
      {},
      {"name=B"},
      {"name=BR"},
      {"name=D"},
      {"key-ingredient=R"},
      {"key-word=B"},
      {"key-word=BAKED"},
      {"cuisine=I"},
      {"source=G"},
      {"food-group=V"},
      {"meals=4"},
      {"meals=BREAKFAST,LUNCH"},
      {"courses=7"},
      {"temperatures=1"},
      {"effort=1"},
      {"effort=2", "name=D"},
      {"time=1:00"},
      {"time=:30"},
      {"occasion=E"},
      {"comments=A"},
      {"comments=A", "comments=E"},
      {"key-ingredient=A", "cuisine=F"},
  };
  const std::vector<std::vector<std::string>> ingredient_wheres = {
      {"ingredient=SALT"}, {"ingredient=FLOUR", "name=C"}, {"ingredient=BUTTER", "ingredient=EGG"}};
  // Counts matches over all fixtures and criteria, because two searches that both found nothing
  // would agree as well.
  int found_any = 0;
  for (const char* fixture : {"browse", "small", "deleted", "index45", "lists120", "shop"}) {
    SCOPED_TRACE(fixture);
    test::TempDir tmp;
    test::copy_fixture(fixture, tmp.path());
    std::string name = fixture;
    // The fixture names are lower case and the set names upper case. The cast to unsigned char is
    // needed because toupper is undefined for negative values.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    DriveMap drives;
    drives.set_drive('B', tmp.path());
    Disk disk(drives);
    StoreState store(disk);
    // The store is set up by hand: its header is read first, then the recipe files are opened and
    // the bucket heads loaded, before any walk starts. One store then serves every criterion, each
    // walk starting with a new cursor.
    store.file_name = name;
    read_header(store);
    open_recipe_files(store);
    load_bucket_heads(store);
    std::ostringstream warnings;
    RecipeReader reader(SetName{tmp.path(), name}, warnings);
    std::vector<std::vector<std::string>> all = wheres;
    // Ingredient criteria are added only for sets with the full layout; for others where_criteria
    // would throw UsageError instead of giving something to search for.
    if (reader.full_layout()) all.insert(all.end(), ingredient_wheres.begin(), ingredient_wheres.end());
    for (const std::vector<std::string>& where : all) {
      SCOPED_TRACE(where.empty() ? std::string("no criteria") : where.front());
      const Criteria c = where_criteria(where, reader.full_layout());
      const std::vector<int> ours = reader.matching(c);
      EXPECT_EQ(ours, walked(store, c));
      found_any += static_cast<int>(ours.size());
    }
    EXPECT_EQ(warnings.str(), "");
  }
  // The sum is taken over the six fixtures, so a single fixture may match little.
  EXPECT_GT(found_any, 300);
}

TEST(RecipeReader, ReadsRecipesInUseAsTheStoreReadsThem) {
  std::ostringstream warnings;
  RecipeReader reader(SetName{test::fixture_dir("shop"), "SHOP"}, warnings);
  // The highest record number counts deleted records too: record 3 is deleted, yet the highest is
  // 4.
  EXPECT_EQ(reader.highest_record(), 4);
  EXPECT_TRUE(reader.full_layout());
  const std::optional<RecipeLines> soup = reader.recipe(1);
  ASSERT_TRUE(soup);
  // Text lines keep the blanks that pad them to their field width, so the expected values are
  // padded as well.
  EXPECT_EQ((*soup)[1], test::pad("TOMATO SOUP", 31));
  EXPECT_EQ((*soup)[kFirstIngredientLine], test::pad("2 TBSP BUTTER", kIngredientWidth));
  EXPECT_EQ((*soup)[kFirstIngredientLine + 5], "");  // stored as the empty marker
  EXPECT_EQ((*soup)[kFirstInstructionLine], test::pad("Soften the onion in the butter, 5 minutes.", kInstructionWidth));
  EXPECT_EQ((*soup)[kFirstInstructionLine + 2], "");
  EXPECT_FALSE(reader.recipe(3));  // deleted
  // Record numbers run from 1 to the highest, here 4; 0 and 5 lie just outside and give an empty
  // optional, as a deleted record does.
  EXPECT_FALSE(reader.recipe(0));
  EXPECT_FALSE(reader.recipe(5));
}

}  // namespace
}  // namespace larder::tool
