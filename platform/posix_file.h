#pragma once
// Small POSIX helpers shared by the disk and printer code: an owned file
// descriptor, whole-buffer reads and writes that survive EINTR, and the
// mapping from errno to our error numbers.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace larder::posix {

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = other.release();
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset();
  // close() that reports its failure (errno) instead of hiding it.
  bool close_checked();

 private:
  int fd_ = -1;
};

// Error number for a failed open(): 53 nothing there, 70 refused, 61 no
// room, 75 anything else.
int open_error(int err);
// Error number for a failed disk write: 61 no room, 57 otherwise.
int write_error(int err);

// Writes every byte at the file offset (or, with offset < 0, at the current
// position). Returns 0 or the errno of the failure.
int write_all(int fd, std::string_view bytes, off_t offset = -1);
// Reads up to `length` bytes at `offset`, fewer only at the end of the file.
// Returns 0 or the errno of the failure.
int read_at(int fd, std::string& out, std::size_t length, off_t offset);
// The whole file from its current position. Returns 0 or the errno.
int read_all(int fd, std::string& out);

// Throws DeviceError(number) naming what failed and the system's reason.
[[noreturn]] void fail(int number, const std::string& what, int err);

}  // namespace larder::posix
