#pragma once
// The journal beside every set (platform/disk.h): the files a save may
// name, and finishing the save or the replacement of the whole set that a
// kill, a crash or a failed write cut short, before anything of the set
// is read.
#include <vector>

#include "platform/journal.h"
#include "store/recipe_file.h"

namespace larder {

// The set's record files with their record lengths, for its layout.
std::vector<JournalTarget> journal_targets(const StoreState& s);

// Finishes a journal waiting beside s's set, with the save byte already
// held exclusively by the caller: a save's records written (the header
// read first, for the layout), or a replacement's renames made and the
// header read again. Then the scratch files a replacement or a header
// rewrite cut short left beside the set are removed.
JournalFinished finish_journal_of(StoreState& s);
inline bool finish_journal_locked(StoreState& s) { return finish_journal_of(s) != JournalFinished::nothing; }

// The same for a program opening the set: takes the save byte
// exclusively for the span of it (on the writer's own lock when it holds
// one). Only a journal that is not void, or scratch files beside the set,
// cost more than one look each. A writer whose locked pointer file was
// renamed away by finishing a replacement takes the lock on the new one,
// or becomes read-only when another program got there first.
JournalFinished finish_cut_short_change(StoreState& s);
inline bool finish_cut_short_save(StoreState& s) { return finish_cut_short_change(s) != JournalFinished::nothing; }

}  // namespace larder
