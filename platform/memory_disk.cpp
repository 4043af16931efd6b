/*
 * Keeps a disk's files as strings in the files map and answers the Disk calls from them. Names are
 * checked before the lookup. Reads, writes, syncs, renames and removals are announced to
 * operation(), which logs and counts them and throws the planned fault before the step is carried
 * out. Record files change the map's string in place, while a text writer collects its lines and
 * replaces the entry only at commit.
 */
#include "platform/memory_disk.h"

#include <algorithm>

#include "platform/disk_files.h"
#include "platform/document_text.h"
#include "platform/errors.h"

namespace larder {

namespace {

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The name held to the rules DriveMap::resolve holds it to, without the
// look for it in a directory (two system calls and a few paths at every
// open) that a disk in memory has no use for.
void check_name(std::string_view name) {
  std::string_view rest = name;
  if (rest.size() >= 2 && rest[1] == ':' && is_drive_letter(rest[0])) rest.remove_prefix(2);
  const std::size_t dot = rest.find('.');
  // "B:SOUPS.R" has lost its "B:" here; the point at 5 splits it into "SOUPS" and "R", an
  // extension of 7 - 5 - 1 = 1 character. A name without a point is checked whole.
  const bool ok = dot == std::string_view::npos
                      ? is_short_file_name(rest)
                      : is_short_file_name(rest.substr(0, dot)) && rest.size() - dot - 1 <= 3 &&
                            is_short_file_name(rest.substr(dot + 1));
  if (!ok) throw DeviceError(error::bad_file_name, "bad file name: " + std::string(name));
}

class MemoryRecordFile : public RecordFile {
 public:
  MemoryRecordFile(MemoryDisk& disk, std::string name, std::string& bytes, int length)
      : disk_(disk), name_(std::move(name)), bytes_(bytes), length_(length) {}

  int record_length() const override { return length_; }
  // A partial record at the end is not counted: 25 bytes at length 10 make 2 records.
  int record_count() const override { return static_cast<int>(bytes_.size() / static_cast<std::size_t>(length_)); }

  std::string get_record(int n) override {
    const std::size_t at = offset(n);
    disk_.operation("read", name_);
    // Made from the bytes at once: the pointer file is read a record at a time.
    const auto length = static_cast<std::size_t>(length_);
    // The sizes are unsigned, so the subtraction may run only once at is known not to exceed the
    // size.
    if (at <= bytes_.size() && length <= bytes_.size() - at) return std::string(bytes_.data() + at, length);
    std::string record(length, ' ');
    // A record past the end stays all blanks, and a partial one keeps blanks after its bytes. The
    // test is needed because copy() throws for a start beyond the size.
    if (at < bytes_.size()) bytes_.copy(record.data(), length, at);
    return record;
  }

  void put_record(int n, std::string_view bytes) override {
    const std::size_t at = offset(n);
    disk_.operation("write", name_);
    disk_.count_write();
    std::string record(bytes.substr(0, static_cast<std::size_t>(length_)));
    record.resize(static_cast<std::size_t>(length_), ' ');
    // Writing past the end fills the gap with blanks: record 3 of length 10 in an empty file
    // starts at 20, so the file grows to 30.
    if (bytes_.size() < at + record.size()) bytes_.resize(at + record.size(), ' ');
    bytes_.replace(at, record.size(), record);
    unsynced_ = true;
  }

  void sync() override {
    // A file with nothing new costs no operation. The flag falls only after operation() returns,
    // so a failed sync is tried again by the next call.
    if (!unsynced_) return;
    disk_.operation("sync", name_);
    unsynced_ = false;
  }

 private:
  std::size_t offset(int n) const {
    if (n < 1) throw DeviceError(error::device_io, "record number below 1");
    return static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(length_);
  }

  MemoryDisk& disk_;
  std::string name_;
  std::string& bytes_;
  int length_;
  bool unsynced_ = false;
};

class MemoryTextWriter : public TextWriter {
 public:
  MemoryTextWriter(MemoryDisk& disk, std::string name) : disk_(disk), name_(std::move(name)) {}

  void write_line(std::string_view line) override {
    disk_.operation("write", name_);
    disk_.count_write();
    text_ += line;
    text_ += "\r\n";
  }

  void commit() override {
    // A fault here leaves the old entry as it was, and so does dropping the writer without a
    // commit.
    disk_.operation("rename", name_);
    disk_.files[name_] = text_;
  }

 private:
  MemoryDisk& disk_;
  std::string name_;
  std::string text_;
};

}  // namespace

MemoryDisk::MemoryDisk() : Disk(DriveMap()) {}

void MemoryDisk::operation(const char* what, std::string_view name) {
  if (keep_log) log.push_back(std::string(what) + " " + std::string(name));
  // The count goes up before the comparison, so the initial fail_at_ of 0 matches nothing. After 5
  // operations fail_operation(1) sets 6: the next call throws, already logged, and the count then
  // moves past it.
  if (++operations_ == fail_at_)
    throw DeviceError(error::device_io, "planned fault: " + std::string(what) + " " + std::string(name));
}

std::optional<std::uintmax_t> MemoryDisk::file_size(std::string_view name) {
  check_name(name);
  auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  return it->second.size();
}

std::unique_ptr<TextReader> MemoryDisk::make_reader(std::string_view name) {
  check_name(name);
  auto it = files.find(name);
  if (it == files.end()) throw DeviceError(error::file_not_found, "file not found: " + std::string(name));
  operation("read", name);
  return disk_files::text_reader_over(it->second);
}

std::unique_ptr<TextReader> MemoryDisk::make_document(std::string_view name) {
  check_name(name);
  auto it = files.find(name);
  if (it == files.end()) throw DeviceError(error::file_not_found, "file not found: " + std::string(name));
  operation("read", name);
  return disk_files::text_reader_over(document_to_cp437(it->second));
}

std::unique_ptr<TextWriter> MemoryDisk::make_writer(std::string_view name) {
  check_name(name);
  return std::make_unique<MemoryTextWriter>(*this, std::string(name));
}

std::unique_ptr<RecordFile> MemoryDisk::make_records(std::string_view name, int length) {
  check_name(name);
  if (length < 1) throw DeviceError(error::device_io, "record length below 1");
  // The lookup makes an empty entry for a missing name. The record file keeps a reference to that
  // string, which std::map leaves valid while other entries come and go, but not once this one is
  // erased.
  return std::make_unique<MemoryRecordFile>(*this, std::string(name), files[std::string(name)], length);
}

std::optional<std::string> MemoryDisk::read_journal_file(std::string_view name, std::size_t limit) {
  drives().resolve(name);
  auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  operation("read", name);
  return it->second.substr(0, limit);
}

void MemoryDisk::write_journal_file(std::string_view name, std::string_view bytes) {
  drives().resolve(name);
  operation("write", name);
  std::string& file = files[std::string(name)];
  if (file.size() < bytes.size()) file.resize(bytes.size());
  // Bytes beyond the new ones stay: 60 written over 100 leave the last 40. A fault at the sync
  // below comes with the new bytes already in place.
  file.replace(0, bytes.size(), bytes);
  operation("sync", name);
}

void MemoryDisk::void_journal_file(std::string_view name) {
  drives().resolve(name);
  auto it = files.find(name);
  if (it == files.end()) return;
  operation("write", name);
  it->second.replace(0, std::min(it->second.size(), kJournalMagic.size()), kJournalMagic.size(), '\0');
}

void MemoryDisk::remove_journal_file(std::string_view name, bool) {
  drives().resolve(name);
  auto it = files.find(name);
  if (it == files.end()) return;
  operation("remove", name);
  files.erase(it);
}

}  // namespace larder
