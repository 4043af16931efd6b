#pragma once
// A whole set put in the place of another, or of none, all at once. Every
// new file is written and synced under a scratch name beside the set; the
// journal then records which scratch file becomes which of the set's files
// and is synced; the renames follow, the folder is synced and the journal
// voided and removed. Cut short after the journal is whole, the renames are
// finished by the next opener (Disk::finish_journal_of); cut short before,
// the old set stays as it was and the scratch files are removed by the
// next command on the set (Disk::remove_leftover_scratch).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/disk.h"
#include "platform/file_lock.h"

namespace larder {

class SetReplacement {
 public:
  // set_name: "B:SOUPS". The caller holds the set's locks.
  SetReplacement(Disk& disk, std::string set_name);
  // Unless the journal was whole: the scratch files removed.
  ~SetReplacement();
  SetReplacement(const SetReplacement&) = delete;
  SetReplacement& operator=(const SetReplacement&) = delete;

  // The new file of a suffix (".R"), made at the first call. The files are
  // renamed in the order they were made, the header (.RNA) last.
  NewFile& file(const std::string& suffix);
  // The new file of the suffix locked (both bytes, exclusively) from now
  // on, on a disk that others reach: whoever opens the set once it is
  // renamed into place waits for the lock that take_lock hands over.
  void lock(const std::string& suffix);
  FileLock take_lock() { return std::move(lock_); }
  // Everything written is put in place; throws the disk's error.
  void commit();

 private:
  Disk& disk_;
  std::string set_;
  std::vector<std::pair<std::string, std::unique_ptr<NewFile>>> files_;
  FileLock lock_;
  bool journal_whole_ = false;
};

}  // namespace larder
