// Saves made all at once through a journal (Disk::hold_writes): the held
// files, the commit, and finishing a journal that a save left behind.
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "platform/disk.h"
#include "platform/disk_files.h"
#include "platform/errors.h"
#include "platform/posix_file.h"

namespace larder {

namespace {

// What a save put to one file, by record number, over the file as it was.
class HeldRecordFile : public RecordFile {
 public:
  HeldRecordFile(Disk& disk, std::unique_ptr<RecordFile> file, std::string suffix)
      : disk_(disk), file_(std::move(file)), suffix_(std::move(suffix)) {}

  int record_length() const override { return file_->record_length(); }
  int record_count() const override {
    const int held_end = held_.empty() ? 0 : held_.rbegin()->first;
    return std::max(file_->record_count(), held_end);
  }

  std::string get_record(int n) override {
    if (const std::string* held = find(n)) return *held;
    return file_->get_record(n);
  }

  void put_record(int n, std::string_view bytes) override {
    if (n < 1) throw DeviceError(error::device_io, "record number below 1");
    disk_.count_write();
    std::string record(bytes.substr(0, static_cast<std::size_t>(record_length())));
    record.resize(static_cast<std::size_t>(record_length()), ' ');
    held_[n] = std::move(record);
  }

  void sync() override { file_->sync(); }

  void read_part(int n, int offset, int length, std::string& out) override {
    if (const std::string* held = find(n)) {
      check_part(offset, length);
      out.assign(*held, static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
      return;
    }
    file_->read_part(n, offset, length, out);
  }

  void write_part(int n, int offset, std::string_view bytes) override {
    check_part(offset, static_cast<int>(bytes.size()));
    disk_.count_write();
    std::string* held = find(n);
    if (!held) held = &(held_[n] = file_->get_record(n));
    held->replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
  }

  std::string_view peek_part(int n, int offset, int length) override {
    if (const std::string* held = find(n)) {
      check_part(offset, length);
      return std::string_view(*held).substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }
    return file_->peek_part(n, offset, length);
  }

  // The file's own bytes would not show what is held.
  std::string_view held_bytes() override { return held_.empty() ? file_->held_bytes() : std::string_view(); }

  // A record put back as the file holds it (the instructions of a save
  // that changed only keys) costs neither a write nor a sync.
  void drop_unchanged() {
    const int stored = file_->record_count();
    for (auto it = held_.begin(); it != held_.end();) {
      if (it->first <= stored && file_->peek_part(it->first, 0, record_length()) == it->second)
        it = held_.erase(it);
      else
        ++it;
    }
  }

  void add_entries(std::vector<JournalEntry>& out) const {
    for (const auto& [n, bytes] : held_) out.push_back({suffix_, record_length(), n, bytes});
  }
  bool holds_any() const { return !held_.empty(); }

  // Record by record in file order, so a record beyond the end follows
  // the ones before it; then synced.
  void apply() {
    for (const auto& [n, bytes] : held_) file_->put_record(n, bytes);
    held_.clear();
    file_->sync();
  }

 private:
  std::string* find(int n) {
    auto it = held_.find(n);
    return it == held_.end() ? nullptr : &it->second;
  }
  void check_part(int offset, int length) const {
    if (offset < 0 || length < 0 || offset + length > record_length())
      throw DeviceError(error::device_io, "part outside a record");
  }

  Disk& disk_;
  std::unique_ptr<RecordFile> file_;
  std::string suffix_;
  std::map<int, std::string> held_;
};

// Set for as long as it lives.
class FlagOn {
 public:
  explicit FlagOn(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagOn() { flag_ = false; }
  FlagOn(const FlagOn&) = delete;
  FlagOn& operator=(const FlagOn&) = delete;

 private:
  bool& flag_;
};

}  // namespace

using disk_files::sync_folder_of;

namespace disk_files {

std::unique_ptr<RecordFile> hold_writes_of(Disk& disk, std::unique_ptr<RecordFile> file, std::string_view suffix) {
  return std::make_unique<HeldRecordFile>(disk, std::move(file), std::string(suffix));
}

}  // namespace disk_files

void Disk::hold_writes(std::string set_name) {
  if (set_name != held_set_) stop_holding();
  held_set_ = std::move(set_name);
}

void Disk::stop_holding() {
  close_all();
  if (held_set_.empty()) return;
  const std::string journal = journal_name(held_set_);
  held_set_.clear();
  try {
    // A journal that is not void holds a save still to be finished.
    if (!journal_waiting_named(journal)) remove_journal_file(journal, false);
  } catch (const DeviceError&) {
    // Left behind, it is void or finished by the next opener.
  }
}

void Disk::commit_held() {
  std::vector<HeldRecordFile*> held;
  std::vector<JournalEntry> entries;
  for (auto& [name, file] : open_) {
    auto* h = dynamic_cast<HeldRecordFile*>(file.get());
    if (h) h->drop_unchanged();
    if (h && h->holds_any()) {
      held.push_back(h);
      h->add_entries(entries);
    }
  }
  if (entries.empty()) return;
  const std::string journal = journal_name(held_set_);
  try {
    write_journal_file(journal, encode_journal(entries, set_stamp(held_set_)));
  } catch (const DeviceError&) {
    // The set's files are untouched: the save did not happen, and a journal
    // that reached the disk in spite of the failure must not finish it.
    try {
      remove_journal_file(journal, false);
    } catch (const DeviceError&) {
      try {
        void_journal_file(journal);
      } catch (const DeviceError&) {
      }
    }
    throw;
  }
  // From here the save is made: a failure leaves the journal to finish it.
  const FlagOn applying(applying_);
  for (HeldRecordFile* h : held) h->apply();
  void_journal_file(journal);
}

bool Disk::journal_waiting(std::string_view set_name) { return journal_waiting_named(journal_name(set_name)); }

bool Disk::journal_waiting_named(const std::string& journal) {
  const std::optional<std::string> start = read_journal_file(journal, kJournalMagic.size());
  return start && *start == kJournalMagic;
}

JournalFinished Disk::finish_journal_of(std::string_view set_name,
                                        const std::function<std::vector<JournalTarget>()>& targets) {
  close_all();
  const std::string journal = journal_name(set_name);
  if (!journal_waiting_named(journal)) return JournalFinished::nothing;
  const std::optional<std::string> bytes = read_journal_file(journal, static_cast<std::size_t>(-1));
  std::optional<Journal> head;
  if (bytes) head = decode_journal_head(*bytes);
  // Torn while it was written (the files were not touched yet), or of
  // another set: a set replaced or made anew since must never have it
  // finished over it.
  if (head && head->kind == JournalKind::replacement) {
    const SetStamp now = set_stamp(set_name);
    if (now == head->stamp || now == head->new_stamp) return finish_replacement(set_name, *head);
  } else if (head && head->stamp == set_stamp(set_name)) {
    return finish_save(set_name, *head, *bytes, targets());
  }
  void_journal_file(journal);
  return JournalFinished::nothing;
}

JournalFinished Disk::finish_save(std::string_view set_name, const Journal& head, std::string_view bytes,
                                  const std::vector<JournalTarget>& targets) {
  const std::string journal = journal_name(set_name);
  std::optional<Journal> whole = decode_journal(bytes, targets);
  // Each file it names must be there: a journal beside no set finishes
  // nothing, and must not make one.
  if (whole)
    for (const JournalEntry& e : whole->entries)
      if (!file_size(std::string(set_name) + e.suffix)) whole.reset();
  if (!whole || whole->stamp != head.stamp) {
    void_journal_file(journal);
    return JournalFinished::nothing;
  }
  const FlagOn applying(applying_);
  std::map<std::string, std::unique_ptr<RecordFile>> files;
  for (const JournalEntry& e : whole->entries) {
    std::unique_ptr<RecordFile>& file = files[e.suffix];
    if (!file) file = make_records(std::string(set_name) + e.suffix, e.record_length);
    file->put_record(e.record, e.bytes);
  }
  for (auto& [suffix, file] : files) file->sync();
  files.clear();
  void_journal_file(journal);
  return JournalFinished::save;
}

JournalFinished Disk::finish_replacement(std::string_view set_name, const Journal& j) {
  const std::string journal = journal_name(set_name);
  const std::string_view base =
      set_name.substr(set_name.find(':') == std::string_view::npos ? 0 : set_name.find(':') + 1);
  // Only scratch files of this set, and only onto its own names: a journal
  // that says otherwise was not written here.
  for (const ReplacedFile& f : j.replaced) {
    const bool own = f.scratch.size() > base.size() + f.suffix.size() + 1 &&
                     f.scratch.compare(base.size() + 1, f.suffix.size() + 1, f.suffix + ".") == 0 &&
                     is_scratch_of(base, f.scratch) && disk_files::is_suffix(f.suffix);
    if (!own) {
      void_journal_file(journal);
      return JournalFinished::nothing;
    }
  }
  const FlagOn applying(applying_);
  // A scratch file that is gone was renamed before the cut.
  for (const ReplacedFile& f : j.replaced) rename_scratch(set_name, f.scratch, f.suffix);
  sync_folder(set_name);
  void_journal_file(journal);
  return JournalFinished::replacement;
}

void Disk::close_journal_file() noexcept {
  if (journal_fd_ < 0) return;
  std::string start;
  const bool readable = posix::read_at(journal_fd_, start, kJournalMagic.size(), 0) == 0;
  ::close(journal_fd_);
  journal_fd_ = -1;
  if (readable && start != kJournalMagic) ::unlink(journal_fd_name_.c_str());
  journal_fd_name_.clear();
}

void Disk::remove_journal(std::string_view set_name) { remove_journal_file(journal_name(set_name), true); }

std::optional<std::string> Disk::read_journal_file(std::string_view name, std::size_t limit) {
  const std::filesystem::path path = drives_.resolve(name);
  posix::Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) {
    int err = errno;
    if (err == ENOENT) return std::nullopt;
    posix::fail(posix::open_error(err), "cannot open " + path.string(), err);
  }
  std::string bytes;
  int err = limit == static_cast<std::size_t>(-1) ? posix::read_all(fd.get(), bytes)
                                                  : posix::read_at(fd.get(), bytes, limit, 0);
  if (err) posix::fail(error::device_io, "cannot read " + path.string(), err);
  return bytes;
}

void Disk::write_journal_file(std::string_view name, std::string_view bytes, bool folder_first) {
  const std::filesystem::path path = drives_.resolve(name);
  if (journal_fd_ >= 0 && journal_fd_name_ != path.string()) {
    ::close(journal_fd_);
    journal_fd_ = -1;
  }
  if (journal_fd_ < 0) {
    // Made afresh, never followed through a link someone put there.
    bool made = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
      made = false;
      fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
      int err = errno;
      posix::fail(posix::open_error(err), "cannot open " + path.string(), err);
    }
    journal_fd_ = fd;
    journal_fd_name_ = path.string();
    if (made && !folder_first) sync_folder_of(path);
  }
  if (folder_first) sync_folder_of(path);
  if (int err = posix::write_all(journal_fd_, bytes, 0))
    posix::fail(posix::write_error(err), "cannot write " + path.string(), err);
  if (::fdatasync(journal_fd_) != 0) {
    int err = errno;
    posix::fail(posix::write_error(err), "cannot write " + path.string(), err);
  }
}

void Disk::void_journal_file(std::string_view name) {
  const std::filesystem::path path = drives_.resolve(name);
  const std::string blank(kJournalMagic.size(), '\0');
  int err = 0;
  if (journal_fd_ >= 0 && journal_fd_name_ == path.string()) {
    err = posix::write_all(journal_fd_, blank, 0);
  } else {
    posix::Fd fd(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
      if (errno == ENOENT) return;
      err = errno;
    } else {
      err = posix::write_all(fd.get(), blank, 0);
    }
  }
  if (err) posix::fail(posix::write_error(err), "cannot write " + path.string(), err);
}

void Disk::remove_journal_file(std::string_view name, bool synced) {
  const std::filesystem::path path = drives_.resolve(name);
  if (journal_fd_ >= 0 && journal_fd_name_ == path.string()) {
    ::close(journal_fd_);
    journal_fd_ = -1;
    journal_fd_name_.clear();
  }
  if (::unlink(path.c_str()) != 0) {
    int err = errno;
    if (err != ENOENT) posix::fail(posix::write_error(err), "cannot remove " + path.string(), err);
  }
  if (synced) sync_folder_of(path);
}

}  // namespace larder
