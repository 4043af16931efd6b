#include "platform/set_replacement.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/journal.h"

namespace larder {

SetReplacement::SetReplacement(Disk& disk, std::string set_name) : disk_(disk), set_(std::move(set_name)) {}

SetReplacement::~SetReplacement() {
  if (journal_whole_) return;
  for (auto& [suffix, file] : files_) {
    const std::string scratch = file->scratch();
    file.reset();
    try {
      disk_.remove_scratch(set_, scratch);
    } catch (const DeviceError&) {
      // Left for the next command on the set to remove.
    }
  }
}

NewFile& SetReplacement::file(const std::string& suffix) {
  for (auto& [s, f] : files_)
    if (s == suffix) return *f;
  files_.emplace_back(suffix, disk_.make_new_file(set_, suffix));
  return *files_.back().second;
}

void SetReplacement::lock(const std::string& suffix) {
  NewFile& f = file(suffix);
  if (!disk_.shared_with_others() || f.path().empty()) return;
  lock_.acquire(f.path(), LockByte::session, true, LockWait::no);
  lock_.lock_byte(LockByte::save, true, LockWait::yes);
}

void SetReplacement::commit() {
  // The header last: to whoever reads the files without the journal, a set
  // whose header is new is new throughout.
  std::stable_partition(files_.begin(), files_.end(), [](const auto& f) { return f.first != kStampSuffix; });
  Journal j;
  j.kind = JournalKind::replacement;
  j.stamp = disk_.set_stamp(set_);
  j.new_stamp = j.stamp;
  for (auto& [suffix, file] : files_) {
    file->sync();
    if (suffix == kStampSuffix) j.new_stamp = file->stamp();
    j.replaced.push_back({suffix, file->scratch()});
  }
  // The scratch names reach the disk before the journal that names them:
  // a scratch file missing beside a whole journal was renamed already.
  const std::string journal = disk_.journal_name(set_);
  disk_.write_journal_file(journal, encode_journal(j), true);
  journal_whole_ = true;
  for (const ReplacedFile& f : j.replaced) disk_.rename_scratch(set_, f.scratch, f.suffix);
  disk_.sync_folder(set_);
  // Finishing it again would rename nothing: neither needs a sync.
  disk_.void_journal_file(journal);
  disk_.remove_journal_file(journal, false);
}

}  // namespace larder
