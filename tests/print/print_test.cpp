/*
 * Sets up a temporary drive B and a session on a copied fixture, and builds the strings that tests
 * compare with printer output. The constructor maps the drive, open must then create the session,
 * and only after that can read and load fill slot 1. Paths from file use the upper-case name that
 * open stored.
 */
#include "print_test.h"

#include <algorithm>

#include "screen/form.h"
#include "store/recipe_file.h"
#include "store/recipes.h"

namespace larder::test {

namespace fs = std::filesystem;

PrintTest::PrintTest() : drive_b(tmp.path() / "B") {
  fs::create_directories(drive_b);
  DriveMap drives;
  drives.set_drive('B', drive_b);
  drives.set_program_disk(tmp.path() / "program");
  disk = std::make_unique<Disk>(std::move(drives));
}

void PrintTest::open(const std::string& fixture, Edition edition) {
  copy_fixture(fixture, drive_b);
  name = fixture;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  s = std::make_unique<Session>(con, *disk, printer, edition);
  s->drive_prefix = "B:";
  s->file_name = name;
  read_header(*s);
  open_recipe_files(*s);
  load_bucket_heads(*s);
}

void PrintTest::load(int n) {
  read(n);
  clear_empty_markers(*s);
  trim_trailing_blanks(*s, 1);
  load_instructions(*s, n);
  s->current_record = n;
}

void PrintTest::read(int n) { read_recipe(*s, 1, n); }

fs::path PrintTest::file(const std::string& suffix) const { return drive_b / (name + suffix); }

// Lines end in line feed, then carriage return, so a returned line keeps its line feed and an
// empty one is just that.
std::vector<std::string> PrintTest::printed_lines() const {
  std::vector<std::string> lines;
  std::string current;
  for (char c : printer.output()) {
    if (c == '\r') {
      lines.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

// Columns count from 1: column 12 gives eleven blanks, and 0 would wrap to a huge length.
std::string at(int column, const std::string& text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + text + kEnd;
}

std::string padded(const std::string& text, int width) {
  std::string t = text;
  t.resize(std::max<std::size_t>(t.size(), static_cast<std::size_t>(width)), ' ');
  return t;
}

}  // namespace larder::test
