#pragma once
// Adding recipes to an existing recipe file set through the store's own
// operations. The one place of the import that calls into the store.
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

}  // namespace larder::tool
