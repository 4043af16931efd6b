#pragma once
// A recipe file set copied into a temporary drive B, with the store state
// that works on it.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/disk.h"
#include "platform/scripted_console.h"
#include "store/recipe_file.h"
#include "support/test_support.h"

namespace larder::test {

class StoreFixture {
 public:
  // name: a packed fixture ("small") copied in; empty: nothing copied.
  explicit StoreFixture(const std::string& fixture = "", const std::string& file = "")
      : disk(drives_for(dir.path())), state(disk) {
    state.drive_prefix = "B:";
    std::string upper;
    for (char c : fixture) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    state.file_name = file.empty() ? upper : file;
    if (!fixture.empty()) copy_fixture(fixture, dir.path());
  }

  // read_header, open_recipe_files, load_bucket_heads: what start-up does.
  void open() {
    read_header(state);
    open_recipe_files(state);
    load_bucket_heads(state);
  }

  std::filesystem::path path(const std::string& suffix) const { return dir.path() / (state.file_name + suffix); }
  // A save's writes are held until it ends: what the store wrote so far is
  // made (as the end of a save makes it) and the files opened again.
  void commit() {
    if (disk.is_open(state.file_named(".R"))) open_recipe_files(state);
  }
  std::string bytes(const std::string& suffix) {
    commit();
    return read_file(path(suffix));
  }
  void write(const std::string& suffix, const std::string& data) const { write_file(path(suffix), data); }

  // A 2-byte little-endian record of the pointer or available file.
  int number(const std::string& suffix, int n) {
    const std::string b = bytes(suffix);
    const auto at = static_cast<std::size_t>(2 * (n - 1));
    if (at + 2 > b.size()) return -99999;
    const unsigned u = static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
    return u >= 0x8000 ? static_cast<int>(u) - 0x10000 : static_cast<int>(u);
  }
  std::string record(int n, int length = 822) {
    return bytes(".R").substr(static_cast<std::size_t>((n - 1) * length), static_cast<std::size_t>(length));
  }

  TempDir dir;
  ScriptedConsole console;
  Disk disk;
  StoreState state;

 private:
  static DriveMap drives_for(const std::filesystem::path& p) {
    DriveMap d;
    d.set_drive('B', p);
    return d;
  }
};

}  // namespace larder::test
