/*
 * Turns drive-style names into paths in the host's directories, keeps the record files opened
 * under those names, and lists directories. A name is split at its drive prefix, checked character
 * by character, and then looked up without regard to letter case. The public open methods go
 * through virtual make_ methods, so a derived disk can store its files elsewhere while the
 * bookkeeping here stays the same. The map open_ owns the record files, and opening or closing one
 * moves open_generation_, which tells holders of a pointer to look it up again. A save ends in
 * sync_and_close_all, which commits held writes before it syncs the files and empties the map even
 * on failure.
 */
#include "platform/disk.h"

#include <dirent.h>
#include <errno.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/disk_files.h"
#include "platform/errors.h"
#include "platform/posix_file.h"

namespace larder {

namespace {

bool is_name_char(char c) {
  if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128) return true;
  // strchr also finds the terminating zero of its string, so without the second test a zero byte
  // would pass as a name character.
  return std::strchr("$%'-_@{}~`!#()&", c) != nullptr && c != '\0';
}

bool is_name_text(std::string_view s, std::size_t max) {
  return !s.empty() && s.size() <= max && std::all_of(s.begin(), s.end(), is_name_char);
}

// "NAME" or "NAME.SUF": what a drive may hold, and so all a name may say.
bool is_file_name(std::string_view name) {
  // Only the first dot splits the name. In "A.B.C" the suffix would be "B.C", which is refused
  // because a dot is no name character; "SOUPS." fails on its empty suffix and ".." on its empty
  // name.
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return is_short_file_name(name);
  return is_short_file_name(name.substr(0, dot)) && is_name_text(name.substr(dot + 1), 3);
}

[[noreturn]] void bad_name(std::string_view name) {
  throw DeviceError(error::bad_file_name, "bad file name: " + std::string(name));
}

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char drive_key(char letter) { return static_cast<char>(std::toupper(static_cast<unsigned char>(letter))); }

struct SplitName {
  std::optional<char> drive;
  std::string_view rest;
};

// "b:SOUPS.RNA" gives drive B and "SOUPS.RNA". A colon anywhere else stays in the rest, where the
// name check refuses it.
SplitName split_drive(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':' && is_drive_letter(name[0])) return {drive_key(name[0]), name.substr(2)};
  return {std::nullopt, name};
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::string upper_case(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Files copied from a disk by many tools arrive in lower or mixed case. The
// name as given wins; otherwise the first one (in byte order) that differs
// only in case; otherwise the name as given, for a file still to be made.
std::filesystem::path find_in_any_case(const std::filesystem::path& dir, const std::string& name) {
  std::filesystem::path exact = dir / name;
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as the
  // name being there.
  if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec))) return exact;
  DIR* d = ::opendir(dir.c_str());
  // A folder that cannot be read is no error here: the caller gets the exact path, and the failure
  // shows when that is used.
  if (!d) return exact;
  std::string found;
  // readdir returns entries in no set order, so the whole folder is read and the smallest match
  // kept; stopping at the first could pick a different file from run to run.
  while (const dirent* entry = ::readdir(d)) {
    const std::string entry_name = entry->d_name;
    if (same_ignoring_case(entry_name, name) && (found.empty() || entry_name < found)) found = entry_name;
  }
  ::closedir(d);
  return found.empty() ? exact : dir / found;
}

}  // namespace

bool is_short_file_name(std::string_view name) { return is_name_text(name, 8); }

void DriveMap::set_drive(char letter, std::filesystem::path dir) { drives_[drive_key(letter)] = std::move(dir); }

void DriveMap::set_program_disk(std::filesystem::path dir) { program_disk_ = std::move(dir); }

std::filesystem::path DriveMap::drive_dir(char letter) const {
  auto it = drives_.find(drive_key(letter));
  if (it != drives_.end()) return it->second;
  return std::filesystem::path(std::string(1, drive_key(letter)));
}

std::filesystem::path DriveMap::resolve(std::string_view name) const {
  SplitName split = split_drive(name);
  // The check comes before any path is built, so no separator or ".." can lead out of the drive's
  // directory.
  if (!is_file_name(split.rest)) bad_name(name);
  const std::filesystem::path dir = split.drive ? drive_dir(*split.drive) : program_disk_;
  return find_in_any_case(dir, std::string(split.rest));
}

std::filesystem::path DriveMap::resolve_in_set(std::string_view set_name, std::string_view suffix) const {
  const std::string set(set_name);
  const std::filesystem::path found = resolve(set + std::string(suffix));
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(found, ec))) return found;
  // The suffix has no file yet, so the header's spelling decides. With "soups.rna" on the disk,
  // ".RAV" is made as "soups.rav"; with "Soups.RNA" it becomes "Soups.RAV", since only the
  // header's last letter chooses the suffix's case.
  const std::filesystem::path header = resolve(set + ".RNA");
  if (!std::filesystem::exists(std::filesystem::symlink_status(header, ec))) return found;
  // Copies that came in lower case grow in lower case.
  const std::string header_name = header.filename().string();
  const std::size_t dot = header_name.find('.');
  std::string made = header_name.substr(0, dot) + std::string(suffix);
  if (std::islower(static_cast<unsigned char>(header_name.back())))
    for (std::size_t at = dot; at < made.size(); ++at)
      made[at] = static_cast<char>(std::tolower(static_cast<unsigned char>(made[at])));
  return header.parent_path() / made;
}

std::filesystem::path DriveMap::folder_of(std::string_view name) const {
  SplitName split = split_drive(name);
  return split.drive ? drive_dir(*split.drive) : program_disk_;
}

std::string pack_int16(int value) {
  // Going through unsigned keeps the low 16 bits: -2 becomes 0xFFFE, stored as FE FF. A value
  // outside -32768 to 32767 wraps silently.
  const auto u = static_cast<unsigned>(value) & 0xFFFFu;
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

int unpack_int16(std::string_view bytes) {
  if (bytes.size() < 2) throw DeviceError(error::device_io, "short 2-byte record");
  const unsigned u = static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
  // Restores the sign: FE FF reads as 65534, and less 65536 that is -2.
  return u >= 0x8000u ? static_cast<int>(u) - 0x10000 : static_cast<int>(u);
}

void RecordFile::read_part(int n, int offset, int length, std::string& out) {
  // assign throws std::out_of_range when offset lies beyond the record, and gives fewer bytes when
  // length runs past its end.
  out.assign(get_record(n), static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

std::string_view RecordFile::peek_part(int n, int offset, int length) {
  read_part(n, offset, length, peeked_);
  return peeked_;
}

void RecordFile::write_part(int n, int offset, std::string_view bytes) {
  std::string record = get_record(n);
  // Bytes that run past the record's end make the string longer here; put_record then cuts it back
  // to the record length.
  record.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
  put_record(n, record);
}

Disk::Disk(DriveMap drives) : drives_(std::move(drives)) {}

// The files hand their bytes to kept_ as they close: they go first.
Disk::~Disk() {
  // Members are destroyed in reverse order of declaration, and kept_ is declared after open_. Left
  // to that, the files would close into a map already gone.
  open_.clear();
  close_journal_file();
}

std::unique_ptr<TextReader> Disk::open_input(std::string_view name) { return make_reader(name); }

std::unique_ptr<TextWriter> Disk::open_output(std::string_view name) { return make_writer(name); }

std::unique_ptr<TextReader> Disk::make_reader(std::string_view name) {
  return disk_files::open_text_reader(drives_.resolve(name));
}

std::unique_ptr<TextReader> Disk::open_document(std::string_view name) { return make_document(name); }

std::unique_ptr<TextReader> Disk::make_document(std::string_view name) {
  return disk_files::open_text_reader(drives_.resolve(name), true);
}

std::unique_ptr<TextWriter> Disk::make_writer(std::string_view name) {
  return disk_files::open_text_writer(*this, drives_.resolve(name));
}

std::unique_ptr<RecordFile> Disk::make_records(std::string_view name, int length) {
  // The path is made absolute at opening, so a later change of the current directory cannot point
  // the open file elsewhere.
  return disk_files::open_record_file(*this, std::filesystem::absolute(drives_.resolve(name)), length);
}

std::optional<std::uintmax_t> Disk::file_size(std::string_view name) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(drives_.resolve(name), ec);
  if (ec) return std::nullopt;
  return size;
}

RecordFile& Disk::open_records(std::string_view name, int length) {
  // The old file closes before the new one is made, so it can hand over its kept bytes first. If
  // making the new one throws, the name is left closed.
  close(name);
  open_generation_++;
  auto file = make_records(name, length);
  // The dot must follow the set's name directly: with "B:SOUPS" held, "B:SOUPS.R" is wrapped with
  // suffix ".R", but "B:SOUPS2.R" is not.
  if (!held_set_.empty() && name.size() > held_set_.size() && name.substr(0, held_set_.size()) == held_set_ &&
      name[held_set_.size()] == '.')
    file = disk_files::hold_writes_of(*this, std::move(file), name.substr(held_set_.size()));
  RecordFile& ref = *file;
  open_[std::string(name)] = std::move(file);
  return ref;
}

void Disk::close(std::string_view name) {
  auto it = open_.find(std::string(name));
  if (it != open_.end()) open_.erase(it);
  open_generation_++;
}

void Disk::close_all() {
  open_.clear();
  open_generation_++;
}

void Disk::sync_and_close_all() {
  std::optional<DeviceError> failure;
  try {
    commit_held();
  } catch (const DeviceError& e) {
    failure = e;
  }
  for (auto& [name, file] : open_) {
    // After a failed commit or sync the remaining files are not synced; they are only closed, and
    // the first failure is thrown once the map is empty.
    if (failure) break;
    try {
      file->sync();
    } catch (const DeviceError& e) {
      if (!failure) failure = e;
    }
  }
  close_all();
  if (failure) throw *failure;
}

bool Disk::is_open(std::string_view name) const { return open_.count(std::string(name)) != 0; }

std::vector<std::string> Disk::list_directory(std::string_view pattern) {
  SplitName split = split_drive(pattern);
  const std::string glob(split.rest);
  const bool glob_ok = !glob.empty() && std::all_of(glob.begin(), glob.end(), [](char c) {
    return is_name_char(c) || c == '*' || c == '?' || c == '.';
  });
  if (!glob_ok) bad_name(pattern);
  const std::filesystem::path dir = split.drive ? drives_.drive_dir(*split.drive) : drives_.program_disk();

  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    int err = errno;
    posix::fail(err == ENOENT ? error::file_not_found : error::path_access, "cannot list " + dir.string(), err);
  }
  std::vector<std::string> names;
  for (;;) {
    // readdir returns null both at the end and on an error, and leaves errno alone at the end, so
    // errno is cleared before each call to tell them apart.
    errno = 0;
    const dirent* entry = ::readdir(d);
    if (!entry) break;
    const std::string entry_name = entry->d_name;
    // Only names a drive could hold: anything else could not be opened.
    if (!is_file_name(entry_name)) continue;
    if (::fnmatch(glob.c_str(), entry_name.c_str(), FNM_PERIOD | FNM_CASEFOLD) != 0) continue;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dir / entry_name, ec)) continue;
    // Listed as the program names files; opening finds them in any case.
    names.push_back(upper_case(entry_name));
  }
  // Saved before closedir, which may change errno.
  const int err = errno;
  ::closedir(d);
  if (err != 0) posix::fail(error::path_access, "cannot list " + dir.string(), err);
  if (names.empty()) throw DeviceError(error::file_not_found, "no file matches " + std::string(pattern));
  std::sort(names.begin(), names.end());
  // "soups.rna" and "SOUPS.RNA" can lie side by side and are both listed as "SOUPS.RNA". unique
  // drops only neighbours, so the sort must come first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// With 5 writes done, n = 1 sets the limit to 6, and the next write fails. An n below 1 is taken
// as 1.
void Disk::fail_writes_from(int n) { fail_from_ = writes_ + std::max(n, 1); }

void Disk::clear_faults() { fail_from_.reset(); }

void Disk::count_write() {
  // While applying_ is set, writes pass uncounted and skip both the read-only and the
  // planned-fault checks.
  if (applying_) return;
  if (read_only_) throw DeviceError(error::permission_denied, "the recipe file is open read-only");
  // A refused write does not raise writes_, so the condition stays true and later writes fail too
  // until clear_faults.
  if (fail_from_ && writes_ + 1 >= *fail_from_) throw DeviceError(error::disk_full, "disk full (planned fault)");
  writes_++;
}

}  // namespace larder
