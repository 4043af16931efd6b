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

JournalFinished finish_journal_of(StoreState& s) {
  const std::string set = s.file_named("");
  JournalFinished done = JournalFinished::nothing;
  if (s.disk.journal_waiting(set)) {
    done = s.disk.finish_journal_of(set, [&s] {
      read_header(s);
      return journal_targets(s);
    });
  }
  try {
    s.disk.remove_leftover_scratch(set);
  } catch (const DeviceError&) {
    // A disk that cannot take a removal keeps them; they are never a set.
  }
  if (done == JournalFinished::replacement) read_header(s);
  return done;
}

JournalFinished finish_cut_short_change(StoreState& s) {
  const std::string set = s.file_named("");
  const bool waiting = s.disk.journal_waiting(set);
  if (!waiting && s.disk.scratch_files(set).empty()) return JournalFinished::nothing;
  JournalFinished done;
  if (!s.disk.shared_with_others()) {
    done = finish_journal_of(s);
  } else if (s.lock.held()) {
    const SaveLock saving(s);
    done = finish_journal_of(s);
  } else {
    FileLock saving;
    saving.acquire(lock_file_path(s), LockByte::save, true, LockWait::yes);
    done = finish_journal_of(s);
  }
  if (done == JournalFinished::replacement && s.lock.held() && s.lock.replaced() && !lock_recipe_file(s))
    use_read_only(s);
  // Waited out while another finished it, or replaced: the header read
  // before may be an older set's.
  if (waiting && done == JournalFinished::nothing) read_header(s);
  return done;
}

}  // namespace larder
