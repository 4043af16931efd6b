#pragma once
// Helpers shared by the tests: temporary drives and fixture paths.
#include <filesystem>
#include <string>

#include "platform/errors.h"
#include "platform/journal.h"

namespace larder::test {

// The five files of a recipe file set.
inline constexpr const char* kSetSuffixes[] = {".RNA", ".R", ".RA", ".RPO", ".RAV"};

// A fresh directory under the system's temporary directory, removed when
// the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& bytes);
// The stamp of the set whose header file is at this path, as the disk
// gives it: what a journal written for that set names.
SetStamp stamp_of(const std::filesystem::path& header);
// A packed fixture recipe file set: <fixture dir>/<name>/
std::filesystem::path fixture_dir(const std::string& name);
// Copies a fixture's files into dir (so a test may change them).
void copy_fixture(const std::string& name, const std::filesystem::path& dir);

// The DeviceError number a call throws, or 0 when it does not throw.
template <typename F>
int error_of(F&& f) {
  try {
    f();
  } catch (const DeviceError& e) {
    return e.number();
  }
  return 0;
}

// A text padded with blanks, or cut, to a stored width.
inline std::string pad(const std::string& text, int width) {
  std::string out = text;
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

// A text without its trailing blanks.
inline std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace larder::test
