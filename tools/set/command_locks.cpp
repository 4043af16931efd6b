/*
 * Takes byte locks on a set's .RPO file for reading and writing commands, and finishes what an
 * interrupted command left before the caller touches the set. Both writer paths take the session
 * byte, then the save byte, then settle the journal; one keeps both bytes, the other gives the
 * save byte back. A reader takes only the save byte, shared, and trades it for an exclusive one
 * while there is something to finish.
 */
#include "tools/set/command_locks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <system_error>

#include "platform/posix_file.h"
#include "store/save_journal.h"

namespace larder::tool {

namespace {

std::filesystem::path lock_path(const SetName& set) { return set.file(".RPO"); }

// A query that fails counts as absent, since the error code is dropped rather than thrown.
bool is_there(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool cut_short_left_something(const SetName& set) {
  SetDisk disk(set);
  return disk.journal_waiting(set_on_drive(set)) || !disk.scratch_files(set_on_drive(set)).empty();
}

}  // namespace

void finish_cut_short(Disk& disk, const std::string& set, std::ostream& notes) {
  StoreState store(disk);
  // "B:SOUPS" splits into "B:" and "SOUPS"; with no colon, find gives npos, npos + 1 wraps to 0,
  // and the whole string is the name.
  store.drive_prefix = set.substr(0, set.find(':') + 1);
  store.file_name = set.substr(set.find(':') + 1);
  const std::string& name = store.file_name;
  try {
    switch (finish_journal_of(store)) {
      case JournalFinished::save:
        notes << "larder-file: " << name << ": finished a save that was cut short, from " << name << ".RJN\n";
        break;
      case JournalFinished::replacement:
        notes << "larder-file: " << name
              << ": finished putting in place the new files of a command that was cut short, from " << name << ".RJN\n";
        break;
      case JournalFinished::nothing: break;
    }
  } catch (const DeviceError& e) {
    // Throwing here keeps settle_for_writing from going on to remove a journal whose change is not
    // yet in the files.
    throw ToolError(name + ".RJN holds a change that was cut short and cannot be finished: " + e.what());
  }
}

void settle_for_writing(Disk& disk, const std::string& set, std::ostream& notes) {
  finish_cut_short(disk, set, notes);
  try {
    disk.remove_journal(set);
  } catch (const DeviceError& e) {
    throw ToolError(e.what());
  }
}

WriterLock::~WriterLock() {
  if (made_.empty()) return;
  // Still the empty file made here, not new files renamed over it.
  struct stat now {};
  // This runs before lock_ is destroyed, so the name goes while the lock is still held.
  if (lock_.held() && !lock_.replaced() && ::stat(made_.c_str(), &now) == 0 && now.st_size == 0)
    ::unlink(made_.c_str());
}

WriterLock lock_set_for_writing(const SetName& set, LockWait wait, bool making) {
  WriterLock held;
  const std::filesystem::path path = lock_path(set);
  try {
    if (making && !is_there(path)) {
      // With O_EXCL the open fails if another process made the file first; made_ then stays empty
      // and the destructor leaves that file alone.
      posix::Fd made(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
      if (made) held.made_ = path;
    }
    if (is_there(path)) {
      if (!held.lock_.acquire(path, LockByte::session, true, wait)) {
        held.made_.clear();
        throw ToolError(set.name + " is in use by another program");
      }
      // Readers that are in the middle of a read finish first.
      held.lock_.lock_byte(LockByte::save, true, LockWait::yes);
    }
    SetDisk disk(set);
    settle_for_writing(disk, set_on_drive(set), std::cerr);
  } catch (const DeviceError& e) {
    throw ToolError(e.what());
  }
  return held;
}

WriterLock lock_set_for_changes(const SetName& set, LockWait wait) {
  WriterLock held;
  try {
    if (!held.lock_.acquire(lock_path(set), LockByte::session, true, wait))
      throw ToolError(set.name + " is in use by another program");
    // Ends with the try block, after disk, so readers get in again while the session byte stays
    // with the returned lock.
    const SaveByte saving(held);
    SetDisk disk(set);
    settle_for_writing(disk, set_on_drive(set), std::cerr);
  } catch (const DeviceError& e) {
    throw ToolError(e.what());
  }
  return held;
}

SaveByte::SaveByte(WriterLock& lock) : lock_(lock.lock_) { lock_.lock_byte(LockByte::save, true, LockWait::yes); }

SaveByte::~SaveByte() { lock_.unlock_byte(LockByte::save); }

FileLock lock_set_for_reading(const SetName& set, std::ostream& warnings) {
  FileLock lock;
  const std::filesystem::path path = lock_path(set);
  if (!is_there(path)) return lock;
  if (byte_is_locked(path, LockByte::session))
    warnings << "larder-file: " << set.name << " is open for writing elsewhere\n";
  try {
    lock.acquire(path, LockByte::save, false, LockWait::yes);
    // What a change cut short left is dealt with before the set is read; a
    // writer can start and be cut short again while we change locks, hence
    // the loop.
    for (int tries = 0; tries < 3 && cut_short_left_something(set); ++tries) {
      // The shared lock goes first, as two readers each keeping theirs while waiting for the
      // exclusive one would block each other.
      lock.release();
      FileLock saving;
      saving.acquire(path, LockByte::save, true, LockWait::yes);
      SetDisk disk(set);
      finish_cut_short(disk, set_on_drive(set), warnings);
      saving.release();
      lock.acquire(path, LockByte::save, false, LockWait::yes);
    }
  } catch (const DeviceError&) {
    // A pointer file we cannot open is for the reader to report.
  }
  return lock;
}

}  // namespace larder::tool
