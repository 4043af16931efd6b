#pragma once
// The journal behind every save of the store (platform/disk.h): the files
// it may name, and finishing the save that a kill, a crash or a failed
// write cut short, before anything of the set is read.
#include <vector>

#include "platform/journal.h"
#include "store/recipe_file.h"

namespace larder {

// The set's record files with their record lengths, for its layout.
std::vector<JournalTarget> journal_targets(const StoreState& s);

// Finishes a journal waiting beside s's set, with the save byte already
// held exclusively by the caller: the header is read (for the layout)
// and the journal's records written. True when there was one.
bool finish_journal_locked(StoreState& s);

// The same for a program opening the set: takes the save byte
// exclusively for the span of it (on the writer's own lock when it holds
// one). Only a journal that is not void costs more than one look.
bool finish_cut_short_save(StoreState& s);

}  // namespace larder
