// Scratch files beside a set: the new files of a replacement, written in
// large blocks and renamed over the set's files, and what a replacement or
// a header rewrite that was cut short left of them.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <system_error>

#include "platform/disk.h"
#include "platform/disk_files.h"
#include "platform/errors.h"
#include "platform/posix_file.h"

namespace larder {

namespace {

namespace fs = std::filesystem;

// A replacement's files are written this much at a time: one system call
// per megabyte, not one per record.
constexpr std::size_t kBlock = 1 << 20;

// ASCII letters and digits only, whatever the locale says of bytes from 128 up. The zero byte is
// ruled out first because strchr would find it as the end of its own list.
bool is_name_char(char c) {
  return (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128) ||
         (c != '\0' && std::strchr("$%'-_@{}~`!#()&", c) != nullptr);
}

// The set name without its drive: "A:STOCK" gives "STOCK", and a name with no colon comes back
// whole.
std::string_view base_of(std::string_view set_name) {
  const std::size_t colon = set_name.find(':');
  return colon == std::string_view::npos ? set_name : set_name.substr(colon + 1);
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The mode a new file of the set gets: the file's it replaces, else what a
// file made with 0644 would have under the process's umask.
mode_t mode_for(const fs::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once. A mask of 077 turns 0644
  // into 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644 & ~mask;
}

[[noreturn]] void failed(const std::string& what, const fs::path& path, int err) {
  posix::fail(posix::write_error(err), what + " " + path.string(), err);
}

// The bytes up to written_ have gone to the file; buffer_ holds those that follow. Appends go to
// the end of the buffer, while write_at may change either part.
class PosixNewFile : public NewFile {
 public:
  PosixNewFile(Disk& disk, fs::path dir, std::string scratch, const fs::path& target) : disk_(disk) {
    // mkostemp writes the name it chose over the six X's in this string, so path_ can be taken
    // from it afterwards.
    std::string templ = (dir / scratch).string();
    const int fd = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd < 0) {
      int err = errno;
      posix::fail(posix::open_error(err), "cannot write in " + dir.string(), err);
    }
    fd_ = posix::Fd(fd);
    path_ = templ;
    scratch_ = path_.filename().string();
    ::fchmod(fd_.get(), mode_for(target));
  }

  void append(std::string_view bytes) override {
    // With 1,000,000 bytes held, appending 100,000 would pass 1,048,576: the held ones are written
    // and the buffer starts again with the new. A piece of a whole block or more finds the buffer
    // empty after this and goes straight to the file.
    if (buffer_.size() + bytes.size() > kBlock) flush();
    if (bytes.size() >= kBlock) {
      write_out(written_, bytes);
      return;
    }
    if (buffer_.capacity() < kBlock) buffer_.reserve(kBlock);
    buffer_ += bytes;
  }

  void write_at(std::uint64_t offset, std::string_view bytes) override {
    // Wholly inside the buffer, the change costs no system call: with written_ at 1,048,576 and
    // 500 bytes held, offset 1,048,600 is byte 24 of the buffer.
    if (offset >= written_ && offset + bytes.size() <= written_ + buffer_.size()) {
      buffer_.replace(static_cast<std::size_t>(offset - written_), bytes.size(), bytes);
      return;
    }
    // The buffer goes out first, or a later flush would write its old bytes over these.
    flush();
    write_out(offset, bytes);
  }

  void read_at(std::uint64_t offset, std::size_t length, std::string& out) override {
    flush();
    if (int err = posix::read_at(fd_.get(), out, length, static_cast<off_t>(offset)))
      posix::fail(error::device_io, "cannot read " + path_.string(), err);
  }

  // The buffer may reach past what is on the disk, and a write_at may have reached past the append
  // position, so the farther end counts.
  std::uint64_t size() const override { return std::max(end_, written_ + buffer_.size()); }

  void sync() override {
    flush();
    // fsync, not fdatasync: the header's time of change is its stamp.
    if (::fsync(fd_.get()) != 0) failed("cannot write", path_, errno);
  }

  // Flushed first, since size and time are the file's own. Renaming changes neither, so this stamp
  // can be compared with what stamp_of reads under the final name.
  SetStamp stamp() override {
    flush();
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0) failed("cannot write", path_, errno);
    return {true, static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec,
            static_cast<std::uint32_t>(st.st_mtim.tv_nsec)};
  }

  fs::path path() const override { return path_; }

 private:
  void flush() {
    if (buffer_.empty()) return;
    write_out(written_, buffer_);
    // Cleared only once written: when write_out throws, the bytes and written_ stay as they were.
    buffer_.clear();
  }

  void write_out(std::uint64_t offset, std::string_view bytes) {
    disk_.count_write();
    if (int err = posix::write_all(fd_.get(), bytes, static_cast<off_t>(offset))) failed("cannot write", path_, err);
    const std::uint64_t end = offset + bytes.size();
    // Only a write that starts at the append position moves it. After 2048 bytes, a 16-byte header
    // rewritten at 0 leaves both written_ and end_ at 2048.
    if (offset == written_) written_ = end;
    end_ = std::max(end_, end);
  }

  Disk& disk_;
  posix::Fd fd_;
  fs::path path_;
  std::string buffer_;         // appended after what was written
  std::uint64_t written_ = 0;  // where the buffer goes
  std::uint64_t end_ = 0;      // the file's end on the disk
};

// An old release gathered its files in a folder ".larder-file-XXXXXX"
// beside the set and left it there when it was cut short: one that holds
// nothing but files of this set is its leftover.
bool is_old_scratch_folder(const fs::path& dir, std::string_view entry, std::string_view base) {
  // 13 characters of prefix and 6 random ones.
  if (entry.size() != 19 || entry.substr(0, 13) != ".larder-file-") return false;
  std::error_code ec;
  // Looks at the entry itself, so a link to a folder does not pass.
  if (!fs::is_directory(fs::symlink_status(dir / entry, ec))) return false;
  for (const fs::directory_entry& f : fs::directory_iterator(dir / entry, ec)) {
    const std::string name = f.path().filename().string();
    const std::size_t dot = name.find('.');
    if (!f.is_regular_file(ec) || dot == std::string::npos || !same_ignoring_case(name.substr(0, dot), base) ||
        !disk_files::is_suffix(std::string_view(name).substr(dot)))
      return false;
  }
  // An empty folder passes for any base; one that cannot be read does not.
  return !ec;
}

}  // namespace

namespace disk_files {

// A dot and one to three name characters: ".R" and ".DAT" pass, "." and ".DATA" do not. Neither a
// second dot nor a slash is a name character, so a suffix cannot lead into another folder.
bool is_suffix(std::string_view suffix) {
  if (suffix.size() < 2 || suffix.size() > 4 || suffix[0] != '.') return false;
  for (char c : suffix.substr(1))
    if (!is_name_char(c)) return false;
  return true;
}

// Takes the path of a file and syncs the folder it is in: a name made, renamed or removed lasts
// through a power cut only once its folder is synced.
void sync_folder_of(const fs::path& path) {
  fs::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  posix::Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd || ::fsync(fd.get()) != 0) {
    int err = errno;
    posix::fail(posix::write_error(err), "cannot write in " + dir.string(), err);
  }
}

}  // namespace disk_files

// The counterpart of the name built in make_new_file; the two must change together. The base is
// compared with case. The least length is the base plus 10: the leading dot, a suffix of two, a
// dot and six characters.
bool is_scratch_of(std::string_view base, std::string_view scratch) {
  if (base.empty() || scratch.size() < base.size() + 10 || scratch[0] != '.' ||
      scratch.substr(1, base.size()) != base || scratch[base.size() + 1] != '.')
    return false;
  const std::string_view rest = scratch.substr(base.size() + 1);  // ".R.a8Zk2q"
  // For ".R.a8Zk2q", 9 long, the tail starts at 2: ".R" is the suffix, and the last seven are the
  // dot and what mkostemp filled in.
  const std::size_t tail = rest.size() - 7;
  if (rest[tail] != '.' || !disk_files::is_suffix(rest.substr(0, tail))) return false;
  for (char c : rest.substr(tail + 1))
    if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 128) return false;
  return true;
}

// A file that cannot be looked up gives a default stamp, not an error.
SetStamp Disk::stamp_of(std::string_view name) {
  struct stat st {};
  if (::stat(drives_.resolve(name).c_str(), &st) != 0) return {};
  return {true, static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec,
          static_cast<std::uint32_t>(st.st_mtim.tv_nsec)};
}

std::unique_ptr<NewFile> Disk::make_new_file(std::string_view set_name, std::string_view suffix) {
  // "A:STOCK" with ".R" gives ".STOCK.R.XXXXXX". It is made in the set's own folder, so that the
  // rename stays within one file system.
  const std::string scratch = "." + std::string(base_of(set_name)) + std::string(suffix) + ".XXXXXX";
  return std::make_unique<PosixNewFile>(*this, drives_.folder_of(set_name), scratch,
                                        drives_.resolve_in_set(set_name, suffix));
}

// False means the scratch file is gone, which lets finish_replacement run again over renames
// already done. Other failures throw.
bool Disk::rename_scratch(std::string_view set_name, const std::string& scratch, std::string_view suffix) {
  const fs::path from = drives_.folder_of(set_name) / scratch;
  const fs::path to = drives_.resolve_in_set(set_name, suffix);
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  const int err = errno;
  // ENOENT may also mean that the target's folder is missing; only a missing scratch file counts
  // as renamed.
  if (err == ENOENT && ::access(from.c_str(), F_OK) != 0) return false;
  failed("cannot write", to, err);
}

// The "x" is never opened: sync_folder_of drops the last part of the path.
void Disk::sync_folder(std::string_view set_name) { disk_files::sync_folder_of(drives_.folder_of(set_name) / "x"); }

// Only gathers names, so that nothing is removed while the folder is being read. A folder that
// cannot be opened gives an empty list.
std::vector<std::string> Disk::scratch_files(std::string_view set_name) {
  const fs::path dir = drives_.folder_of(set_name);
  const std::string_view base = base_of(set_name);
  std::vector<std::string> found;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return found;
  while (const dirent* entry = ::readdir(d)) {
    const std::string name = entry->d_name;
    if (name[0] != '.') continue;
    std::error_code ec;
    if ((is_scratch_of(base, name) && fs::is_regular_file(fs::symlink_status(dir / name, ec))) ||
        is_old_scratch_folder(dir, name, base))
      found.push_back(name);
  }
  ::closedir(d);
  return found;
}

// The name must be one that scratch_files gave: whatever does not have the form of a scratch file
// is taken for an old folder and removed with all it holds.
void Disk::remove_scratch(std::string_view set_name, const std::string& scratch) {
  const fs::path path = drives_.folder_of(set_name) / scratch;
  std::error_code ec;
  if (is_scratch_of(base_of(set_name), scratch)) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) failed("cannot remove", path, errno);
    return;
  }
  fs::remove_all(path, ec);
  if (ec) posix::fail(posix::write_error(ec.value()), "cannot remove " + path.string(), ec.value());
}

// Not to be called while a replacement's journal still waits: its scratch files are the set's new
// files, and finish_replacement would take a removed one for already renamed. The first failure
// throws and leaves the rest in place.
int Disk::remove_leftover_scratch(std::string_view set_name) {
  const std::vector<std::string> leftover = scratch_files(set_name);
  for (const std::string& scratch : leftover) remove_scratch(set_name, scratch);
  return static_cast<int>(leftover.size());
}

}  // namespace larder
