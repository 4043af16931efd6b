// import --split: the sets after the first are numbered in their titles,
// and a two-digit number still leaves a title the header can hold.
#include <gtest/gtest.h>

#include "platform/disk.h"
#include "support/tool_runner.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::read_file;
using test::run_tool;
using test::TempDir;
using test::write_file;

TEST(Split, TheTenthSetAndLaterOnesGetATitleThatFits) {
  TempDir dir;
  auto set = [&](const std::string& name) { return (dir.path() / name).string(); };
  // Sets 2 to 9 are there already and full, so each recipe past the
  // first 9,999 is refused by one of them and the last one makes set 10.
  const std::string page = (fs::path(LARDER_SOURCE_DIR) / "tests/fixtures/import/page.html").string();
  ASSERT_EQ(run_tool("import " + quoted(page) + " " + quoted(set("ROW2"))).status, 0);
  std::string pointers = read_file(set("ROW2") + ".RPO");
  pointers.replace(2 * 651, 2, pack_int16(9999));
  write_file(set("ROW2") + ".RPO", pointers);
  for (int k = 3; k <= 9; ++k)
    for (const char* suffix : test::kSetSuffixes)
      fs::copy_file(set("ROW2") + suffix, set("ROW" + std::to_string(k)) + suffix);

  std::string mmf;
  for (int n = 1; n <= 9999 + 8 + 1; ++n)
    mmf += "MMMMM----- Recipe\n\n      Title: Dish " + std::to_string(n) +
           "\n      Yield: 2\n\n      1    egg\n\n"
           "  Cook it.\n\nMMMMM\n\n";
  write_file(dir.path() / "dishes.mmf", mmf);
  const std::string title(80, 'T');
  const test::ToolRun run = run_tool("import --split --title " + title + " " +
                                     quoted((dir.path() / "dishes.mmf").string()) + " " + quoted(set("ROW")));
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.out.find("read 10008, added 10000, fitted 0, refused 8\n"), std::string::npos)
      << run.out.substr(0, 400);
  EXPECT_NE(run.out.find("added 1 to " + set("ROW10") + " (records 1-1)\n"), std::string::npos);
  EXPECT_EQ(run_tool("check " + quoted(set("ROW10"))).out, "OK: 1 recipes\n");
  const std::string header = run_tool("unpack " + quoted(set("ROW10"))).out;
  EXPECT_EQ(header.substr(0, header.find('\n')), "title: " + title.substr(0, 75) + " (10)");
}

}  // namespace
}  // namespace larder
