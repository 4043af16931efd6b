/*
 * Gives access to a recipe set's files by 1-based record number, and writes a whole set back as
 * one replacement. SetOnDisk reads the header through the store and opens the other files as
 * views, which its SetBytes points into. load_file_set copies those bytes into a FileSet, which
 * can be changed and outlives the views, and save_file_set hands it to SetReplacement. SetBytes
 * and FileSet share the helpers below, so a number means the same place in both.
 */
#include "tools/set/file_set.h"

#include "platform/set_replacement.h"

namespace larder::tool {

namespace {

namespace fs = std::filesystem;

// Rounds up, so a last record cut short still counts: 300 bytes in records of 128 give (300 + 127)
// / 128 = 3, and no bytes give 0.
int records_in(std::string_view bytes, std::size_t length) {
  return static_cast<int>((bytes.size() + length - 1) / length);
}

// Record 3 of length 128 starts at 256, so from 300 bytes it comes back as 44. Past the end the
// view is empty, as it is for n = 0, whose offset wraps to a huge number.
std::string_view record_in(std::string_view bytes, std::size_t length, int n) {
  const std::size_t at = static_cast<std::size_t>(n - 1) * length;
  return at < bytes.size() ? bytes.substr(at, length) : std::string_view();
}

// Also cuts bytes longer than length; a record that is not there becomes all blanks.
std::string padded(std::string_view bytes, std::size_t length) {
  std::string out(bytes);
  out.resize(length, ' ');
  return out;
}

// Number 2 is bytes 2 and 3. Out of range, or with only half the number present, the answer is 0,
// the same as a stored zero.
int number_in(std::string_view bytes, int n) {
  const auto at = static_cast<std::size_t>(2 * (n - 1));
  return n >= 1 && at + 2 <= bytes.size() ? unpack_int16(bytes.substr(at, 2)) : 0;
}

DriveMap drive_b(const SetName& set) {
  DriveMap d;
  d.set_drive('B', set.dir);
  return d;
}

}  // namespace

SetName parse_set_name(const std::string& argument) {
  const fs::path path(argument);
  SetName set{path.parent_path(), path.filename().string()};
  // A bare "SOUPS" has no parent path and means the current directory; "kitchen/" has an empty
  // file name and is refused below.
  if (set.dir.empty()) set.dir = ".";
  bool upper = !set.name.empty();
  for (char c : set.name)
    if (c >= 'a' && c <= 'z') upper = false;
  if (!upper || !is_short_file_name(set.name))
    throw ToolError(argument + ": the recipe-file name must be 1 to 8 upper-case letters or digits");
  return set;
}

fs::path SetName::file(std::string_view suffix) const { return drive_b(*this).resolve_in_set("B:" + name, suffix); }

SetDisk::SetDisk(const SetName& set) : Disk(drive_b(set)) {}

int SetBytes::record_count() const { return records_in(records, static_cast<std::size_t>(record_length())); }
std::string SetBytes::record(int n) const { return padded(record_view(n), static_cast<std::size_t>(record_length())); }
std::string SetBytes::instruction(int n) const { return padded(instruction_view(n), kInstructionRecordLength); }
std::string_view SetBytes::record_view(int n) const {
  return record_in(records, static_cast<std::size_t>(record_length()), n);
}
std::string_view SetBytes::instruction_view(int n) const {
  return record_in(instructions, kInstructionRecordLength, n);
}
int SetBytes::pointer(int n) const { return number_in(pointers, n); }
int SetBytes::available_record(int n) const { return number_in(available, n); }

int FileSet::record_count() const { return records_in(records, static_cast<std::size_t>(record_length())); }
std::string FileSet::record(int n) const { return padded(record_view(n), static_cast<std::size_t>(record_length())); }
std::string FileSet::instruction(int n) const { return padded(instruction_view(n), kInstructionRecordLength); }
std::string_view FileSet::record_view(int n) const {
  return record_in(records, static_cast<std::size_t>(record_length()), n);
}
std::string_view FileSet::instruction_view(int n) const { return record_in(instructions, kInstructionRecordLength, n); }
int FileSet::pointer(int n) const { return number_in(pointers, n); }
int FileSet::available_record(int n) const { return number_in(available, n); }

// Writing past the end fills the gap with blanks. bytes must hold at least a full record: a
// shorter one would shrink records and shift every later record forward.
void FileSet::set_record(int n, const std::string& bytes) {
  const auto length = static_cast<std::size_t>(record_length());
  const std::size_t at = static_cast<std::size_t>(n - 1) * length;
  if (records.size() < at + length) records.resize(at + length, ' ');
  records.replace(at, length, bytes, 0, length);
}

void FileSet::set_pointer(int n, int value) {
  const auto at = static_cast<std::size_t>(2 * (n - 1));
  if (pointers.size() < at + 2) pointers.resize(at + 2, '\0');
  // As pack_int16 gives them, without a string made for every record.
  const auto u = static_cast<unsigned>(value) & 0xFFFFu;
  // Low byte first: 300 is 0x012C, stored as 2C 01. Numbers skipped over by the resize stay zero
  // bytes and read back as 0.
  pointers[at] = static_cast<char>(u & 0xFF);
  pointers[at + 1] = static_cast<char>(u >> 8);
}

SetOnDisk::SetOnDisk(Disk& disk, const std::string& set) {
  StoreState store(disk);
  store.drive_prefix = set.substr(0, set.find(':') + 1);
  store.file_name = set.substr(set.find(':') + 1);
  try {
    read_header(store);
  } catch (const DeviceError& e) {
    // The reader's own words for running out do not name the file.
    if (e.number() == error::input_past_end)
      throw ToolError(store.file_name + ".RNA: the header ends before its notice line");
    throw ToolError(e.what());
  }
  bytes_.header = store.header;
  // A missing file is no error here: present turns false and bytes stays as it was.
  auto take = [&](const char* suffix, std::string_view& bytes, bool& present) {
    std::unique_ptr<FileView> view;
    try {
      view = disk.view_file(set + suffix);
    } catch (const DeviceError& e) {
      throw ToolError(e.what());
    }
    present = view != nullptr;
    if (!view) return;
    bytes = view->bytes();
    // The view must live as long as bytes_, which points into it; moving the pointer leaves the
    // view itself where it is.
    views_.push_back(std::move(view));
  };
  // Not passed on: a missing .RPO looks like an empty one, and its pointers read as 0.
  bool has_pointers = false;
  take(".R", bytes_.records, bytes_.has_records);
  take(".RA", bytes_.instructions, bytes_.has_instructions);
  take(".RPO", bytes_.pointers, has_pointers);
  take(".RAV", bytes_.available, bytes_.has_available);
}

FileSet load_file_set(Disk& disk, const std::string& set) {
  const SetOnDisk on_disk(disk, set);
  const SetBytes& b = on_disk.bytes();
  FileSet files;
  files.header = b.header;
  files.records = b.records;
  files.instructions = b.instructions;
  files.pointers = b.pointers;
  files.available = b.available;
  files.has_records = b.has_records;
  files.has_instructions = b.has_instructions;
  files.has_available = b.has_available;
  return files;
}

FileSet load_file_set(const SetName& set) {
  SetDisk disk(set);
  return load_file_set(disk, set_on_drive(set));
}

std::string header_file_bytes(const RecipeHeader& header) {
  std::string bytes;
  for (const std::string& line : header_lines(header)) bytes += line + "\r\n";
  return bytes;
}

void save_file_set(const FileSet& files, Disk& disk, const std::string& set, FileLock* held) {
  try {
    SetReplacement out(disk, set);
    // The lock comes before the first file is added, and goes to the caller only after the commit,
    // so a failure before then leaves *held unchanged.
    out.lock(".RPO");
    out.file(".R").append(files.records);
    out.file(".RPO").append(files.pointers);
    out.file(".RAV").append(files.available);
    // A set that is not full gets no .RA from here, whatever instructions holds.
    if (files.full()) out.file(".RA").append(files.instructions);
    out.file(".RNA").append(header_file_bytes(files.header));
    out.commit();
    if (held) *held = out.take_lock();
  } catch (const DeviceError& e) {
    throw ToolError(e.what());
  }
}

void save_file_set(const FileSet& files, const SetName& set) {
  SetDisk disk(set);
  save_file_set(files, disk, set_on_drive(set));
}

}  // namespace larder::tool
