#pragma once
// One writer per recipe file: the lock a program holds while it has the
// file open, and the short lock around each save. Both sit on the pointer
// file, which the programs write in place and never replace, so the file
// they lock stays the one at the path for as long as they hold it.
#include <filesystem>

#include "store/recipe_file.h"

namespace larder {

// The file the locks are on, for s.file_name on s.drive_prefix.
std::filesystem::path lock_file_path(const StoreState& s);

// Takes the writer's lock (dropping one held on another file). False when
// another program holds it: s then holds nothing. Throws DeviceError when
// the pointer file cannot be opened for writing.
bool lock_recipe_file(StoreState& s);
// The file is used without the lock: every write is refused.
void use_read_only(StoreState& s);
void unlock_recipe_file(StoreState& s);

// The save byte, exclusive for the span of one save, so that a reader never
// reads half of it. Nothing for a read-only opener.
class SaveLock {
 public:
  explicit SaveLock(StoreState& s);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  StoreState& s_;
  bool held_ = false;
};

// The record files as opened now, to be told later from files renamed over
// them (by hand, or by a program on a file system that ignores the lock).
void remember_opened_files(StoreState& s);
bool files_replaced(const StoreState& s);
// The header, the files and the heads read again, and remembered as the
// ones open. A writer whose locked file was replaced takes the lock on the
// new one, or becomes read-only when another program got there first.
// Nothing read before stays: links, counts and heads come from the disk.
void read_set_again(StoreState& s);

// For a read-only opener: the header, the files and the bucket heads read
// again, as the writer last saved them. Nothing for the writer, whose
// cached copies are the ones on disk.
void reread_if_read_only(StoreState& s);

}  // namespace larder
