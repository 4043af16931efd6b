#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "platform/errors.h"
#include "platform/file_lock.h"
#include "support/test_support.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::write_file;

class FileLockTest : public ::testing::Test {
 protected:
  FileLockTest() : path(tmp.path() / "SOUPS.RPO") { write_file(path, std::string(1304, '\0')); }
  test::TempDir tmp;
  fs::path path;
};

// Two opens in one process conflict as two programs would.
TEST_F(FileLockTest, TheSessionByteHasOneHolder) {
  FileLock first;
  FileLock second;
  EXPECT_FALSE(byte_is_locked(path, LockByte::session));
  ASSERT_TRUE(first.acquire(path, LockByte::session, true, LockWait::no));
  EXPECT_TRUE(byte_is_locked(path, LockByte::session));
  EXPECT_FALSE(second.acquire(path, LockByte::session, true, LockWait::no));
  EXPECT_FALSE(second.held());
  // The save byte is a range of its own: a reader is not stopped by the
  // writer's session.
  EXPECT_FALSE(byte_is_locked(path, LockByte::save));
  EXPECT_TRUE(second.acquire(path, LockByte::save, false, LockWait::no));
  first.release();
  EXPECT_FALSE(byte_is_locked(path, LockByte::session));
  EXPECT_TRUE(second.acquire(path, LockByte::session, true, LockWait::no));
}

TEST_F(FileLockTest, SaveByteIsSharedByReadersAndExclusiveForASave) {
  FileLock writer;
  ASSERT_TRUE(writer.acquire(path, LockByte::session, true, LockWait::no));
  FileLock reader1;
  FileLock reader2;
  ASSERT_TRUE(reader1.acquire(path, LockByte::save, false, LockWait::no));
  ASSERT_TRUE(reader2.acquire(path, LockByte::save, false, LockWait::no));
  EXPECT_FALSE(writer.lock_byte(LockByte::save, true, LockWait::no));
  reader1.release();
  reader2.release();
  ASSERT_TRUE(writer.lock_byte(LockByte::save, true, LockWait::no));
  FileLock reader3;
  EXPECT_FALSE(reader3.acquire(path, LockByte::save, false, LockWait::no));
  writer.unlock_byte(LockByte::save);
  EXPECT_TRUE(reader3.acquire(path, LockByte::save, false, LockWait::no));
  // The session byte stayed held across the save.
  EXPECT_TRUE(byte_is_locked(path, LockByte::session));
}

// A file renamed over the locked one is a new file set: its lock is free,
// and the old holder can tell that it lost its file.
TEST_F(FileLockTest, AReplacedFileIsSeen) {
  FileLock old_holder;
  ASSERT_TRUE(old_holder.acquire(path, LockByte::session, true, LockWait::no));
  EXPECT_FALSE(old_holder.replaced());
  const fs::path fresh = tmp.path() / "new";
  write_file(fresh, std::string(1304, '\0'));
  fs::rename(fresh, path);
  EXPECT_TRUE(old_holder.replaced());
  FileLock new_holder;
  EXPECT_TRUE(new_holder.acquire(path, LockByte::session, true, LockWait::no));
  EXPECT_FALSE(new_holder.replaced());
  fs::remove(path);
  EXPECT_TRUE(new_holder.replaced());
}

// One who waited for the lock while the holder renamed a new file over the
// path gets the lock of the new file, not of the one that was there.
TEST_F(FileLockTest, AWaiterEndsOnTheFileNowAtThePath) {
  FileLock holder;
  ASSERT_TRUE(holder.acquire(path, LockByte::session, true, LockWait::no));
  struct stat old_file {};
  ASSERT_EQ(::stat(path.c_str(), &old_file), 0);
  FileLock waiter;
  auto waited =
      std::async(std::launch::async, [&] { return waiter.acquire(path, LockByte::session, true, LockWait::yes); });
  // Until the kernel lists the waiter as blocked on the old file.
  const std::string blocked = ":" + std::to_string(old_file.st_ino) + " ";
  bool seen = false;
  for (auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       !seen && std::chrono::steady_clock::now() < give_up;) {
    std::ifstream locks("/proc/locks");
    for (std::string line; !seen && std::getline(locks, line);)
      seen = line.find("->") != std::string::npos && line.find(blocked) != std::string::npos;
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(seen);
  const fs::path fresh = tmp.path() / "new";
  write_file(fresh, std::string(1304, '\0'));
  fs::rename(fresh, path);
  holder.release();
  ASSERT_TRUE(waited.get());
  EXPECT_FALSE(waiter.replaced());
  FileLock third;
  EXPECT_FALSE(third.acquire(path, LockByte::session, true, LockWait::no));
}

TEST_F(FileLockTest, FilesThatCannotBeLocked) {
  FileLock lock;
  EXPECT_EQ(test::error_of([&] { lock.acquire(tmp.path() / "NONE.RPO", LockByte::session, true, LockWait::no); }),
            error::file_not_found);
  EXPECT_FALSE(byte_is_locked(tmp.path() / "NONE.RPO", LockByte::session));
  if (::geteuid() != 0) {
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(test::error_of([&] { lock.acquire(path, LockByte::session, true, LockWait::no); }),
              error::permission_denied);
  }
  EXPECT_FALSE(lock.held());
}

}  // namespace
}  // namespace larder
