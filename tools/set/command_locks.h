#pragma once
// The tool's side of the one-writer rule: a writing command holds the set
// as a program holds an open recipe file, and a reading command never
// reads a set halfway through somebody's save. The locks are the store's
// own bytes on the pointer file (platform/file_lock.h); store/set_lock.h
// is how an open program holds them. Either kind of command first finishes
// a save or a replacement of the files that was cut short (a note on
// stderr) and removes the scratch files such a one left.
#include <filesystem>
#include <ostream>

#include "platform/file_lock.h"
#include "tools/set/file_set.h"

namespace larder::tool {

// What a command that rewrites the set holds until it is done: the
// writer's lock and the save lock on its pointer file, both exclusive, and
// the same on the pointer file a replacement put in its place.
class WriterLock {
 public:
  WriterLock() = default;
  WriterLock(WriterLock&&) noexcept = default;
  WriterLock& operator=(WriterLock&&) noexcept = default;
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;
  // A pointer file made to hold the lock of a set still to be made goes
  // again when nothing was put in its place.
  ~WriterLock();
  // Where save_file_set and pack_text hand the lock of the new files.
  FileLock* new_files() { return &new_files_; }

 private:
  friend WriterLock lock_set_for_writing(const SetName& set, LockWait wait, bool making);
  friend WriterLock lock_set_for_changes(const SetName& set, LockWait wait);
  friend class SaveByte;
  FileLock lock_;
  FileLock new_files_;
  std::filesystem::path made_;
};

// For a command that rewrites the set, or makes it (making): the set's
// locks; a set still to be made is held by an empty pointer file made for
// the lock (and no lock is taken for a set that is neither there nor made).
// Then the journal is removed, its folder synced: files renamed over the
// set must never have an older journal finished over them, and a new set
// must not inherit one left beside its name. Throws ToolError "NAME is in
// use by another program" when another holds it and `wait` is no; with
// yes, waits until it is let go.
WriterLock lock_set_for_writing(const SetName& set, LockWait wait, bool making = false);

// For a command that changes recipes through the store while its user
// edits them (add, edit): the writer's lock alone, held across the
// editing, so that readers are not kept waiting; a save or a replacement
// cut short is finished and the journal removed first, as for
// lock_set_for_writing. Throws as that does.
WriterLock lock_set_for_changes(const SetName& set, LockWait wait);
// The save byte of such a lock, exclusively, for the span of the writes.
class SaveByte {
 public:
  explicit SaveByte(WriterLock& lock);
  ~SaveByte();
  SaveByte(const SaveByte&) = delete;
  SaveByte& operator=(const SaveByte&) = delete;

 private:
  FileLock& lock_;
};

// For a command that only reads the set: a note on `warnings` when a
// program has it open for writing, then the save lock shared (waiting out a
// save in progress) until the returned lock is destroyed.
FileLock lock_set_for_reading(const SetName& set, std::ostream& warnings);

// With the save byte held exclusively (or on a disk nobody shares): a
// journal beside the set finished, said so on notes, and the scratch
// files a command cut short left removed.
void finish_cut_short(Disk& disk, const std::string& set, std::ostream& notes);
// The same, then the journal removed and its folder synced, before a
// command writes the set anew (what lock_set_for_writing does once it
// holds the locks).
void settle_for_writing(Disk& disk, const std::string& set, std::ostream& notes);

}  // namespace larder::tool
