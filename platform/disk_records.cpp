// Fixed-length record files. The file must still be the one that was
// opened (at every access, or once per operation): a disk taken out of its
// drive shows as the path gone or naming another file, and is reported
// instead of writing into a file nobody can see any more.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/disk_files.h"
#include "platform/errors.h"
#include "platform/posix_file.h"

namespace larder::disk_files {

namespace {

class PosixRecordFile : public RecordFile {
 public:
  PosixRecordFile(Disk& disk, std::filesystem::path path, int length, posix::Fd fd)
      : disk_(disk), path_(std::move(path)), length_(length), fd_(std::move(fd)) {
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0) {
      int err = errno;
      posix::fail(error::path_access, "cannot open " + path_.string(), err);
    }
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    if (std::optional<Disk::KeptBytes> kept = disk_.take_bytes(path_, dev_, ino_)) {
      whole_ = std::move(kept->bytes);
      whole_mtime_ = kept->mtime;
    }
  }

  ~PosixRecordFile() override {
    if (whole_) disk_.keep_bytes(path_, Disk::KeptBytes{dev_, ino_, whole_mtime_, std::move(*whole_)});
  }

  int record_length() const override { return length_; }

  int record_count() const override {
    off_t size = current_size();
    return static_cast<int>(size / length_);
  }

  std::string get_record(int n) override {
    std::string bytes;
    read_part(n, 0, length_, bytes);
    return bytes;
  }

  void read_part(int n, int offset, int length, std::string& out) override {
    if (offset < 0 || length < 0 || offset + length > length_)
      throw DeviceError(error::device_io, "part outside a record of " + path_.string());
    const off_t at = record_offset(n) + offset;
    const off_t size = current_size();
    // Many reads in one operation (a walk, a list) are answered from the
    // whole file, read once; a few single reads do not pay for that.
    if (!whole_ && ++reads_this_operation_ > kReadsBeforeWhole) load_whole(size);
    out.clear();
    if (whole_) {
      if (at < static_cast<off_t>(whole_->size()))
        out.assign(*whole_, static_cast<std::size_t>(at), static_cast<std::size_t>(length));
    } else if (int err = posix::read_at(fd_.get(), out, static_cast<std::size_t>(length), at)) {
      posix::fail(error::device_io, "cannot read " + path_.string(), err);
    }
    out.resize(static_cast<std::size_t>(length), ' ');
  }

  std::string_view peek_part(int n, int offset, int length) override {
    if (offset >= 0 && length >= 0 && offset + length <= length_) {
      const off_t at = record_offset(n) + offset;
      const off_t size = current_size();
      if (!whole_ && ++reads_this_operation_ > kReadsBeforeWhole) load_whole(size);
      if (whole_ && at + length <= static_cast<off_t>(whole_->size()))
        return std::string_view(*whole_).substr(static_cast<std::size_t>(at), static_cast<std::size_t>(length));
    }
    return RecordFile::peek_part(n, offset, length);
  }

  std::string_view held_bytes() override {
    current_size();
    return whole_ ? std::string_view(*whole_) : std::string_view();
  }

  void write_part(int n, int offset, std::string_view bytes) override {
    const off_t end = record_offset(n) + length_;
    // A record not wholly in the file is written whole, as put_record pads it.
    if (offset < 0 || offset + static_cast<int>(bytes.size()) > length_ || end > current_size()) {
      RecordFile::write_part(n, offset, bytes);
      return;
    }
    disk_.count_write();
    write_at(record_offset(n) + offset, bytes);
  }

  void put_record(int n, std::string_view bytes) override {
    off_t offset = record_offset(n);
    off_t size = current_size();
    disk_.count_write();
    std::string record(bytes.substr(0, static_cast<std::size_t>(length_)));
    record.resize(static_cast<std::size_t>(length_), ' ');
    // Records skipped over read as blanks, never as zero bytes.
    if (offset > size) record.insert(0, static_cast<std::size_t>(offset - size), ' ');
    write_at(offset > size ? size : offset, record);
  }

  void sync() override {
    if (!unsynced_) return;
    if (::fdatasync(fd_.get()) != 0) {
      int err = errno;
      posix::fail(posix::write_error(err), "cannot write " + path_.string(), err);
    }
    unsynced_ = false;
  }

 private:
  static constexpr int kReadsBeforeWhole = 8;

  void write_at(off_t at, std::string_view record) {
    if (int err = posix::write_all(fd_.get(), record, at)) {
      whole_.reset();  // what reached the file is not known
      posix::fail(posix::write_error(err), "cannot write " + path_.string(), err);
    }
    unsynced_ = true;
    if (whole_) {
      const std::size_t from = static_cast<std::size_t>(at);
      if (whole_->size() < from + record.size()) whole_->resize(from + record.size());
      whole_->replace(from, record.size(), record);
    }
    // The file's own size and time now, so that our write is not taken
    // for someone else's.
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0) gone();
    size_ = st.st_size;
    if (whole_ && static_cast<off_t>(whole_->size()) == st.st_size) {
      whole_mtime_ = st.st_mtim;
    } else {
      whole_.reset();
    }
  }

  off_t record_offset(int n) const {
    if (n < 1) throw DeviceError(error::device_io, "record number below 1 in " + path_.string());
    return static_cast<off_t>(n - 1) * length_;
  }

  // The file's size, after making sure it is still there under its name:
  // at every access, or once per operation when the disk counts them.
  off_t current_size() const {
    const std::optional<unsigned> op = disk_.operation();
    if (op && checked_op_ == op) return size_;
    // The name looked up: where it still names the file opened, what it
    // tells is what the open file would, and one system call does.
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0 || st.st_dev != dev_ || st.st_ino != ino_ || st.st_nlink == 0) gone();
    // Written by someone else meanwhile: read it again.
    if (whole_ && (st.st_size != static_cast<off_t>(whole_->size()) || st.st_mtim.tv_sec != whole_mtime_.tv_sec ||
                   st.st_mtim.tv_nsec != whole_mtime_.tv_nsec))
      whole_.reset();
    checked_op_ = op;
    reads_this_operation_ = 0;
    size_ = st.st_size;
    return size_;
  }

  void load_whole(off_t size) {
    std::string bytes;
    if (int err = posix::read_at(fd_.get(), bytes, static_cast<std::size_t>(size), 0))
      posix::fail(error::device_io, "cannot read " + path_.string(), err);
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0) gone();
    if (st.st_size != static_cast<off_t>(bytes.size())) return;  // changing under us: read record by record
    whole_mtime_ = st.st_mtim;
    whole_ = std::move(bytes);
  }

  [[noreturn]] void gone() const { throw DeviceError(error::disk_not_ready, "disk not ready: " + path_.string()); }

  Disk& disk_;
  std::filesystem::path path_;
  int length_;
  posix::Fd fd_;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  bool unsynced_ = false;
  // Checked in this operation, and the size then.
  mutable std::optional<unsigned> checked_op_;
  mutable off_t size_ = 0;
  mutable int reads_this_operation_ = 0;
  // The whole file as read, with its modification time then.
  mutable std::optional<std::string> whole_;
  timespec whole_mtime_{};
};

}  // namespace

std::unique_ptr<RecordFile> open_record_file(Disk& disk, const std::filesystem::path& path, int length) {
  if (length < 1) throw DeviceError(error::device_io, "record length below 1: " + path.string());
  posix::Fd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (!fd) {
    int err = errno;
    posix::fail(posix::open_error(err), "cannot open " + path.string(), err);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    int err = errno;
    posix::fail(error::path_access, "cannot open " + path.string(), err);
  }
  if (!S_ISREG(st.st_mode)) posix::fail(error::path_access, "not a file: " + path.string(), 0);
  return std::make_unique<PosixRecordFile>(disk, path, length, std::move(fd));
}

}  // namespace larder::disk_files
