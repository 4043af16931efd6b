/*
 * Turns raw descriptor calls into complete transfers or a single failure value. The read and write
 * loops carry on after short transfers and EINTR, and return 0 or an errno value. The two mapping
 * functions turn an errno value into an error number, which fail() throws as a DeviceError.
 */
#include "platform/posix_file.h"

#include <errno.h>
#include <unistd.h>

#include <cstring>

#include "platform/errors.h"

namespace larder::posix {

void Fd::reset() {
  // Descriptor 0 is valid, so only a negative value means empty.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool Fd::close_checked() {
  // Ownership ends before the close, so the destructor cannot close the same number again.
  int fd = release();
  // After EINTR the descriptor is gone on Linux; retrying could close
  // someone else's.
  return fd < 0 || ::close(fd) == 0 || errno == EINTR;
}

int open_error(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return error::file_not_found;
    case EACCES:
    case EPERM:
    case EROFS: return error::permission_denied;
    case ENOSPC:
    case EDQUOT: return error::disk_full;
    default: return error::path_access;
  }
}

int write_error(int err) { return err == ENOSPC || err == EDQUOT ? error::disk_full : error::device_io; }

int write_all(int fd, std::string_view bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // If 60 of 100 bytes go out at offset 4096, the next pwrite sends 40 at 4156.
    ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                           : ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;  // no progress: the medium takes no more
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int read_at(int fd, std::string& out, std::size_t length, off_t offset) {
  out.assign(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = ::pread(fd, out.data() + done, length - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  // Cuts the zero padding: 200 bytes found for a length of 512 leave 200.
  out.resize(done);
  return 0;
}

int read_all(int fd, std::string& out) {
  out.clear();
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Bytes read before the failure stay in out.
      return errno;
    }
    if (n == 0) return 0;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

void fail(int number, const std::string& what, int err) {
  std::string message = what;
  if (err != 0) message += ": " + std::string(std::strerror(err));
  throw DeviceError(number, message);
}

}  // namespace larder::posix
