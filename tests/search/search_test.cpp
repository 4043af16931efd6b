/*
 * Sets up what a search test runs on and reads the results back. The constructor maps drive B to a
 * temporary directory; open() must come next, since the other helpers use the session, console and
 * name it sets up. Tests then queue keys and call run_out(), and check the screen or let
 * larder-file read the files from disk.
 */
#include "search/search_test.h"
#include "support/tool_runner.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "search/search.h"
#include "store/recipe_file.h"

namespace larder::test {

namespace fs = std::filesystem;

ToolResult larder_file(const std::string& arguments) {
  const ToolRun run = run_tool(arguments);
  return {run.status, run.out + run.err};
}

std::string criteria_keys(const std::vector<Criterion>& criteria) {
  std::string keys = "\x1b";
  // {1, "P"} gives 1, Return, P, Return after the Escape, and the last Return closes the form.
  for (const Criterion& c : criteria) keys += std::to_string(c.line) + "\r" + c.text + "\r";
  return keys + "\r";
}

SearchTest::SearchTest() : drive_b(tmp.path() / "B") {
  fs::create_directories(drive_b);
  DriveMap drives;
  drives.set_drive('B', drive_b);
  drives.set_program_disk(tmp.path() / "program");
  disk = std::make_unique<Disk>(std::move(drives));
}

void SearchTest::open(const std::string& fixture, Edition edition) {
  copy_fixture(fixture, drive_b);
  name = fixture;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  // The old session was built on the old console, so it is destroyed first. The disk is kept, so
  // its write count runs on from one open() to the next.
  s.reset();
  con = std::make_unique<ProbeConsole>();
  s = std::make_unique<Session>(*con, *disk, printer, edition);
  s->drive_prefix = "B:";
  s->file_name = name;
  read_header(*s);
  open_recipe_files(*s);
  load_bucket_heads(*s);
}

void SearchTest::run_out() { EXPECT_THROW(search_screen(*s), ProgramEnd); }

std::string SearchTest::set_path() const { return (drive_b / name).string(); }

fs::path SearchTest::file(const std::string& suffix) const { return drive_b / (name + suffix); }

std::multiset<std::string> SearchTest::live_names() const {
  const ToolResult r = larder_file("unpack " + set_path());
  std::multiset<std::string> names;
  std::istringstream in(r.output);
  std::string line;
  bool in_recipe = false;
  bool deleted = false;
  while (std::getline(in, line)) {
    if (line.rfind("recipe: ", 0) == 0) {
      in_recipe = true;
      deleted = false;
    } else if (in_recipe && line == "status: deleted") {
      deleted = true;
    } else if (in_recipe && line.rfind("name: ", 0) == 0) {
      // The status line has to come before the name for a deleted recipe to be left out; a name
      // used twice is counted twice.
      if (!deleted) names.insert(line.substr(6));
    }
  }
  return names;
}

std::string SearchTest::search_keys(const std::vector<Criterion>& criteria,
                                    const std::vector<std::string>& ingredients) const {
  std::string keys = "\r" + criteria_keys(criteria);
  // The short layout asks nothing about ingredients, so an N typed there would reach the next
  // prompt.
  if (!s->full_layout()) return keys;
  if (ingredients.empty()) return keys + "N";
  keys += "Y";
  for (std::size_t i = 0; i < ingredients.size(); ++i)
    keys += ingredients[i] + (i + 1 == ingredients.size() ? "\x1b" : "\r");
  return keys + "\r";
}

bool SearchTest::at_command_line() const { return con->text_at(24, 10, 30) == "(C)hange Search, (M)ain Menu: "; }

std::string SearchTest::name_shown() const { return trimmed(con->text_at(3, 34, 31)); }

}  // namespace larder::test
