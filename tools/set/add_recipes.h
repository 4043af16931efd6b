#pragma once
// Adding recipes to an existing recipe file set, and saving one anew,
// through the store's own operations: the one place of the tool's imports
// and edits that calls into the store.
#include <vector>

#include "format/record_bytes.h"
#include "tools/set/file_set.h"

namespace larder::tool {

// The record number the next added recipe gets: one past every record the
// record file holds, so that no number in use or released is taken again.
int next_record_number(const SetName& set);

// Stores each recipe as a new record after the last, links it into every
// index that is on and raises the counts, one recipe at a time so that a
// failure leaves every recipe added so far complete. Returns their numbers.
std::vector<int> add_recipes(const SetName& set, const std::vector<RecipeLines>& recipes);
// The same on a disk, the set ("B:NAME") held by the caller.
std::vector<int> add_recipes(Disk& disk, const std::string& set, const std::vector<RecipeLines>& recipes);

// Recipe n (in use) saved with these lines (1-50) as a program saves an
// edit: rewritten in place when its keys are the same, else taken out of
// its chains and linked by its new keys. For a caller that holds the
// set's locks. True when the keys changed.
bool save_recipe(Disk& disk, const std::string& set, int n, const RecipeLines& lines);

}  // namespace larder::tool
