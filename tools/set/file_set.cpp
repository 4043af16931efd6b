#include "tools/set/file_set.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <vector>

#include "platform/posix_file.h"

namespace larder::tool {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> read_bytes(const fs::path& path) {
  // Open, size and one read: check reads four files for every set, and a
  // small set is read in less time than a stream takes to set itself up.
  posix::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return std::nullopt;
  std::string bytes;
  struct stat st {};
  const int err = ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)
                      ? posix::read_at(fd.get(), bytes, static_cast<std::size_t>(st.st_size), 0)
                      : posix::read_all(fd.get(), bytes);
  // A file that cannot be read (a directory, say) is there but empty.
  if (err != 0) bytes.clear();
  return bytes;
}

// Written, then synced: a rename must never put a name on bytes that are
// not yet on the disk.
void write_bytes(const fs::path& path, const std::string& bytes) {
  posix::Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd) throw ToolError("cannot write " + path.string() + ": " + std::strerror(errno));
  if (int err = posix::write_all(fd.get(), bytes)) throw ToolError("cannot write " + path.string() + ": " + std::strerror(err));
  if (::fsync(fd.get()) != 0 || !fd.close_checked())
    throw ToolError("cannot write " + path.string() + ": " + std::strerror(errno));
}

// A file written by a stream, synced before its rename.
void sync_file(const fs::path& path) {
  posix::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd || ::fsync(fd.get()) != 0) throw ToolError("cannot write " + path.string() + ": " + std::strerror(errno));
}

// A rename reaches the disk only with its directory.
void sync_dir(const fs::path& dir) {
  posix::Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd || ::fsync(fd.get()) != 0) throw ToolError("cannot write in " + dir.string() + ": " + std::strerror(errno));
}

// A scratch directory inside DIR, so that the renames stay on one file
// system; removed with whatever is left in it.
class ScratchDir {
 public:
  explicit ScratchDir(const fs::path& dir) {
    std::string templ = (dir / ".larder-file-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw ToolError("cannot write in " + dir.string());
    path_ = templ;
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

SetName parse_set_name(const std::string& argument) {
  const fs::path path(argument);
  SetName set{path.parent_path(), path.filename().string()};
  if (set.dir.empty()) set.dir = ".";
  bool upper = !set.name.empty();
  for (char c : set.name)
    if (c >= 'a' && c <= 'z') upper = false;
  if (!upper || !is_short_file_name(set.name))
    throw ToolError(argument + ": the recipe-file name must be 1 to 8 upper-case letters or digits");
  return set;
}

fs::path SetName::file(std::string_view suffix) const {
  DriveMap drives;
  drives.set_drive('B', dir);
  auto in_any_case = [&](std::string_view s) { return drives.resolve("B:" + name + std::string(s)); };
  auto there = [](const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
  };
  const fs::path found = in_any_case(suffix);
  if (there(found) || suffix == ".RNA") return found;
  const fs::path header = in_any_case(".RNA");
  if (!there(header)) return found;
  // Beside a set named in lower case, a file made anew is named so too.
  const std::string header_name = header.filename().string();
  std::string made = header_name.substr(0, name.size()) + std::string(suffix);
  if (header_name.back() >= 'a' && header_name.back() <= 'z')
    for (std::size_t at = name.size(); at < made.size(); ++at)
      if (made[at] >= 'A' && made[at] <= 'Z') made[at] = static_cast<char>(made[at] - 'A' + 'a');
  return dir / made;
}

int FileSet::record_count() const {
  const auto length = static_cast<std::size_t>(record_length());
  return static_cast<int>((records.size() + length - 1) / length);
}

std::string FileSet::record(int n) const {
  const auto length = static_cast<std::size_t>(record_length());
  const std::size_t at = static_cast<std::size_t>(n - 1) * length;
  std::string bytes = at < records.size() ? records.substr(at, length) : std::string();
  bytes.resize(length, ' ');
  return bytes;
}

std::string FileSet::instruction(int n) const {
  const std::size_t length = kInstructionRecordLength;
  const std::size_t at = static_cast<std::size_t>(n - 1) * length;
  std::string bytes = at < instructions.size() ? instructions.substr(at, length) : std::string();
  bytes.resize(length, ' ');
  return bytes;
}

std::string_view FileSet::record_view(int n) const {
  const auto length = static_cast<std::size_t>(record_length());
  const std::size_t at = static_cast<std::size_t>(n - 1) * length;
  return at < records.size() ? std::string_view(records).substr(at, length) : std::string_view();
}

std::string_view FileSet::instruction_view(int n) const {
  const std::size_t length = kInstructionRecordLength;
  const std::size_t at = static_cast<std::size_t>(n - 1) * length;
  return at < instructions.size() ? std::string_view(instructions).substr(at, length) : std::string_view();
}

void FileSet::set_record(int n, const std::string& bytes) {
  const auto length = static_cast<std::size_t>(record_length());
  const std::size_t at = static_cast<std::size_t>(n - 1) * length;
  if (records.size() < at + length) records.resize(at + length, ' ');
  records.replace(at, length, bytes, 0, length);
}

int FileSet::pointer(int n) const {
  const auto at = static_cast<std::size_t>(2 * (n - 1));
  return n >= 1 && at + 2 <= pointers.size() ? unpack_int16(std::string_view(pointers).substr(at, 2)) : 0;
}

void FileSet::set_pointer(int n, int value) {
  const auto at = static_cast<std::size_t>(2 * (n - 1));
  if (pointers.size() < at + 2) pointers.resize(at + 2, '\0');
  // As pack_int16 gives them, without a string made for every record.
  const auto u = static_cast<unsigned>(value) & 0xFFFFu;
  pointers[at] = static_cast<char>(u & 0xFF);
  pointers[at + 1] = static_cast<char>(u >> 8);
}

int FileSet::available_record(int n) const {
  const auto at = static_cast<std::size_t>(2 * (n - 1));
  return n >= 1 && at + 2 <= available.size() ? unpack_int16(std::string_view(available).substr(at, 2)) : 0;
}

FileSet load_file_set(const SetName& set) {
  DriveMap drives;
  drives.set_drive('B', set.dir);
  Disk disk(drives);
  StoreState store(disk);
  store.file_name = set.name;
  try {
    read_header(store);
  } catch (const DeviceError& e) {
    // The reader's own words for running out do not name the file.
    if (e.number() == error::input_past_end)
      throw ToolError(set.name + ".RNA: the header ends before its notice line");
    throw ToolError(e.what());
  }
  FileSet files;
  files.header = store.header;
  auto take = [&](const char* suffix, std::string& bytes, bool& present) {
    std::optional<std::string> read = read_bytes(set.file(suffix));
    present = read.has_value();
    if (read) bytes = std::move(*read);
  };
  bool has_pointers = false;
  take(".R", files.records, files.has_records);
  take(".RA", files.instructions, files.has_instructions);
  take(".RPO", files.pointers, has_pointers);
  take(".RAV", files.available, files.has_available);
  return files;
}

struct SetWriter::Scratch {
  explicit Scratch(const fs::path& dir) : dir(dir) {}
  ScratchDir dir;
};

SetWriter::SetWriter(SetName set) : set_(std::move(set)), scratch_(std::make_unique<Scratch>(set_.dir)) {}

SetWriter::~SetWriter() = default;

void write_file_bytes(const fs::path& path, const std::string& bytes) { write_bytes(path, bytes); }

fs::path SetWriter::path(const std::string& suffix) const { return (scratch_->dir.path() / set_.name).string() + suffix; }

void SetWriter::commit(const RecipeHeader& header) {
  {
    DriveMap drives;
    drives.set_drive('B', scratch_->dir.path());
    Disk disk(drives);
    StoreState store(disk);
    store.file_name = set_.name;
    store.header = header;
    try {
      write_header(store);
    } catch (const DeviceError& e) {
      throw ToolError(e.what());
    }
  }
  std::vector<std::string> suffixes = {".R", ".RPO", ".RAV"};
  if (is_full_layout(header.last_line)) suffixes.push_back(".RA");
  for (const std::string& suffix : suffixes) sync_file(path(suffix));
  // The header last: a set whose header is there is complete.
  suffixes.push_back(".RNA");
  // Under the names the set has, whatever their case.
  std::vector<fs::path> targets;
  for (const std::string& suffix : suffixes) targets.push_back(set_.file(suffix));
  for (std::size_t k = 0; k < suffixes.size(); ++k) {
    std::error_code ec;
    fs::rename(path(suffixes[k]), targets[k], ec);
    if (ec) throw ToolError("cannot write " + targets[k].string() + ": " + ec.message());
  }
  sync_dir(set_.dir);
}

void save_file_set(const FileSet& files, const SetName& set) {
  SetWriter out(set);
  write_bytes(out.path(".R"), files.records);
  write_bytes(out.path(".RPO"), files.pointers);
  write_bytes(out.path(".RAV"), files.available);
  if (files.full()) write_bytes(out.path(".RA"), files.instructions);
  out.commit(files.header);
}

}  // namespace larder::tool
