#pragma once
// A disk whose files are strings in memory, keyed by the name the program
// uses ("B:SOUPS.R"). The fuzz targets and tests use it to run thousands of
// file sets a second; names are still checked as on a real drive, and
// writes count towards the planned faults.
//
// It also keeps what a power loss could take away: a write since the last
// sync of its file may be lost, whole or in 512-byte pieces, and a create,
// rename or remove since the last sync of its folder (the drive) may be
// lost too. From start_power_log on, every such operation is logged, and
// crash_states gives what a power loss after any number of them could
// leave (a kill, which keeps everything, among them).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"

namespace larder {

class MemoryDisk : public Disk {
 public:
  MemoryDisk();
  // Changing the map while a record file over one of its entries is open
  // is the caller's lookout; close first.
  std::map<std::string, std::string, std::less<>> files;

  std::optional<std::uintmax_t> file_size(std::string_view name) override;
  // Size and the file's own number (which a rename keeps) as its time.
  SetStamp stamp_of(std::string_view name) override;
  // A view of the string itself: the map must not change while it lives.
  std::unique_ptr<FileView> view_file(std::string_view name) override;
  bool shared_with_others() const override { return false; }
  std::vector<std::string> scratch_files(std::string_view set_name) override;

  // Faults: the n-th operation from now (1 = the next) fails once with
  // error 57. Opening a text file to read, reading a record, writing a
  // record or a line, a sync, and the rename of a written text file each
  // count as one; so do the journal's read, write, sync and removal, and a
  // replacement's writes and renames.
  void fail_operation(long n) { fail_at_ = operations_ + n; }
  long operations() const { return operations_; }
  // "write B:SOUPS.R", "sync B:SOUPS.R", "rename B:SOUPS.RNA", "read ...",
  // in order, while keep_log is set: what a test asks when it wants to
  // know what reached the disk.
  bool keep_log = false;
  std::vector<std::string> log;
  void operation(const char* what, std::string_view name);

  // Power loss. A file as a power loss leaves it: its number (the same
  // file under another name after a rename) and its bytes.
  struct File {
    std::uint64_t number = 0;
    std::string bytes;
    bool operator==(const File&) const = default;
  };
  using State = std::map<std::string, File, std::less<>>;
  // What the files hold now is on the disk; the log starts empty.
  void start_power_log();
  std::size_t power_log_size() const { return power_log_.size(); }
  // The distinct states a power loss right after the first `ops` logged
  // operations could leave: everything kept, nothing kept, each piece or
  // name change lost alone or kept alone, each prefix in time kept, and
  // every combination of the name changes when there are few.
  std::vector<State> crash_states(std::size_t ops) const;
  // The files as a state has them, as a disk found after the power came back.
  void restore(const State& state);
  // A test switch: a sync it names ("sync B:SOUPS.RJN", "sync folder B:")
  // is left out, as if the code had forgotten it.
  std::function<bool(std::string_view)> sync_left_out;

  // For the files of this disk: the file's number (made for one put into
  // files by hand), and the operations that change what is on the disk.
  std::uint64_t number_of(std::string_view name);
  void logged_write(std::string_view name, std::uint64_t offset, std::string_view bytes);
  void logged_sync(std::string_view name);
  void logged_create(std::string_view name);
  void logged_rename(std::string_view from, std::string_view to);
  void logged_remove(std::string_view name);
  void logged_sync_folder(std::string_view name);
  // A scratch name for a file: "B:.SOUPS.R.000012".
  std::string scratch_name(std::string_view name);

 protected:
  std::unique_ptr<TextReader> make_reader(std::string_view name) override;
  std::unique_ptr<TextReader> make_document(std::string_view name) override;
  std::unique_ptr<TextWriter> make_writer(std::string_view name) override;
  std::unique_ptr<RecordFile> make_records(std::string_view name, int length) override;
  std::optional<std::string> read_journal_file(std::string_view name, std::size_t limit) override;
  void write_journal_file(std::string_view name, std::string_view bytes, bool folder_first) override;
  void void_journal_file(std::string_view name) override;
  void remove_journal_file(std::string_view name, bool synced) override;
  std::unique_ptr<NewFile> make_new_file(std::string_view set_name, std::string_view suffix) override;
  bool rename_scratch(std::string_view set_name, const std::string& scratch, std::string_view suffix) override;
  void sync_folder(std::string_view set_name) override;
  void remove_scratch(std::string_view set_name, const std::string& scratch) override;

 private:
  struct PowerOp {
    enum Kind { write, sync, create, rename, remove, sync_folder } kind = write;
    std::string name;  // the file; a rename's old name; a folder sync's folder ("B:")
    std::string to;    // a rename's new name
    std::uint64_t number = 0;
    std::uint64_t offset = 0;
    std::string bytes;
  };
  bool sync_kept(const std::string& what) const { return !sync_left_out || !sync_left_out(what); }

  long operations_ = 0;
  long fail_at_ = 0;
  std::map<std::string, std::uint64_t, std::less<>> numbers_;
  std::uint64_t next_number_ = 1;
  bool logging_ = false;
  State power_start_;
  std::vector<PowerOp> power_log_;
};

}  // namespace larder
