/*
 * Keeps a whole disk in a map from file name to string and runs record, text, new-file and journal
 * work on it. A step that can fail goes through operation(), which counts it, may note it and may
 * throw the planned fault; the logged_ functions then record what changed, once start_power_log
 * has switched logging on. Each file also has a number in numbers_, which moves with it on a
 * rename. crash_states replays the log by these numbers to work out what a power loss could leave,
 * and restore puts one such state back into the map.
 */
#include "platform/memory_disk.h"

#include <algorithm>
#include <unordered_map>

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
  // An optional drive comes off first, then the name splits at its first point: "B:SOUPS.R" is
  // checked as "SOUPS" and "R". A second point falls into the extension, which may have three
  // characters at most.
  std::string_view rest = name;
  if (rest.size() >= 2 && rest[1] == ':' && is_drive_letter(rest[0])) rest.remove_prefix(2);
  const std::size_t dot = rest.find('.');
  const bool ok = dot == std::string_view::npos
                      ? is_short_file_name(rest)
                      : is_short_file_name(rest.substr(0, dot)) && rest.size() - dot - 1 <= 3 &&
                            is_short_file_name(rest.substr(dot + 1));
  if (!ok) throw DeviceError(error::bad_file_name, "bad file name: " + std::string(name));
}

// Records lie end to end in the map's own string, with no header, so a write shows in the file's
// size at once. The string is held by reference: other entries may come and go, but this one must
// stay in the map while the object is used.
class MemoryRecordFile : public RecordFile {
 public:
  MemoryRecordFile(MemoryDisk& disk, std::string name, std::string& bytes, int length)
      : disk_(disk), name_(std::move(name)), bytes_(bytes), length_(length) {}

  int record_length() const override { return length_; }
  // A partial record at the end is not counted: 250 bytes in records of 100 give 2, though
  // get_record(3) still returns the last 50 bytes padded with blanks.
  int record_count() const override { return static_cast<int>(bytes_.size() / static_cast<std::size_t>(length_)); }

  std::string get_record(int n) override {
    // Taken before operation(), so a record number below 1 throws without using up a counted
    // operation.
    const std::size_t at = offset(n);
    disk_.operation("read", name_);
    // Made from the bytes at once: the pointer file is read a record at a time.
    const auto length = static_cast<std::size_t>(length_);
    // The first test keeps the subtraction from wrapping below zero when the record starts past
    // the end.
    if (at <= bytes_.size() && length <= bytes_.size() - at) return std::string(bytes_.data() + at, length);
    std::string record(length, ' ');
    if (at < bytes_.size()) bytes_.copy(record.data(), length, at);
    return record;
  }

  void put_record(int n, std::string_view bytes) override {
    const std::size_t at = offset(n);
    disk_.operation("write", name_);
    disk_.count_write();
    std::string record(bytes.substr(0, static_cast<std::size_t>(length_)));
    record.resize(static_cast<std::size_t>(length_), ' ');
    // Records skipped over are written as blanks, in the same write.
    const std::size_t from = std::min(at, bytes_.size());
    // The old size had to go into from before this line grows the string. With records of 10 and
    // 20 bytes stored, record 5 starts at 40: from is 20, the string grows to 50, and the log gets
    // one write of 30 bytes at 20.
    if (bytes_.size() < at + record.size()) bytes_.resize(at + record.size(), ' ');
    bytes_.replace(at, record.size(), record);
    disk_.logged_write(name_, from, std::string_view(bytes_).substr(from, at + record.size() - from));
    unsynced_ = true;
  }

  void sync() override {
    // With nothing written since the last sync, the call is neither counted nor logged, which
    // matters when counting towards a planned fault.
    if (!unsynced_) return;
    disk_.operation("sync", name_);
    disk_.logged_sync(name_);
    // Reached only when operation() did not throw, so a sync that failed can be tried again.
    unsynced_ = false;
  }

 private:
  std::size_t offset(int n) const {
    if (n < 1) throw DeviceError(error::device_io, "record number below 1");
    // Records count from 1: record 3 of length 100 starts at 200. Both factors are widened first,
    // so the product is not worked out in int.
    return static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(length_);
  }

  MemoryDisk& disk_;
  std::string name_;
  std::string& bytes_;
  int length_;
  bool unsynced_ = false;
};

// Lines gather in text_ and the map changes only in commit, so a writer dropped before that leaves
// the old file as it was.
class MemoryTextWriter : public TextWriter {
 public:
  MemoryTextWriter(MemoryDisk& disk, std::string name) : disk_(disk), name_(std::move(name)) {}

  void write_line(std::string_view line) override {
    disk_.operation("write", name_);
    disk_.count_write();
    text_ += line;
    text_ += "\r\n";
  }

  // As the drive's writer does it: a scratch file written and synced,
  // renamed over the name, the folder synced.
  void commit() override {
    // The one counted operation of the whole commit. A fault here comes before anything is logged
    // or changed.
    disk_.operation("rename", name_);
    const std::string scratch = disk_.scratch_name(name_);
    // The scratch file exists only in numbers_ and the power log, not in files. The rename then
    // gives the target this new number, so its stamp changes even when the text does not.
    disk_.logged_create(scratch);
    disk_.logged_write(scratch, 0, text_);
    disk_.logged_sync(scratch);
    disk_.logged_rename(scratch, name_);
    disk_.logged_sync_folder(name_);
    disk_.files[name_] = text_;
  }

 private:
  MemoryDisk& disk_;
  std::string name_;
  std::string text_;
};

// Written in blocks, as the drive's new files are.
constexpr std::size_t kBlock = 1 << 20;

// The file is the stored string followed by buffer_: byte i of the buffer belongs at
// stored().size() + i. Whatever needs the bytes in one place flushes first.
class MemoryNewFile : public NewFile {
 public:
  MemoryNewFile(MemoryDisk& disk, std::string key, std::size_t folder_length) : disk_(disk), key_(std::move(key)) {
    // The name without its folder, "B:.SOUPS.R.000012" becoming ".SOUPS.R.000012"; rename_scratch
    // and remove_scratch put the folder back in front.
    scratch_ = key_.substr(folder_length);
    // Makes the entry, since stored() throws when there is none.
    disk_.files[key_];
    disk_.logged_create(key_);
  }

  void append(std::string_view bytes) override {
    buffer_ += bytes;
    // The flush is a counted write, so an append that fills the block can throw the planned fault.
    if (buffer_.size() >= kBlock) flush();
  }

  void write_at(std::uint64_t offset, std::string_view bytes) override {
    std::string& file = stored();
    // A write wholly inside the buffer is changed there and counts as no operation. With 100 bytes
    // stored and 50 buffered, 10 bytes at 120 replace buffer bytes 20 to 29; 10 bytes at 145 would
    // end past 150, so they take the flush below.
    if (offset >= file.size() && offset + bytes.size() <= file.size() + buffer_.size()) {
      buffer_.replace(static_cast<std::size_t>(offset - file.size()), bytes.size(), bytes);
      return;
    }
    flush();
    write_out(static_cast<std::size_t>(offset), bytes);
  }

  void read_at(std::uint64_t offset, std::size_t length, std::string& out) override {
    flush();
    const std::string& file = stored();
    // substr throws for a start past the end, hence the test; a read that runs over the end comes
    // back short.
    out = offset < file.size() ? file.substr(static_cast<std::size_t>(offset), length) : std::string();
  }

  std::uint64_t size() const override {
    auto it = disk_.files.find(key_);
    return (it == disk_.files.end() ? 0 : it->second.size()) + buffer_.size();
  }

  void sync() override {
    // Must come before the sync is logged, or the buffered bytes would land after it and still
    // count as losable.
    flush();
    disk_.operation("sync", key_);
    disk_.logged_sync(key_);
  }

  SetStamp stamp() override {
    flush();
    // Built like stamp_of, and the number survives a rename, so the stamp still matches once the
    // file has its final name.
    return {true, stored().size(), static_cast<std::int64_t>(disk_.number_of(key_)), 0};
  }

 private:
  // Looked up at each use, because the entry can be removed or renamed while this object lives.
  std::string& stored() {
    auto it = disk_.files.find(key_);
    if (it == disk_.files.end()) throw DeviceError(error::disk_not_ready, "scratch file gone: " + key_);
    return it->second;
  }
  void flush() {
    if (buffer_.empty()) return;
    const std::string bytes = std::move(buffer_);
    // A moved-from string has an unspecified value, so it is emptied outright.
    buffer_.clear();
    write_out(stored().size(), bytes);
  }
  void write_out(std::size_t at, std::string_view bytes) {
    disk_.operation("write", key_);
    disk_.count_write();
    std::string& file = stored();
    const std::size_t from = std::min(at, file.size());
    // A gap before the new bytes is filled with NULs, where record files use blanks, and is logged
    // as part of the same write.
    if (file.size() < at + bytes.size()) file.resize(at + bytes.size(), '\0');
    file.replace(at, bytes.size(), bytes);
    disk_.logged_write(key_, from, std::string_view(file).substr(from, at + bytes.size() - from));
  }

  MemoryDisk& disk_;
  std::string key_;
  std::string buffer_;
};

// "B:" of "B:SOUPS.R"; nothing for a name of the program disk.
std::string_view folder_of(std::string_view name) {
  // The result points into name, which has to outlive it.
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon + 1);
}

}  // namespace

MemoryDisk::MemoryDisk() : Disk(DriveMap()) {}

void MemoryDisk::operation(const char* what, std::string_view name) {
  // Noted before the fault test, so a failed operation is the last entry in the log.
  if (keep_log) log.push_back(std::string(what) + " " + std::string(name));
  // Equality makes the fault strike once. After 3 operations fail_operation(1) sets 4, the next
  // one; the initial 0 is never met because the count is raised first.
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
  auto it = files.find(name);
  if (it == files.end()) {
    // The empty file appears at once, even if no record is ever put. Its creation is logged for
    // power loss but not counted, so a planned fault cannot hit it.
    it = files.emplace(std::string(name), std::string()).first;
    logged_create(name);
  }
  return std::make_unique<MemoryRecordFile>(*this, std::string(name), it->second, length);
}

std::unique_ptr<FileView> MemoryDisk::view_file(std::string_view name) {
  check_name(name);
  auto it = files.find(name);
  if (it == files.end()) return nullptr;
  operation("read", name);
  struct View : FileView {
    explicit View(std::string_view b) : b(b) {}
    std::string_view bytes() const override { return b; }
    std::string_view b;
  };
  return std::make_unique<View>(it->second);
}

SetStamp MemoryDisk::stamp_of(std::string_view name) {
  check_name(name);
  auto it = files.find(name);
  if (it == files.end()) return {};
  return {true, it->second.size(), static_cast<std::int64_t>(number_of(name)), 0};
}

std::optional<std::string> MemoryDisk::read_journal_file(std::string_view name, std::size_t limit) {
  // The result is dropped; the call is made for its check of the name.
  drives().resolve(name);
  auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  operation("read", name);
  return it->second.substr(0, limit);
}

void MemoryDisk::write_journal_file(std::string_view name, std::string_view bytes, bool folder_first) {
  drives().resolve(name);
  // Comes before the file is made, so a fault here leaves no empty journal behind.
  operation("write", name);
  auto it = files.find(name);
  const bool made = it == files.end();
  if (made) {
    it = files.emplace(std::string(name), std::string()).first;
    logged_create(name);
  }
  // A new name is made durable before the bytes go in, so a later sync of the bytes is not wasted
  // on a file whose name can still be lost. folder_first asks the same for a file that already
  // exists.
  if (made || folder_first) logged_sync_folder(name);
  std::string& file = it->second;
  // The file grows but does not shrink: 300 bytes written over 500 leave the old bytes from 300 on
  // in place.
  if (file.size() < bytes.size()) file.resize(bytes.size());
  file.replace(0, bytes.size(), bytes);
  logged_write(name, 0, bytes);
  // A second counted operation: a fault here leaves the new bytes in the file with no sync logged
  // for them.
  operation("sync", name);
  logged_sync(name);
}

void MemoryDisk::void_journal_file(std::string_view name) {
  drives().resolve(name);
  auto it = files.find(name);
  if (it == files.end()) return;
  operation("write", name);
  const std::string blank(kJournalMagic.size(), '\0');
  // Only the start is blanked and the rest stays. A file shorter than the blank grows to its
  // length, which agrees with the write logged below. No sync follows, so a power loss may bring
  // the old start back.
  it->second.replace(0, std::min(it->second.size(), blank.size()), blank);
  logged_write(name, 0, blank);
}

void MemoryDisk::remove_journal_file(std::string_view name, bool synced) {
  drives().resolve(name);
  auto it = files.find(name);
  if (it != files.end()) {
    operation("remove", name);
    files.erase(it);
    logged_remove(name);
  }
  // Done even when the file was already gone, since an earlier removal may still be waiting for
  // its folder sync.
  if (synced) logged_sync_folder(name);
}

std::unique_ptr<NewFile> MemoryDisk::make_new_file(std::string_view set_name, std::string_view suffix) {
  const std::string target = std::string(set_name) + std::string(suffix);
  // The check is on the final name; a scratch name begins with a point and has too much after it
  // to pass.
  check_name(target);
  return std::make_unique<MemoryNewFile>(*this, scratch_name(target), folder_of(set_name).size());
}

bool MemoryDisk::rename_scratch(std::string_view set_name, const std::string& scratch, std::string_view suffix) {
  const std::string from = std::string(folder_of(set_name)) + scratch;
  const std::string to = std::string(set_name) + std::string(suffix);
  check_name(to);
  auto it = files.find(from);
  if (it == files.end()) return false;
  operation("rename", to);
  // Moved out before the erase, which destroys the string. A file already under the new name is
  // replaced.
  std::string bytes = std::move(it->second);
  files.erase(it);
  files[to] = std::move(bytes);
  logged_rename(from, to);
  return true;
}

void MemoryDisk::sync_folder(std::string_view set_name) { logged_sync_folder(set_name); }

std::vector<std::string> MemoryDisk::scratch_files(std::string_view set_name) {
  const std::string_view folder = folder_of(set_name);
  const std::string_view base = set_name.substr(folder.size());
  const std::string prefix = std::string(folder) + "." + std::string(base) + ".";
  std::vector<std::string> found;
  // Keys are sorted, so those with the prefix ("B:.SOUPS." for "B:SOUPS") stand together and the
  // loop can stop at the first without it.
  for (auto it = files.lower_bound(prefix); it != files.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
    if (is_scratch_of(base, std::string_view(it->first).substr(folder.size())))
      found.push_back(it->first.substr(folder.size()));
  return found;
}

void MemoryDisk::remove_scratch(std::string_view set_name, const std::string& scratch) {
  const std::string key = std::string(folder_of(set_name)) + scratch;
  auto it = files.find(key);
  if (it == files.end()) return;
  files.erase(it);
  logged_remove(key);
}

std::string MemoryDisk::scratch_name(std::string_view name) {
  const std::string_view folder = folder_of(name);
  std::string serial = std::to_string(next_number_ % 1000000);
  // The remainder has six digits at most, so the padding count cannot go below zero. The serial is
  // the number the next create will take; two names asked for the same file with no new number
  // given out between them are equal.
  serial.insert(0, 6 - serial.size(), '0');
  return std::string(folder) + "." + std::string(name.substr(folder.size())) + "." + serial;
}

std::uint64_t MemoryDisk::number_of(std::string_view name) {
  auto it = numbers_.find(name);
  if (it != numbers_.end()) return it->second;
  const std::uint64_t n = next_number_++;
  numbers_.emplace(std::string(name), n);
  return n;
}

void MemoryDisk::logged_write(std::string_view name, std::uint64_t offset, std::string_view bytes) {
  // The numbers are kept up even while logging is off, as stamps and scratch names use them; only
  // the log entries are skipped.
  if (!logging_) return;
  PowerOp op;
  op.kind = PowerOp::write;
  op.number = number_of(name);
  op.offset = offset;
  op.bytes = std::string(bytes);
  power_log_.push_back(std::move(op));
}

void MemoryDisk::logged_sync(std::string_view name) {
  // A sync left out gets no entry, so crash_states goes on treating the earlier writes as losable.
  if (!logging_ || !sync_kept("sync " + std::string(name))) return;
  PowerOp op;
  op.kind = PowerOp::sync;
  op.number = number_of(name);
  power_log_.push_back(std::move(op));
}

void MemoryDisk::logged_create(std::string_view name) {
  const std::uint64_t n = next_number_++;
  // A file made again under an old name gets a fresh number, which tells it from its predecessor.
  numbers_.insert_or_assign(std::string(name), n);
  if (!logging_) return;
  PowerOp op;
  op.kind = PowerOp::create;
  op.name = std::string(name);
  op.number = n;
  power_log_.push_back(std::move(op));
}

void MemoryDisk::logged_rename(std::string_view from, std::string_view to) {
  const std::uint64_t n = number_of(from);
  // number_of has just made sure of an entry, so find cannot return end(), which erase does not
  // accept.
  numbers_.erase(numbers_.find(from));
  numbers_.insert_or_assign(std::string(to), n);
  if (!logging_) return;
  PowerOp op;
  op.kind = PowerOp::rename;
  op.name = std::string(from);
  op.to = std::string(to);
  op.number = n;
  power_log_.push_back(std::move(op));
}

void MemoryDisk::logged_remove(std::string_view name) {
  const std::uint64_t n = number_of(name);
  numbers_.erase(numbers_.find(name));
  if (!logging_) return;
  PowerOp op;
  op.kind = PowerOp::remove;
  op.name = std::string(name);
  op.number = n;
  power_log_.push_back(std::move(op));
}

void MemoryDisk::logged_sync_folder(std::string_view name) {
  const std::string folder(folder_of(name));
  if (!logging_ || !sync_kept("sync folder " + folder)) return;
  PowerOp op;
  op.kind = PowerOp::sync_folder;
  op.name = folder;
  power_log_.push_back(std::move(op));
}

void MemoryDisk::start_power_log() {
  power_start_.clear();
  for (const auto& [name, bytes] : files) power_start_[name] = {number_of(name), bytes};
  power_log_.clear();
  logging_ = true;
}

void MemoryDisk::restore(const State& state) {
  // Open record files refer to strings in the map, so they are closed before it is cleared.
  close_all();
  files.clear();
  numbers_.clear();
  for (const auto& [name, file] : state) {
    files[name] = file.bytes;
    numbers_[name] = file.number;
    // Keeps new numbers above every restored one, so no two files share a number.
    next_number_ = std::max(next_number_, file.number + 1);
  }
}

namespace {

// One thing a power loss may keep or lose: a name change, or a 512-byte
// piece of a write (a piece is what a sector holds of it).
struct Unit {
  // Index into power_log_; the pieces of one write share it.
  std::size_t op = 0;
  bool name_change = false;
  std::uint64_t offset = 0;  // a piece: where in the file, and how much
  std::size_t length = 0;
};

constexpr std::uint64_t kSector = 512;
// Every combination of the name changes up to this many.
constexpr std::size_t kAllCombinations = 6;

}  // namespace

// Works in three stages. The log is replayed to part what is durable from what is pending; the
// pending part is cut into units, each a name change or a sector piece; then each mask, one flag
// per unit for kept or lost, is laid over the durable state, and equal results are dropped. It
// samples the combinations rather than trying all of them, as these double with each unit.
std::vector<MemoryDisk::State> MemoryDisk::crash_states(std::size_t ops) const {
  ops = std::min(ops, power_log_.size());
  // Replayed up to the crash: what is on the disk for certain, and what
  // since the last sync may or may not be.
  std::map<std::string, std::uint64_t, std::less<>> durable_names;
  std::map<std::uint64_t, std::string> durable_bytes, bytes_now;
  for (const auto& [name, file] : power_start_) {
    durable_names[name] = file.number;
    durable_bytes[file.number] = file.bytes;
    bytes_now[file.number] = file.bytes;
  }
  std::vector<std::size_t> pending_names;
  std::map<std::uint64_t, std::vector<std::size_t>> pending_writes;
  // Changes are matched by number as well as name. If the create of a scratch file was lost, its
  // rename does nothing and the target name keeps its older file.
  auto apply_name_change = [this](std::map<std::string, std::uint64_t, std::less<>>& names, std::size_t k) {
    const PowerOp& op = power_log_[k];
    if (op.kind == PowerOp::create) {
      names[op.name] = op.number;
    } else if (op.kind == PowerOp::rename) {
      auto it = names.find(op.name);
      if (it == names.end() || it->second != op.number) return;  // its making was lost
      names.erase(it);
      names[op.to] = op.number;
    } else if (op.kind == PowerOp::remove) {
      auto it = names.find(op.name);
      if (it != names.end() && it->second == op.number) names.erase(it);
    }
  };
  auto write_into = [](std::string& file, std::uint64_t at, std::string_view bytes) {
    // When an earlier piece is lost and a later one kept, the gap reads as NULs: a new file
    // keeping only bytes 512 to 1023 has 512 NULs in front.
    if (file.size() < at + bytes.size()) file.resize(static_cast<std::size_t>(at + bytes.size()), '\0');
    file.replace(static_cast<std::size_t>(at), bytes.size(), bytes);
  };
  for (std::size_t k = 0; k < ops; ++k) {
    const PowerOp& op = power_log_[k];
    switch (op.kind) {
      case PowerOp::write:
        write_into(bytes_now[op.number], op.offset, op.bytes);
        pending_writes[op.number].push_back(k);
        break;
      case PowerOp::sync:
        // One sync settles every earlier write to the file, under whatever name they were made.
        durable_bytes[op.number] = bytes_now[op.number];
        pending_writes[op.number].clear();
        break;
      case PowerOp::create:
        bytes_now.emplace(op.number, std::string());
        // Durable as empty from the start: if the name survives but the writes do not, the file is
        // found with no bytes.
        durable_bytes.emplace(op.number, std::string());
        pending_names.push_back(k);
        break;
      case PowerOp::rename:
      case PowerOp::remove: pending_names.push_back(k); break;
      case PowerOp::sync_folder: {
        std::vector<std::size_t> left;
        for (std::size_t p : pending_names) {
          const PowerOp& change = power_log_[p];
          if (std::string_view(folder_of(change.name)) == op.name)
            apply_name_change(durable_names, p);
          else
            left.push_back(p);
        }
        // The rest stay in log order, which matters because a rename depends on the create before
        // it.
        pending_names = std::move(left);
        break;
      }
    }
  }

  std::vector<Unit> units;
  for (std::size_t p : pending_names) units.push_back({p, true, 0, 0});
  for (const auto& [number, writes] : pending_writes)
    for (std::size_t w : writes) {
      const PowerOp& op = power_log_[w];
      const std::uint64_t end = op.offset + op.bytes.size();
      // Pieces end at sector borders of the file, not of the write: 1000 bytes at 300 give 212 at
      // 300, 512 at 512 and 276 at 1024.
      for (std::uint64_t at = op.offset; at < end; at = (at / kSector + 1) * kSector)
        units.push_back({w, false, at, static_cast<std::size_t>(std::min(end, (at / kSector + 1) * kSector) - at)});
    }
  // Puts the units in order of time, so a prefix means all that happened before some moment. The
  // pieces of one write stay side by side, which the loop over whole operations relies on.
  std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.op < b.op; });

  const std::size_t n = units.size();
  std::vector<std::vector<bool>> masks;
  masks.emplace_back(n, true);
  masks.emplace_back(n, false);
  for (std::size_t u = 0; u < n; ++u) {
    // With three units and u = 1 the masks are 101, 010 and 100.
    std::vector<bool> lost_alone(n, true), kept_alone(n, false), prefix(n, false);
    lost_alone[u] = false;
    kept_alone[u] = true;
    for (std::size_t v = 0; v < u; ++v) prefix[v] = true;
    masks.push_back(std::move(lost_alone));
    masks.push_back(std::move(kept_alone));
    masks.push_back(std::move(prefix));
  }
  // Whole operations (all pieces of one write) lost alone or kept alone.
  for (std::size_t u = 0; u < n; ++u) {
    if (u > 0 && units[u - 1].op == units[u].op) continue;
    std::vector<bool> lost(n, true), kept(n, false);
    for (std::size_t v = u; v < n && units[v].op == units[u].op; ++v) {
      lost[v] = false;
      kept[v] = true;
    }
    masks.push_back(std::move(lost));
    masks.push_back(std::move(kept));
  }
  std::vector<std::size_t> name_units;
  for (std::size_t u = 0; u < n; ++u)
    if (units[u].name_change) name_units.push_back(u);
  if (name_units.size() <= kAllCombinations)
    for (unsigned bits = 0; bits < (1u << name_units.size()); ++bits)
      for (bool writes_kept : {true, false}) {
        // At most 64 combinations, each once with all the writes kept and once with none. Bit k
        // stands for the k-th pending name change, so bits = 5 keeps the first and the third.
        std::vector<bool> mask(n, writes_kept);
        for (std::size_t k = 0; k < name_units.size(); ++k) mask[name_units[k]] = ((bits >> k) & 1u) != 0;
        masks.push_back(std::move(mask));
      }

  std::vector<State> states;
  std::unordered_map<std::size_t, std::vector<std::size_t>> seen;  // a state's hash: the states with it
  for (const std::vector<bool>& mask : masks) {
    std::map<std::string, std::uint64_t, std::less<>> names = durable_names;
    std::map<std::uint64_t, std::string> bytes;
    for (std::size_t u = 0; u < n; ++u)
      if (mask[u] && units[u].name_change) apply_name_change(names, units[u].op);
    // The names are settled first, so bytes are loaded only for files that still have one; pieces
    // for other files are skipped below.
    for (const auto& [name, number] : names) bytes.emplace(number, durable_bytes[number]);
    for (std::size_t u = 0; u < n; ++u) {
      if (!mask[u] || units[u].name_change) continue;
      const PowerOp& op = power_log_[units[u].op];
      auto it = bytes.find(op.number);
      if (it == bytes.end()) continue;
      write_into(
          it->second, units[u].offset,
          std::string_view(op.bytes).substr(static_cast<std::size_t>(units[u].offset - op.offset), units[u].length));
    }
    State state;
    std::size_t hash = 0;
    for (const auto& [name, number] : names) {
      const File& file = state[name] = {number, bytes[number]};
      // The hash only narrows the search; the full comparison below decides. Names come in sorted
      // order, so equal states get equal hashes.
      hash = hash * 31 + std::hash<std::string>()(name) + std::hash<std::string>()(file.bytes) + number;
    }
    std::vector<std::size_t>& same_hash = seen[hash];
    if (std::none_of(same_hash.begin(), same_hash.end(), [&](std::size_t k) { return states[k] == state; })) {
      // The index is taken before the push, when size() is still the place the new state will get.
      same_hash.push_back(states.size());
      states.push_back(std::move(state));
    }
  }
  return states;
}

}  // namespace larder
