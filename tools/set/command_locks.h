#pragma once
// The tool's side of the one-writer rule: a writing command holds the set
// as a program holds an open recipe file, and a reading command never
// reads a set halfway through somebody's save. The locks are the store's
// own bytes on the pointer file (platform/file_lock.h); store/set_lock.h
// is how an open program holds them.
#include <ostream>

#include "platform/file_lock.h"
#include "tools/set/file_set.h"

namespace larder::tool {

// For a command that rewrites the set: the writer's lock and the save lock,
// both exclusive, until the returned lock is destroyed (after the renames).
// A save a program left cut short is finished first (a note on stderr),
// and the journal removed. A set without a pointer file yet has nothing
// to lock. Throws ToolError
// "NAME is in use by another program" when another holds it and `wait` is
// no; with yes, waits until it is let go.
FileLock lock_set_for_writing(const SetName& set, LockWait wait);

// For a command that changes recipes through the store while its user
// edits them (add, edit): the writer's lock alone, held across the
// editing, so that readers are not kept waiting; a save cut short is
// finished first. Throws as lock_set_for_writing does.
FileLock lock_set_for_changes(const SetName& set, LockWait wait);
// The save byte of such a lock, exclusively, for the span of the writes.
class SaveByte {
 public:
  explicit SaveByte(FileLock& lock);
  ~SaveByte();
  SaveByte(const SaveByte&) = delete;
  SaveByte& operator=(const SaveByte&) = delete;

 private:
  FileLock& lock_;
};

// For a command that only reads the set: a note on `warnings` when a
// program has it open for writing, then the save lock shared (waiting out a
// save in progress) until the returned lock is destroyed. A save left cut
// short is finished first, with a note on `warnings`.
FileLock lock_set_for_reading(const SetName& set, std::ostream& warnings);

}  // namespace larder::tool
