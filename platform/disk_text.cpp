// Text files: a reader over the whole file held in memory, and a writer
// that fills a temporary file beside the target and renames it on commit.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/disk_files.h"
#include "platform/document_text.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/posix_file.h"

namespace larder::disk_files {

namespace {

constexpr char end_of_file_mark = 26;

class MemoryTextReader : public TextReader {
 public:
  explicit MemoryTextReader(std::string data) : data_(std::move(data)) {
    // Older writers close a text file with ^Z, some with a line end after it.
    std::size_t end = data_.size();
    if (end > 0 && data_[end - 1] == '\n') end--;
    if (end > 0 && data_[end - 1] == '\r') end--;
    if (end > 0 && data_[end - 1] == end_of_file_mark) {
      while (end > 0 && data_[end - 1] == end_of_file_mark) end--;
      data_.resize(end);
    }
  }

  std::string read_item() override {
    check_not_at_end();
    while (pos_ < data_.size() && data_[pos_] == ' ') pos_++;
    std::string item;
    if (pos_ < data_.size() && data_[pos_] == '"') {
      pos_++;
      while (pos_ < data_.size() && data_[pos_] != '"' && !at_line_end()) item += data_[pos_++];
      if (pos_ < data_.size() && data_[pos_] == '"') pos_++;
      // Anything between the closing quote and the delimiter is dropped.
      while (pos_ < data_.size() && data_[pos_] != ',' && !at_line_end()) pos_++;
    } else {
      while (pos_ < data_.size() && data_[pos_] != ',' && !at_line_end()) item += data_[pos_++];
    }
    if (pos_ < data_.size() && data_[pos_] == ',')
      pos_++;
    else
      skip_line_end();
    return item;
  }

  double read_number() override { return text_value(read_item()); }

  std::string read_line() override {
    check_not_at_end();
    std::string line;
    while (pos_ < data_.size() && !at_line_end()) line += data_[pos_++];
    skip_line_end();
    return line;
  }

  // Every read takes its line end with it, so a blank last line is still a
  // line to read.
  bool at_end() const override { return pos_ >= data_.size(); }

 private:
  bool at_line_end() const { return data_[pos_] == '\r' || data_[pos_] == '\n'; }

  void skip_line_end() {
    if (pos_ < data_.size() && data_[pos_] == '\r') pos_++;
    if (pos_ < data_.size() && data_[pos_] == '\n') pos_++;
  }

  void check_not_at_end() const {
    if (at_end()) throw DeviceError(error::input_past_end, "input past end of file");
  }

  std::string data_;
  std::size_t pos_ = 0;
};

class AtomicTextWriter : public TextWriter {
 public:
  AtomicTextWriter(Disk& disk, std::filesystem::path path) : disk_(disk), path_(std::move(path)) {
    std::filesystem::path dir = path_.parent_path();
    if (dir.empty()) dir = ".";
    temp_ = (dir / ("." + path_.filename().string() + ".XXXXXX")).string();
    int fd = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd < 0) {
      int err = errno;
      temp_.clear();
      posix::fail(posix::open_error(err), "cannot create " + path_.string(), err);
    }
    fd_ = posix::Fd(fd);
    // mkostemp makes the file private: a rewritten file keeps the mode it
    // had, a new one is as readable as any text file.
    struct stat old {};
    mode_t mode = ::stat(path_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(fd_.get(), mode);
  }

  ~AtomicTextWriter() override {
    fd_.reset();
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }

  void write_line(std::string_view line) override {
    if (!fd_) throw DeviceError(error::device_io, "write after commit: " + path_.string());
    disk_.count_write();
    std::string bytes(line);
    bytes += "\r\n";
    if (int err = posix::write_all(fd_.get(), bytes))
      posix::fail(posix::write_error(err), "cannot write " + path_.string(), err);
  }

  void commit() override {
    if (!fd_) throw DeviceError(error::device_io, "committed twice: " + path_.string());
    if (::fsync(fd_.get()) != 0) fail_now();
    if (!fd_.close_checked()) fail_now();
    if (::rename(temp_.c_str(), path_.c_str()) != 0) fail_now();
    temp_.clear();
    // The rename itself reaches the disk only with its directory.
    std::filesystem::path dir = path_.parent_path();
    if (dir.empty()) dir = ".";
    posix::Fd dir_fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir_fd) ::fsync(dir_fd.get());
  }

 private:
  [[noreturn]] void fail_now() {
    int err = errno;
    fd_.reset();
    posix::fail(posix::write_error(err), "cannot write " + path_.string(), err);
  }

  Disk& disk_;
  std::filesystem::path path_;
  std::string temp_;
  posix::Fd fd_;
};

}  // namespace

std::unique_ptr<TextReader> open_text_reader(const std::filesystem::path& path, bool document) {
  posix::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    int err = errno;
    posix::fail(posix::open_error(err), "cannot open " + path.string(), err);
  }
  std::string data;
  if (int err = posix::read_all(fd.get(), data)) posix::fail(error::path_access, "cannot read " + path.string(), err);
  if (document) data = document_to_cp437(data);
  return std::make_unique<MemoryTextReader>(std::move(data));
}

std::unique_ptr<TextReader> text_reader_over(std::string data) {
  return std::make_unique<MemoryTextReader>(std::move(data));
}

std::unique_ptr<TextWriter> open_text_writer(Disk& disk, const std::filesystem::path& path) {
  return std::make_unique<AtomicTextWriter>(disk, path);
}

}  // namespace larder::disk_files
