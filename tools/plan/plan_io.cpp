/*
 * Gives the planning commands their input and output: a recipe set held under the shared save lock
 * with its record files mapped, whole text files, and checked writing to standard output. ReadSet
 * takes the lock, reads the header, then maps the files, and hands out a SetView that cuts single
 * records from the mapped bytes by number. The view owns none of those bytes, so it must not
 * outlive the ReadSet or FileSet behind it.
 */
#include "tools/plan/plan_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/cp437.h"
#include "platform/disk.h"
#include "platform/posix_file.h"
#include "store/recipes.h"
#include "tools/set/command_locks.h"

namespace larder::tool {

namespace {

// Records count from 1. With a length of 100 and 250 bytes, record 3 is the last 50 bytes and
// record 4 is empty; for n below 1 the wrapped offset is never used.
std::string_view record_in(std::string_view bytes, std::size_t length, int n) {
  const std::size_t at = static_cast<std::size_t>(n - 1) * length;
  return n >= 1 && at < bytes.size() ? bytes.substr(at, length) : std::string_view();
}

}  // namespace

// Runs the store's own reader on the set's directory, mounted as drive B, and turns its device
// errors into ToolError, which the commands report.
RecipeHeader header_of(const SetName& set) {
  DriveMap drives;
  drives.set_drive('B', set.dir);
  Disk disk(drives);
  StoreState store(disk);
  store.file_name = set.name;
  try {
    read_header(store);
  } catch (const DeviceError& e) {
    if (e.number() == error::input_past_end) throw ToolError(set.name + ".RNA: the header ends before its notice line");
    throw ToolError(e.what());
  }
  return store.header;
}

int SetView::record_count() const {
  const std::size_t length = full() ? kFullRecordLength : kShortRecordLength;
  // Rounds up so that a short last record counts: 250 bytes at a length of 100 make 3.
  return static_cast<int>((records.size() + length - 1) / length);
}

std::string_view SetView::record(int n) const {
  return record_in(records, full() ? kFullRecordLength : kShortRecordLength, n);
}

std::string_view SetView::instruction(int n) const { return record_in(instructions, kInstructionRecordLength, n); }

SetView view_of(const FileSet& files) { return {files.header, files.records, files.instructions}; }

// A file's bytes mapped read-only; none when it is missing or empty.
struct ReadSet::Mapping {
  explicit Mapping(const std::filesystem::path& path) {
    const posix::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    // An empty file must stop here, since mmap refuses a length of zero; bytes() is then an empty
    // view.
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return;
    // The mapping stays valid after the descriptor is closed at the end of the constructor.
    void* at =
        ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd.get(), 0);
    if (at == MAP_FAILED) throw ToolError("cannot read " + path.string());
    data = static_cast<const char*>(at);
    size = static_cast<std::size_t>(st.st_size);
  }
  ~Mapping() {
    if (data) ::munmap(const_cast<char*>(data), size);
  }
  std::string_view bytes() const { return {data, size}; }
  const char* data = nullptr;
  std::size_t size = 0;
};

// The lock is taken before the header or a record is read, and being declared before the mappings
// it is released after they are gone.
ReadSet::ReadSet(const SetName& set, bool instructions) : lock_(lock_set_for_reading(set, std::cerr)) {
  view_.header = header_of(set);
  // The files by the names they have, whatever their case.
  records_ = std::make_unique<Mapping>(set.file(".R").string());
  view_.records = records_->bytes();
  if (view_.full() && instructions) {
    instructions_ = std::make_unique<Mapping>(set.file(".RA").string());
    view_.instructions = instructions_->bytes();
  }
}

// Defined here because the unique_ptrs need the whole Mapping type to delete it.
ReadSet::~ReadSet() = default;

std::string read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file sets the fail bit of text, not of in, so it reads as an empty string and is no
  // error.
  if (!in || in.bad()) throw ToolError("cannot read " + path);
  return text.str();
}

std::string column(std::string_view cp437, std::size_t width) {
  // Cut and padded before the conversion, while a byte is still a column; in UTF-8 one character
  // may take several bytes.
  std::string text(cp437.substr(0, width));
  text.resize(width, ' ');
  return cp437_to_utf8(text);
}

void write_stdout(const std::string& text) {
  std::cout << text;
  // Flushed before the test, so that a failure to write what was still buffered is seen too.
  std::cout.flush();
  if (!std::cout) throw ToolError("cannot write the standard output");
}

}  // namespace larder::tool
