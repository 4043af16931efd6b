/*
 * Gives tests real files to work on: temporary directories, whole-file reads and writes, and
 * copies of the packed fixtures. Tests change a copy in a TempDir, so the fixtures stay as packed.
 * Reading, writing and creating a directory throw on failure, whereas stamp_of returns an empty
 * stamp.
 */
#include "support/test_support.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace larder::test {

TempDir::TempDir() {
  // mkdtemp replaces the six X characters in place, so the string must be writable.
  std::string templ = (std::filesystem::temp_directory_path() / "larder-test-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  // A directory without owner permissions could not be emptied. The error code keeps both calls
  // from throwing out of a destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

SetStamp stamp_of(const std::filesystem::path& header) {
  struct stat st {};
  if (::stat(header.c_str(), &st) != 0) return {};
  return {true, static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec,
          static_cast<std::uint32_t>(st.st_mtim.tv_nsec)};
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::filesystem::path fixture_dir(const std::string& name) { return std::filesystem::path(LARDER_FIXTURE_DIR) / name; }

void copy_fixture(const std::string& name, const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  for (const auto& entry : std::filesystem::directory_iterator(fixture_dir(name)))
    std::filesystem::copy_file(entry.path(), dir / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace larder::test
