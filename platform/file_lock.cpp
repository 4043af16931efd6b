/*
 * Takes byte locks on a file and tells whether a path still names the file it named before.
 * FileLock opens its own descriptor, locks through it and keeps the device and inode numbers,
 * which replaced() later compares with the path. FileIdentities makes the same comparison for a
 * list of paths without locking. lock_byte() and unlock_byte() work on the descriptor that
 * acquire() stored, so acquire() has to succeed first.
 */
#include "platform/file_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors.h"

namespace larder {

namespace {

struct flock byte_range(LockByte byte, short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  // The enum value is the file offset, so session locks byte 0 and save locks byte 1, and neither
  // conflicts with the other.
  range.l_start = static_cast<off_t>(byte);
  range.l_len = 1;
  range.l_pid = 0;  // must be 0 for open-file-description locks
  return range;
}

// 0, or the errno of the failure (EAGAIN: another holder).
int set_lock(int fd, LockByte byte, short type, LockWait wait) {
  struct flock range = byte_range(byte, type);
  const int command = wait == LockWait::yes ? F_OFD_SETLKW : F_OFD_SETLK;
  for (;;) {
    if (::fcntl(fd, command, &range) == 0) return 0;
    // A signal can interrupt a waiting lock, which is not a failure, so the wait starts again.
    if (errno == EINTR && wait == LockWait::yes) continue;
    // Both codes mean that another holder has the byte; folding them lets callers test for EAGAIN
    // alone.
    return errno == EACCES ? EAGAIN : errno;
  }
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A path renamed over again and again cannot keep us here for ever.
constexpr int kReplacedRetries = 100;

}  // namespace

bool FileLock::acquire(const std::filesystem::path& path, LockByte byte, bool exclusive, LockWait wait) {
  // Any earlier lock is gone from here on, even when this call returns false or throws.
  release();
  for (int attempt = 0; attempt < kReplacedRetries; ++attempt) {
    // Opened anew on each attempt, since a descriptor stays with the old file after a rename. If
    // the path has vanished meanwhile, this open fails and ends the loop with an error.
    posix::Fd fd(::open(path.c_str(), (exclusive ? O_RDWR : O_RDONLY) | O_CLOEXEC));
    if (!fd) posix::fail(posix::open_error(errno), "cannot open " + path.string(), errno);
    const int err = set_lock(fd.get(), byte, exclusive ? F_WRLCK : F_RDLCK, wait);
    if (err == EAGAIN) return false;
    if (err != 0) posix::fail(error::device_io, "cannot lock " + path.string(), err);
    struct stat locked {};
    struct stat now {};
    if (::fstat(fd.get(), &locked) != 0) posix::fail(error::device_io, "cannot lock " + path.string(), errno);
    // Whoever held it may have renamed a new file over the path before
    // letting go: that file is the set now.
    if (::stat(path.c_str(), &now) != 0 || !same_file(locked, now)) continue;
    fd_ = std::move(fd);
    path_ = path;
    dev_ = locked.st_dev;
    ino_ = locked.st_ino;
    return true;
  }
  throw DeviceError(error::device_io, "cannot lock " + path.string() + ": it keeps being replaced");
}

void FileLock::release() {
  fd_.reset();
  path_.clear();
  dev_ = 0;
  ino_ = 0;
}

bool FileLock::lock_byte(LockByte byte, bool exclusive, LockWait wait) {
  if (!fd_) return false;
  // The lock belongs to the same descriptor, so asking again for a byte already held converts it
  // between shared and exclusive instead of conflicting.
  const int err = set_lock(fd_.get(), byte, exclusive ? F_WRLCK : F_RDLCK, wait);
  if (err == EAGAIN) return false;
  if (err != 0) posix::fail(error::device_io, "cannot lock " + path_.string(), err);
  return true;
}

void FileLock::unlock_byte(LockByte byte) {
  if (fd_) set_lock(fd_.get(), byte, F_UNLCK, LockWait::no);
}

bool FileLock::replaced() const {
  if (!fd_) return false;
  struct stat now {};
  // A path that cannot be examined counts as replaced here, unlike in FileIdentities::changed().
  return ::stat(path_.c_str(), &now) != 0 || now.st_dev != dev_ || now.st_ino != ino_;
}

FileIdentities::Identity FileIdentities::identity_of(const std::filesystem::path& path) {
  Identity id;
  id.path = path;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    id.there = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
  }
  return id;
}

void FileIdentities::take(const std::vector<std::filesystem::path>& paths) {
  files_.clear();
  for (const std::filesystem::path& path : paths) files_.push_back(identity_of(path));
}

bool FileIdentities::changed() const {
  for (const Identity& was : files_) {
    const Identity now = identity_of(was.path);
    if (was.there && now.there && (now.dev != was.dev || now.ino != was.ino)) return true;
  }
  return false;
}

bool byte_is_locked(const std::filesystem::path& path, LockByte byte) {
  posix::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return false;
  // An exclusive lock is only asked about, not taken, so shared holders show up too. The call
  // overwrites the range with a conflicting lock, or sets its type to F_UNLCK when there is none.
  struct flock range = byte_range(byte, F_WRLCK);
  if (::fcntl(fd.get(), F_OFD_GETLK, &range) != 0) return false;
  return range.l_type != F_UNLCK;
}

}  // namespace larder
