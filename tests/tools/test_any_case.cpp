// A set whose five names are in lower case, as a copy from another disk
// may leave them: every command finds it, as the programs do, and writes
// back under the names it has.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <set>

#include "support/tool_runner.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::read_file;
using test::run_tool;
using test::TempDir;

std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The fixture's files under lower-case names in dir/B.
fs::path lower_case_copy(const TempDir& dir, const std::string& fixture) {
  const fs::path drive = dir.path() / "B";
  fs::create_directories(drive);
  for (const auto& e : fs::directory_iterator(test::fixture_dir(fixture)))
    fs::copy_file(e.path(), drive / lower(e.path().filename().string()));
  return drive;
}

TEST(AnyCase, EveryCommandFindsALowerCaseSetAndWritesUnderItsNames) {
  TempDir dir;
  const fs::path drive = lower_case_copy(dir, "deleted");
  const std::set<std::string> five = names_in(drive);
  ASSERT_EQ(five, (std::set<std::string>{"deleted.r", "deleted.ra", "deleted.rav", "deleted.rna", "deleted.rpo"}));
  const std::string upper_set = (test::fixture_dir("deleted") / "DELETED").string();
  const std::string original = run_tool("unpack " + quoted(upper_set)).out;
  const std::string set = (drive / "DELETED").string();
  const test::ToolRun check = run_tool("check " + quoted(set));
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, "OK: 3 recipes\n");
  EXPECT_EQ(run_tool("unpack " + quoted(set)).out, original);
  const test::ToolRun json = run_tool("export --to json " + quoted(set));
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"name\": \"BLUEBERRY MUFFINS\""), std::string::npos);

  // reindex and pack over the set replace its files under their own names.
  const std::string records = read_file(drive / "deleted.r");
  const test::ToolRun reindex = run_tool("reindex " + quoted(set));
  EXPECT_EQ(reindex.status, 0) << reindex.out << reindex.err;
  EXPECT_EQ(names_in(drive), five);
  EXPECT_EQ(read_file(drive / "deleted.r"), records);
  const fs::path source = dir.path() / "deleted.txt";
  test::write_file(source, original);
  EXPECT_EQ(run_tool("pack " + quoted(source.string()) + " " + quoted(set)).status, 0);
  EXPECT_EQ(names_in(drive), five);
  EXPECT_EQ(read_file(drive / "deleted.r"), records);

  // A file missing from the set is made in the case of the others.
  fs::remove(drive / "deleted.rav");
  const test::ToolRun remade = run_tool("reindex " + quoted(set));
  EXPECT_EQ(remade.status, 0) << remade.out;
  EXPECT_EQ(names_in(drive), five);

  // import adds to the recipes there instead of making a set beside them.
  const std::string page = (fs::path(LARDER_SOURCE_DIR) / "tests/fixtures/import/page.html").string();
  const test::ToolRun import = run_tool("import " + quoted(page) + " " + quoted(set));
  EXPECT_EQ(import.status, 0) << import.out << import.err;
  EXPECT_NE(import.out.find("(records 7-8)"), std::string::npos) << import.out;
  EXPECT_EQ(names_in(drive), five);
  EXPECT_EQ(run_tool("check " + quoted(set)).out, "OK: 5 recipes\n");

  // new finds the set there; add and edit save through the names it has.
  EXPECT_EQ(run_tool("new " + quoted(set)).status, 1);
  const fs::path tart = dir.path() / "tart.txt";
  test::write_file(tart,
                   "recipe:\nname: pear tart\nkey-ingredient: pears\nkey-word: baked\ncuisine: french\nsource: book\n");
  const test::ToolRun added = run_tool("add " + quoted(set) + " " + quoted(tart.string()));
  EXPECT_EQ(added.out, "added 1 recipe to " + set + ":\nrecord 9: PEAR TART\n") << added.err;
  const fs::path editor = dir.path() / "editor.sh";
  test::write_file(editor, "#!/bin/sh\nsed -i 's/^name: PEAR TART$/name: QUINCE TART/' \"$1\"\n");
  fs::permissions(editor, fs::perms::owner_all);
  ::unsetenv("VISUAL");
  ::setenv("EDITOR", editor.c_str(), 1);
  const test::ToolRun edited = run_tool("edit " + quoted(set) + " 9 < /dev/null");
  ::unsetenv("EDITOR");
  EXPECT_EQ(edited.out, "saved record 9: QUINCE TART (its keys changed: linked anew in the indexes)\n") << edited.err;
  EXPECT_EQ(names_in(drive), five);
  EXPECT_EQ(run_tool("check " + quoted(set)).out, "OK: 6 recipes\n");
}

// The commands that only read a set answer on the lower-case copy exactly
// as on the set it was copied from.
TEST(AnyCase, TheReadingCommandsReadALowerCaseSet) {
  TempDir dir;
  const fs::path drive = lower_case_copy(dir, "deleted");
  const std::string upper_set = quoted((test::fixture_dir("deleted") / "DELETED").string());
  const std::string set = quoted((drive / "DELETED").string());
  for (const std::string& command : {std::string("find %s MUFFINS"), std::string("find --to json %s A"),
                                     std::string("show %s 1"), std::string("shop %s 1")}) {
    auto with = [&](const std::string& name) {
      std::string line = command;
      line.replace(line.find("%s"), 2, name);
      return line;
    };
    const test::ToolRun want = run_tool(with(upper_set));
    const test::ToolRun got = run_tool(with(set));
    EXPECT_EQ(got.status, want.status) << command << ": " << got.err;
    EXPECT_EQ(got.status, 0) << command << ": " << got.err;
    EXPECT_EQ(got.out, want.out) << command;
  }
}

}  // namespace
}  // namespace larder
