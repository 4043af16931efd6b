#include "tools/set/command_locks.h"

#include <iostream>
#include <system_error>

#include "store/save_journal.h"

namespace larder::tool {

namespace {

std::filesystem::path lock_path(const SetName& set) { return set.file(".RPO"); }

bool is_there(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// The set as the store sees it, on a disk of its own.
struct StoreOf {
  explicit StoreOf(const SetName& set) : disk(drives(set)), state(disk) { state.file_name = set.name; }
  static DriveMap drives(const SetName& set) {
    DriveMap d;
    d.set_drive('B', set.dir);
    return d;
  }
  Disk disk;
  StoreState state;
};

// With the save byte held exclusively: the save a journal beside the set
// holds is made, and said so on `notes`.
void finish_journal(const SetName& set, std::ostream& notes) {
  StoreOf store(set);
  try {
    if (finish_journal_locked(store.state))
      notes << "larder-file: " << set.name << ": finished a save that was cut short, from " << set.name << ".RJN\n";
  } catch (const DeviceError& e) {
    throw ToolError(set.name + ".RJN holds a save that was cut short and cannot be finished: " + e.what());
  }
}

}  // namespace

FileLock lock_set_for_writing(const SetName& set, LockWait wait) {
  FileLock lock;
  const std::filesystem::path path = lock_path(set);
  try {
    if (is_there(path)) {
      if (!lock.acquire(path, LockByte::session, true, wait))
        throw ToolError(set.name + " is in use by another program");
      // Readers that are in the middle of a read finish first.
      lock.lock_byte(LockByte::save, true, LockWait::yes);
      finish_journal(set, std::cerr);
    }
    // Files renamed over the set must never have an older journal finished
    // over them, and a new set must not inherit one left beside its name.
    StoreOf(set).disk.remove_journal("B:" + set.name);
  } catch (const DeviceError& e) {
    throw ToolError(e.what());
  }
  return lock;
}

FileLock lock_set_for_changes(const SetName& set, LockWait wait) {
  FileLock lock;
  try {
    if (!lock.acquire(lock_path(set), LockByte::session, true, wait))
      throw ToolError(set.name + " is in use by another program");
    const SaveByte saving(lock);
    finish_journal(set, std::cerr);
  } catch (const DeviceError& e) {
    throw ToolError(e.what());
  }
  return lock;
}

SaveByte::SaveByte(FileLock& lock) : lock_(lock) { lock_.lock_byte(LockByte::save, true, LockWait::yes); }

SaveByte::~SaveByte() { lock_.unlock_byte(LockByte::save); }

FileLock lock_set_for_reading(const SetName& set, std::ostream& warnings) {
  FileLock lock;
  const std::filesystem::path path = lock_path(set);
  if (!is_there(path)) return lock;
  if (byte_is_locked(path, LockByte::session))
    warnings << "larder-file: " << set.name << " is open for writing elsewhere\n";
  try {
    lock.acquire(path, LockByte::save, false, LockWait::yes);
    // A save cut short is made before the set is read; a writer can start
    // and be cut short again while we change locks, hence the loop.
    for (int tries = 0; tries < 3 && StoreOf(set).disk.journal_waiting("B:" + set.name); ++tries) {
      lock.release();
      FileLock saving;
      saving.acquire(path, LockByte::save, true, LockWait::yes);
      finish_journal(set, warnings);
      saving.release();
      lock.acquire(path, LockByte::save, false, LockWait::yes);
    }
  } catch (const DeviceError&) {
    // A pointer file we cannot open is for the reader to report.
  }
  return lock;
}

}  // namespace larder::tool
