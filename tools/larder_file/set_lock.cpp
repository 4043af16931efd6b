#include "set_lock.h"

#include <system_error>

namespace larder::tool {

namespace {

std::filesystem::path lock_path(const SetName& set) { return set.dir / (set.name + ".RPO"); }

bool is_there(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

FileLock lock_set_for_writing(const SetName& set, LockWait wait) {
  FileLock lock;
  const std::filesystem::path path = lock_path(set);
  if (!is_there(path)) return lock;
  try {
    if (!lock.acquire(path, LockByte::session, true, wait))
      throw ToolError(set.name + " is in use by another program");
    // Readers that are in the middle of a read finish first.
    lock.lock_byte(LockByte::save, true, LockWait::yes);
  } catch (const DeviceError& e) {
    throw ToolError(e.what());
  }
  return lock;
}

FileLock lock_set_for_reading(const SetName& set, std::ostream& warnings) {
  FileLock lock;
  const std::filesystem::path path = lock_path(set);
  if (!is_there(path)) return lock;
  if (byte_is_locked(path, LockByte::session))
    warnings << "larder-file: " << set.name << " is open for writing elsewhere\n";
  try {
    lock.acquire(path, LockByte::save, false, LockWait::yes);
  } catch (const DeviceError&) {
    // A pointer file we cannot open is for the reader to report.
  }
  return lock;
}

}  // namespace larder::tool
