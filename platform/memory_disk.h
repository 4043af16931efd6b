#pragma once
// A disk whose files are strings in memory, keyed by the name the program
// uses ("B:SOUPS.R"). The fuzz targets and tests use it to run thousands of
// file sets a second; names are still checked as on a real drive, and
// writes count towards the planned faults.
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
  bool shared_with_others() const override { return false; }

  // Faults: the n-th operation from now (1 = the next) fails once with
  // error 57. Opening a text file to read, reading a record, writing a
  // record or a line, a sync, and the rename of a written text file each
  // count as one; so do the journal's read, write, sync and removal.
  void fail_operation(long n) { fail_at_ = operations_ + n; }
  long operations() const { return operations_; }
  // "write B:SOUPS.R", "sync B:SOUPS.R", "rename B:SOUPS.RNA", "read ...",
  // in order, while keep_log is set: what a test asks when it wants to
  // know what reached the disk.
  bool keep_log = false;
  std::vector<std::string> log;
  void operation(const char* what, std::string_view name);

 protected:
  std::unique_ptr<TextReader> make_reader(std::string_view name) override;
  std::unique_ptr<TextReader> make_document(std::string_view name) override;
  std::unique_ptr<TextWriter> make_writer(std::string_view name) override;
  std::unique_ptr<RecordFile> make_records(std::string_view name, int length) override;
  std::optional<std::string> read_journal_file(std::string_view name, std::size_t limit) override;
  void write_journal_file(std::string_view name, std::string_view bytes) override;
  void void_journal_file(std::string_view name) override;
  void remove_journal_file(std::string_view name, bool synced) override;

 private:
  long operations_ = 0;
  long fail_at_ = 0;
};

}  // namespace larder
