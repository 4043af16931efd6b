/*
 * Completes a save that was cut short by writing its waiting journal into the set's files, under
 * the save byte when the disk is shared.
 */
#include "store/save_journal.h"

#include "store/set_lock.h"

namespace larder {

std::vector<JournalTarget> journal_targets(const StoreState& s) {
  // The available file's stack is numbered by 2-byte records.
  std::vector<JournalTarget> targets = {
      {".R", s.record_length(), kHighestRecordNumber}, {".RPO", 2, kPointerRecords}, {".RAV", 2, 32767}};
  if (s.full_layout()) targets.push_back({".RA", kInstructionRecordLength, kHighestRecordNumber});
  return targets;
}

bool finish_journal_locked(StoreState& s) {
  const std::string set = s.file_named("");
  if (!s.disk.journal_waiting(set)) return false;
  // The layout must be known first: it decides the record length of .R and whether .RA is a
  // target.
  read_header(s);
  return s.disk.finish_journal(set, journal_targets(s));
}

bool finish_cut_short_save(StoreState& s) {
  if (!s.disk.journal_waiting(s.file_named(""))) return false;
  if (!s.disk.shared_with_others()) return finish_journal_locked(s);
  // A writer takes the save byte on the lock it already holds.
  if (s.lock.held()) {
    const SaveLock saving(s);
    return finish_journal_locked(s);
  }
  FileLock saving;
  saving.acquire(lock_file_path(s), LockByte::save, true, LockWait::yes);
  return finish_journal_locked(s);
}

}  // namespace larder
