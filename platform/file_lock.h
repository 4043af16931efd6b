#pragma once
// Advisory locks on one file of a recipe file set, shared by the programs
// and the tool. They are open-file-description locks: two opens conflict
// even inside one process, and the lock goes with the descriptor, so the
// program's own reopening of its files never drops it.
//
// Two byte ranges serve two purposes: the session byte is held exclusively
// by the one writer for as long as it has the set open; the save byte is
// taken exclusively for the span of one save or rewrite, and shared by a
// reader for the span of one read, so a reader never sees half a save.
#include <sys/types.h>

#include <filesystem>
#include <vector>

#include "platform/posix_file.h"

namespace larder {

enum class LockByte { session = 0, save = 1 };
enum class LockWait { no, yes };

class FileLock {
 public:
  FileLock() = default;
  FileLock(FileLock&&) noexcept = default;
  FileLock& operator=(FileLock&&) noexcept = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Locks the byte of the file at `path` (which must exist). A file renamed
  // over the path while we waited is not the set any more: the lock is
  // taken again on the file now there. False when another holder has the
  // byte and `wait` is no. Throws DeviceError when the file cannot be
  // opened for writing (an exclusive lock needs it) or reading.
  bool acquire(const std::filesystem::path& path, LockByte byte, bool exclusive, LockWait wait);
  // Drops every lock and the descriptor.
  void release();
  bool held() const { return static_cast<bool>(fd_); }
  const std::filesystem::path& path() const { return path_; }

  // A second byte on the file already locked (the save byte beside the
  // session byte). Only while held().
  bool lock_byte(LockByte byte, bool exclusive, LockWait wait);
  void unlock_byte(LockByte byte);

  // True when the path no longer names the file this lock is on: it was
  // replaced or removed behind our back.
  bool replaced() const;

 private:
  posix::Fd fd_;
  std::filesystem::path path_;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
};

// Which files some paths named when they were taken, so that a file
// renamed over one of them later is told from the one we have open.
class FileIdentities {
 public:
  // A path that names nothing is remembered as nothing.
  void take(const std::vector<std::filesystem::path>& paths);
  void clear() { files_.clear(); }
  // Some path names another file now. One that names nothing is a disk
  // gone, not a file replaced.
  bool changed() const;

 private:
  struct Identity {
    std::filesystem::path path;
    bool there = false;
    dev_t dev = 0;
    ino_t ino = 0;
  };
  static Identity identity_of(const std::filesystem::path& path);
  std::vector<Identity> files_;
};

// Whether some descriptor other than the caller's holds the byte in a way
// that conflicts with an exclusive lock. False when the file is missing.
bool byte_is_locked(const std::filesystem::path& path, LockByte byte);

}  // namespace larder
