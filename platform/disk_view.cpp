// Whole files read without a copy: mapped, so that reading every record of
// a set costs neither a buffer of its size nor the time to fill one.
#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/disk.h"
#include "platform/errors.h"
#include "platform/posix_file.h"

namespace larder {

namespace {

constexpr off_t kMapFrom = 1 << 20;

class MappedFile : public FileView {
 public:
  MappedFile(void* at, std::size_t size) : at_(at), size_(size) {}
  ~MappedFile() override { ::munmap(at_, size_); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  std::string_view bytes() const override { return {static_cast<const char*>(at_), size_}; }

 private:
  void* at_;
  std::size_t size_;
};

// A small file, or one that cannot be mapped (a pipe, a folder): read, or
// empty.
class ReadFile : public FileView {
 public:
  explicit ReadFile(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string_view bytes() const override { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace

std::unique_ptr<FileView> Disk::view_file(std::string_view name) {
  const std::filesystem::path path = drives_.resolve(name);
  posix::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return nullptr;
  struct stat st {};
  // A small file costs less to read than to map and unmap.
  if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= kMapFrom) {
    // All of it at once: every page is read anyway.
    void* at =
        ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd.get(), 0);
    if (at != MAP_FAILED) return std::make_unique<MappedFile>(at, static_cast<std::size_t>(st.st_size));
  }
  std::string bytes;
  const int err = S_ISREG(st.st_mode) ? posix::read_at(fd.get(), bytes, static_cast<std::size_t>(st.st_size), 0)
                                      : posix::read_all(fd.get(), bytes);
  if (err != 0) bytes.clear();
  return std::make_unique<ReadFile>(std::move(bytes));
}

}  // namespace larder
