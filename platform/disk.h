#pragma once
// Drives, text files, fixed-length record files and the directory listing.
// A drive letter is a directory; a file name is "B:SOUPS.RNA" (drive prefix,
// name, suffix) or, without a prefix, a file of the program disk.
// Every failure throws DeviceError (platform/errors.h).
// Implemented in disk.cpp, disk_records.cpp and disk_text.cpp.
#include <cstdint>
#include <sys/types.h>
#include <time.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/journal.h"

namespace larder {

class DriveMap {
 public:
  // Without an explicit directory, drive X is the subdirectory "X" of the
  // current directory.
  void set_drive(char letter, std::filesystem::path dir);
  void set_program_disk(std::filesystem::path dir);
  std::filesystem::path drive_dir(char letter) const;
  const std::filesystem::path& program_disk() const { return program_disk_; }
  // "B:SOUPS.RNA" -> <dir of B>/SOUPS.RNA; "TU1.R0" -> <program disk>/TU1.R0.
  // A name that is not a plain short file name (a separator, "..", a
  // character a file name cannot hold) throws DeviceError 64.
  std::filesystem::path resolve(std::string_view name) const;
  // A file of a set ("B:SOUPS", ".RAV") as resolve finds it; one still to
  // be made beside a header in another case is named in the header's case.
  std::filesystem::path resolve_in_set(std::string_view set_name, std::string_view suffix) const;
  // The folder a name ("B:SOUPS", "B:SOUPS.R") lies in.
  std::filesystem::path folder_of(std::string_view name) const;

 private:
  std::map<char, std::filesystem::path> drives_;
  std::filesystem::path program_disk_ = ".";
};

// True for 1-8 characters of letters, digits and the few punctuation marks
// a short file name may hold (no separator, no dot, no blank).
bool is_short_file_name(std::string_view name);

class Disk;

// A text file read line by line or as delimited items. Items: leading blanks
// skipped; an item that begins with a double quote runs to the next double
// quote and may hold commas; any other item ends at a comma or at the end
// of the line. Lines end with CR LF (a lone LF or CR is taken too); a final
// end-of-file character (26) is ignored.
class TextReader {
 public:
  virtual ~TextReader() = default;
  virtual std::string read_item() = 0;  // throws 62 past the end
  virtual double read_number() = 0;     // an item's value, 0 when not a number
  virtual std::string read_line() = 0;  // the rest of the line, whole
  virtual bool at_end() const = 0;
};

// A text file written anew; the lines reach their name only on commit(), so
// a failed write never leaves a half-written file behind. Lines end CR LF.
class TextWriter {
 public:
  virtual ~TextWriter() = default;
  virtual void write_line(std::string_view line) = 0;
  virtual void commit() = 0;  // throws when the data did not reach the disk
};

// Fixed-length records numbered from 1.
class RecordFile {
 public:
  virtual ~RecordFile() = default;
  virtual int record_length() const = 0;
  virtual int record_count() const = 0;  // whole records in the file
  // A record beyond the end of the file reads as blanks.
  virtual std::string get_record(int n) = 0;
  // The bytes are padded with blanks or cut to the record length.
  virtual void put_record(int n, std::string_view bytes) = 0;
  // What was put reaches the disk before this returns; nothing to do when
  // nothing was put since the last sync.
  virtual void sync() = 0;

  // Only length bytes of record n from offset (blanks beyond the end of the
  // file), into out: a test that needs part of a record reads only that.
  virtual void read_part(int n, int offset, int length, std::string& out);
  // Record n with bytes at offset, the rest as stored: one write, as
  // put_record.
  virtual void write_part(int n, int offset, std::string_view bytes);
  // As read_part, without a copy where the file holds the bytes in memory;
  // the view lasts until the next call on this file.
  virtual std::string_view peek_part(int n, int offset, int length);
  // The whole file where it is held in memory, after the check any access
  // makes; empty where it is not. Lasts as a view from peek_part does, and
  // leaves the views made before it as they are.
  virtual std::string_view held_bytes() { return {}; }

 private:
  std::string peeked_;
};

// A file of a set being made anew (platform/set_replacement.h), under a
// scratch name beside the set: appended in large blocks, patched in place
// and read back, then synced before the replacement renames it.
class NewFile {
 public:
  virtual ~NewFile() = default;
  // Gathered in memory and written a megabyte or more at a time.
  virtual void append(std::string_view bytes) = 0;
  virtual void write_at(std::uint64_t offset, std::string_view bytes) = 0;
  // Fewer bytes only at the end of the file.
  virtual void read_at(std::uint64_t offset, std::size_t length, std::string& out) = 0;
  virtual std::uint64_t size() const = 0;
  // Everything written reaches the disk before this returns.
  virtual void sync() = 0;
  virtual SetStamp stamp() = 0;
  // Where a lock can be taken on it; empty on a disk held in memory.
  virtual std::filesystem::path path() const { return {}; }
  // Its name in the set's folder.
  const std::string& scratch() const { return scratch_; }

 protected:
  std::string scratch_;
};

// A whole file's bytes as they lie, read only and without a copy where the
// disk can (mapped on a drive): for reading every record of a file once.
// The bytes last as long as the view.
class FileView {
 public:
  virtual ~FileView() = default;
  virtual std::string_view bytes() const = 0;
};

// The file whose stamp tells one set from another under the same name.
inline constexpr std::string_view kStampSuffix = ".RNA";

// A scratch file of the set: "." + the set's name + the suffix + "." and
// six letters or digits (".SOUPS.R.a8Zk2q"), in the set's folder. The text
// writer's temporary files have the same form.
bool is_scratch_of(std::string_view set_base_name, std::string_view scratch);

// What finishing a journal did.
enum class JournalFinished { nothing, save, replacement };

// 2-byte little-endian two's complement, as the pointer and available files
// store them.
std::string pack_int16(int value);
int unpack_int16(std::string_view bytes);

class Disk {
 public:
  explicit Disk(DriveMap drives);
  virtual ~Disk();

  const DriveMap& drives() const { return drives_; }
  DriveMap& drives() { return drives_; }

  std::unique_ptr<TextReader> open_input(std::string_view name);  // 53 when missing
  // A text for people to read, as platform/document_text.h makes it.
  std::unique_ptr<TextReader> open_document(std::string_view name);
  std::unique_ptr<TextWriter> open_output(std::string_view name);
  // Opening a record file that does not exist creates it empty. The file
  // stays open until close() or close_all(); it must still exist at every
  // access (once per operation, when operations are counted), so a disk
  // taken away shows at the next read or write. Opening a name again closes
  // the old file; the reference lasts until then.
  RecordFile& open_records(std::string_view name, int length);
  void close(std::string_view name);
  void close_all();
  // Syncs every open record file, then closes them all; throws the first
  // failure after closing, so a retry starts from a clean slate. A save or
  // delete ends with this: what the screen calls saved is on the disk.
  // Writes held for a set (hold_writes) are made here, all at once.
  void sync_and_close_all();

  // Saves through a journal, for the record files of one set ("B:SOUPS"):
  // what is put to them stays in memory, and is read back from there, until
  // sync_and_close_all writes it all to the journal ("B:SOUPS.RJN") and
  // syncs that before any of it reaches its own file. A save cut short
  // before then leaves the files as they were; after, finish_journal
  // completes it. close_all forgets what is held: a save that failed
  // half-way leaves nothing of itself.
  void hold_writes(std::string set_name);
  // Writes go straight through again; the journal file this disk kept is
  // removed.
  void stop_holding();
  // A whole journal left by a save or a replacement that was cut short,
  // for the set it belongs to (its stamp is the set's now): a save's
  // records, naming only the targets, written to their files and synced;
  // a replacement's scratch files still there renamed over the set's
  // files and the folder synced. The journal is voided then, and so is one
  // of another set or one that names what it may not. For whoever holds
  // the save lock exclusively, before the set is read; closes every file
  // first. Targets are asked for only for a save's journal.
  JournalFinished finish_journal_of(std::string_view set_name,
                                    const std::function<std::vector<JournalTarget>()>& targets);
  // The same, true when a journal was finished.
  bool finish_journal(std::string_view set_name, const std::vector<JournalTarget>& targets) {
    return finish_journal_of(set_name, [&] { return targets; }) != JournalFinished::nothing;
  }
  // The stamp of the set's header now (SetStamp, platform/journal.h).
  SetStamp set_stamp(std::string_view set_name) { return stamp_of(std::string(set_name) + std::string(kStampSuffix)); }
  // The scratch files a replacement or a header rewrite cut short left
  // beside the set, removed (for whoever holds the save lock, after a
  // journal was finished): how many there were.
  int remove_leftover_scratch(std::string_view set_name);
  // The names of those files in the set's folder.
  virtual std::vector<std::string> scratch_files(std::string_view set_name);
  // Whether a journal that is not void lies beside the set.
  bool journal_waiting(std::string_view set_name);
  // The journal removed, and its folder synced: before files are renamed
  // over the set, so that no older journal could be finished over them.
  void remove_journal(std::string_view set_name);
  bool is_open(std::string_view name) const;
  // Changes whenever a record file is opened or closed: a file found by
  // open_file stays valid while it is the same.
  unsigned open_generation() const { return open_generation_; }
  // The record file open under this name; nullptr when it is not open.
  RecordFile* open_file(std::string_view name) {
    auto it = open_.find(std::string(name));
    return it == open_.end() ? nullptr : it->second.get();
  }

  // Names (e.g. "SOUPS.RNA") of the files matching a pattern such as
  // "B:*.RNA", sorted; 53 when the drive's directory is missing or nothing
  // matches, 75 when it cannot be read.
  std::vector<std::string> list_directory(std::string_view pattern);

  // What counts as one operation: the files make sure that they are still
  // the ones opened at their first access in each operation, not at every
  // access. The counter, read in place at every record of a walk, changes
  // when a new operation begins (the keyboard's count of key waits);
  // without one, every access is an operation of its own.
  void set_operation_counter(const unsigned* counter) { operation_counter_ = counter; }
  std::optional<unsigned> operation() const {
    if (!operation_counter_) return std::nullopt;
    return *operation_counter_;
  }

  // For the record files: a file closed hands over what it read of
  // itself, and the same file opened again (same device and inode) takes
  // it back, so that closing and reopening does not cost a fresh read. The
  // taker still checks size and time before it trusts the bytes.
  struct KeptBytes {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    std::string bytes;
  };
  void keep_bytes(const std::filesystem::path& path, KeptBytes kept) { kept_[path.string()] = std::move(kept); }
  std::optional<KeptBytes> take_bytes(const std::filesystem::path& path, dev_t dev, ino_t ino) {
    auto it = kept_.find(path.string());
    if (it == kept_.end()) return std::nullopt;
    std::optional<KeptBytes> out;
    if (it->second.dev == dev && it->second.ino == ino) out = std::move(it->second);
    kept_.erase(it);
    return out;
  }

  // Tests: the n-th write from now (1 = the next one) fails with error 61,
  // and so does every write after it until clear_faults().
  void fail_writes_from(int n);
  void clear_faults();
  int writes_done() const { return writes_; }

  // A recipe file opened read-only: every write fails with error 70, a
  // last guard behind the commands that refuse to write.
  void set_read_only(bool on) { read_only_ = on; }
  bool read_only() const { return read_only_; }

  // Called by the files before each write; throws when a fault is planned.
  // Writes of a journal being made count as the writes they were when held.
  void count_write();

  // Whether other programs reach these files, so that a lock on them means
  // something: not for a disk held in memory.
  virtual bool shared_with_others() const { return true; }

  // The size of a file, without opening (and so creating) it; nullopt when
  // it is not there.
  virtual std::optional<std::uintmax_t> file_size(std::string_view name);
  // Its size and time of last change; not there when it is missing.
  virtual SetStamp stamp_of(std::string_view name);
  // The whole file to read (FileView); nullptr when it is not there. One
  // that is there but cannot be read (a folder) reads as empty.
  virtual std::unique_ptr<FileView> view_file(std::string_view name);

 protected:
  // Where the files live: the drives' directories here; a memory disk
  // (platform/memory_disk.h) holds them in memory instead.
  virtual std::unique_ptr<TextReader> make_reader(std::string_view name);
  virtual std::unique_ptr<TextReader> make_document(std::string_view name);
  virtual std::unique_ptr<TextWriter> make_writer(std::string_view name);
  virtual std::unique_ptr<RecordFile> make_records(std::string_view name, int length);
  // The journal file: read (at most limit bytes; nullopt when it is not
  // there); written at its start and synced, its folder synced first when
  // the file is new or folder_first says so; voided (the magic
  // overwritten, not synced: finishing a journal again changes nothing);
  // removed, with the folder synced after when synced says so (even when
  // it was not there: an unlink before may not have reached the disk).
  virtual std::optional<std::string> read_journal_file(std::string_view name, std::size_t limit);
  virtual void write_journal_file(std::string_view name, std::string_view bytes, bool folder_first = false);
  virtual void void_journal_file(std::string_view name);
  virtual void remove_journal_file(std::string_view name, bool synced);

  // Scratch files of a set being replaced (SetReplacement): made empty
  // beside the set; renamed over the set's file of a suffix (false when
  // the scratch file is not there); removed. sync_folder makes
  // the names made, renamed and removed in the set's folder last.
  virtual std::unique_ptr<NewFile> make_new_file(std::string_view set_name, std::string_view suffix);
  virtual bool rename_scratch(std::string_view set_name, const std::string& scratch, std::string_view suffix);
  virtual void sync_folder(std::string_view set_name);
  virtual void remove_scratch(std::string_view set_name, const std::string& scratch);

 private:
  friend class SetReplacement;
  struct Open;
  void commit_held();
  JournalFinished finish_save(std::string_view set_name, const Journal& head, std::string_view bytes,
                              const std::vector<JournalTarget>& targets);
  JournalFinished finish_replacement(std::string_view set_name, const Journal& journal);
  bool journal_waiting_named(const std::string& journal);
  // The journal file this disk kept open, closed; removed when void.
  void close_journal_file() noexcept;
  std::string journal_name(std::string_view set_name) const { return std::string(set_name) + ".RJN"; }
  std::string held_set_;
  bool applying_ = false;
  // The journal file kept open from one save to the next.
  int journal_fd_ = -1;
  std::string journal_fd_name_;
  DriveMap drives_;
  std::map<std::string, std::unique_ptr<RecordFile>> open_;
  int writes_ = 0;
  std::optional<int> fail_from_;
  bool read_only_ = false;
  const unsigned* operation_counter_ = nullptr;
  std::map<std::string, KeptBytes> kept_;
  unsigned open_generation_ = 0;
};

}  // namespace larder
