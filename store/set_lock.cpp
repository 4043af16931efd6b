/*
 * Decides whether this program may write the recipe file, using a session lock on the pointer
 * file, and guards each save with a separate byte of the same lock. The read-only flags of the
 * state and of its disk are changed together, so that both agree. Reading the set again settles
 * the lock first, then finishes an interrupted save, and only then loads the header, files and
 * heads.
 */
#include "store/set_lock.h"

#include "store/save_journal.h"

namespace larder {

std::filesystem::path lock_file_path(const StoreState& s) { return s.disk.drives().resolve(s.file_named(".RPO")); }

bool lock_recipe_file(StoreState& s) {
  s.lock.release();
  s.read_only = false;
  s.disk.set_read_only(false);
  return s.lock.acquire(lock_file_path(s), LockByte::session, true, LockWait::no);
}

void use_read_only(StoreState& s) {
  s.disk.stop_holding();
  s.lock.release();
  s.read_only = true;
  s.disk.set_read_only(true);
}

void unlock_recipe_file(StoreState& s) {
  s.disk.stop_holding();
  s.lock.release();
  s.read_only = false;
  s.disk.set_read_only(false);
}

SaveLock::SaveLock(StoreState& s) : s_(s) {
  // held_ records whether the byte was taken, so the destructor does not unlock one it never got.
  if (!s.read_only) held_ = s.lock.lock_byte(LockByte::save, true, LockWait::yes);
}

SaveLock::~SaveLock() {
  if (held_) s_.lock.unlock_byte(LockByte::save);
}

void remember_opened_files(StoreState& s) {
  std::vector<std::filesystem::path> paths;
  for (const char* suffix : {".R", ".RA", ".RPO", ".RAV"})
    if (std::string_view(suffix) != ".RA" || s.full_layout())
      paths.push_back(s.disk.drives().resolve(s.file_named(suffix)));
  s.opened.take(paths);
}

bool files_replaced(const StoreState& s) { return s.opened.changed() || s.lock.replaced(); }

void read_set_again(StoreState& s) {
  // Whatever was open may be the files that are gone.
  s.disk.close_all();
  if (s.lock.held() && s.lock.replaced() && !lock_recipe_file(s)) use_read_only(s);
  finish_cut_short_save(s);
  // A reader waits out a save in progress; a writer's own files hold none.
  FileLock reading;
  // Taken shared, and kept through the reads below so that they all see the same save.
  if (s.read_only) reading.acquire(lock_file_path(s), LockByte::save, false, LockWait::yes);
  read_header(s);
  open_recipe_files(s);
  load_bucket_heads(s);
  remember_opened_files(s);
}

void reread_if_read_only(StoreState& s) {
  if (s.read_only) read_set_again(s);
}

}  // namespace larder
