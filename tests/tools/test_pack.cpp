// larder-file pack and unpack: fixture bytes, round trips, refused sources.
#include <gtest/gtest.h>

#include <vector>

#include "support/tool_runner.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::read_file;
using test::run_tool;
using test::TempDir;
using test::write_file;

const char* kSuffixes[] = {".RNA", ".R", ".RA", ".RPO", ".RAV"};
const char* kFixtures[] = {"empty", "small", "short", "deleted"};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

fs::path fixture_source(const std::string& name) {
  return fs::path(LARDER_SOURCE_DIR) / "tests" / "fixtures" / (name + ".txt");
}

TEST(Pack, EmptyFixtureIsAHeaderAndAZeroPointerFile) {
  const fs::path dir = test::fixture_dir("empty");
  EXPECT_EQ(read_file(dir / "EMPTY.RNA"),
            "EMPTY FILE,N,Y, 50 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(read_file(dir / "EMPTY.RPO"), std::string(1304, '\0'));
  EXPECT_EQ(read_file(dir / "EMPTY.R"), "");
  EXPECT_EQ(read_file(dir / "EMPTY.RA"), "");
  EXPECT_EQ(read_file(dir / "EMPTY.RAV"), "");
}

TEST(Pack, DeletedRecordsAreClearedAndStacked) {
  const fs::path dir = test::fixture_dir("deleted");
  // Records 2, 5 and 6 were deleted in that order; deleting 6, the highest,
  // lowered the highest record number to 5.
  EXPECT_EQ(read_file(dir / "DELETED.RAV"), std::string("\x04\x00\x02\x00\x05\x00\x06\x00", 8));
  const std::string pointers = read_file(dir / "DELETED.RPO");
  EXPECT_EQ(pointers.substr(1300), std::string("\x03\x00\x05\x00", 4));
  const std::string records = read_file(dir / "DELETED.R");
  ASSERT_EQ(records.size(), 6u * 822);
  EXPECT_EQ(records.substr(822, 41), "0000000000000000000000000000000000000000 ");
  EXPECT_EQ(records.substr(822 + 41, 31), "BANANA CREAM PIE               ");
  // Record 4 (BAKED BEANS) heads NAME bucket 6 before record 1, follows 1
  // in KEY INGREDIENT 136, KEY WORD 1 < 4 < 3, no CUISINE links (off),
  // SOURCE 1 < 4.
  EXPECT_EQ(records.substr(3 * 822, 41), "1" "0001" "0000" "0000" "0001" "0003" "0001" "0000" "0000" "0000" "0001");
  EXPECT_EQ(pointers.substr(2 * 5, 2), std::string("\x04\x00", 2));    // bucket 6
  EXPECT_EQ(pointers.substr(2 * 417, 2), std::string("\x00\x00", 2));  // CUISINE off
}

TEST(Pack, UnpackGivesTheSourceBackAndPackingItAgainTheSameBytes) {
  for (const char* fixture : kFixtures) {
    SCOPED_TRACE(fixture);
    TempDir dir;
    const fs::path packed = test::fixture_dir(fixture) / upper(fixture);
    const test::ToolRun unpacked = run_tool("unpack " + quoted(packed.string()));
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    // The fixture sources are written in the canonical form, comments apart.
    std::string source;
    std::istringstream lines(read_file(fixture_source(fixture)));
    for (std::string line; std::getline(lines, line);)
      if (line.empty() || line[0] != '#') source += line + "\n";
    EXPECT_EQ(unpacked.out, source);

    write_file(dir.path() / "back.txt", unpacked.out);
    const test::ToolRun repacked =
        run_tool("pack " + quoted((dir.path() / "back.txt").string()) + " " + quoted((dir.path() / "BACK").string()));
    ASSERT_EQ(repacked.status, 0) << repacked.err;
    for (const char* suffix : kSuffixes) {
      const fs::path original = packed.string() + suffix;
      if (!fs::exists(original)) {
        EXPECT_FALSE(fs::exists(dir.path() / (std::string("BACK") + suffix)));
        continue;
      }
      EXPECT_TRUE(read_file(original) == read_file(dir.path() / (std::string("BACK") + suffix))) << suffix;
    }
    const test::ToolRun to_file = run_tool("unpack " + quoted(packed.string()) + " " +
                                           quoted((dir.path() / "file.txt").string()));
    EXPECT_EQ(to_file.status, 0);
    EXPECT_EQ(read_file(dir.path() / "file.txt"), unpacked.out);
  }
}

TEST(Pack, TextIsStoredAsCodePage437AndComesBackAsUtf8) {
  TempDir dir;
  std::string source = read_file(fixture_source("short"));
  const std::string from = "occasion: SUMMER";
  source.replace(source.find(from), from.size(), "occasion: CAF\xC3\x89 \xC2\xBD");  // CAFÉ ½
  write_file(dir.path() / "s.txt", source);
  ASSERT_EQ(run_tool("pack " + quoted((dir.path() / "s.txt").string()) + " " + quoted((dir.path() / "S").string()))
                .status,
            0);
  const std::string records = read_file(dir.path() / "S.R");
  EXPECT_EQ(records.substr(259 + 173, 22), "CAF\x90 \xAB" + std::string(16, ' '));
  const test::ToolRun back = run_tool("unpack " + quoted((dir.path() / "S").string()));
  EXPECT_NE(back.out.find("occasion: CAF\xC3\x89 \xC2\xBD\n"), std::string::npos);
}

// A valid source; each case replaces one of its lines (numbered from 1).
const std::vector<std::string> kBase = {
    "title: T",        "printer: N",         "auto-line-feed: Y", "layout: full",    "indexes: 1 1 1 1 1",
    "",                "recipe: 1",          "name: APPLE PIE",   "key-ingredient: APPLES",
    "key-word: BAKED", "cuisine: AMERICAN",  "source: GRANDMA",   "food-group: FRUIT",
    "meals: 46",       "courses: 7",         "temperatures: 13",  "effort: 2",
    "time: 1:30",      "occasion:",          "comments:",         "comments:",
    "serves: 8",       "ingredient: 1-1/2 CUPS FLOUR",            "step: Mix.",
};

std::string source_with(int line, const std::string& text) {
  std::string out;
  for (std::size_t k = 0; k < kBase.size(); ++k) {
    if (static_cast<int>(k) + 1 == line) {
      if (text != "<none>") out += text + "\n";
    } else {
      out += kBase[k] + "\n";
    }
  }
  return out;
}

struct BadSource {
  int line;           // replaced line (0: append the text)
  std::string text;   // "<none>": the line is dropped
  int reported_line;  // the line named in the message
  std::string reason;
};

TEST(Pack, RefusesBadSourceWithFileLineAndReasonAndWritesNothing) {
  const std::string sixteen_ingredients = [] {
    std::string s;
    for (int k = 0; k < 16; ++k) s += "ingredient: 1 EGG\n";
    return s + "ingredient: 2 EGGS";
  }();
  const BadSource cases[] = {
      {8, "name: APPLE \xF0\x9F\x8D\x8E", 8, "no code page 437 form"},
      {10, "key-word: BAKED AND BROILED", 10, "key-word is longer than 15 characters"},
      {8, "name: " + std::string(31, 'A'), 8, "name is longer than 30 characters"},
      {8, "name: 1ST PIE", 8, "name must begin with a letter"},
      {11, "cuisine: A1", 11, "cuisine must begin with a letter"},
      {9, "key-ingredient:", 9, "key-ingredient must begin with a letter"},
      {8, "name: Apple pie", 8, "name must be in capitals"},
      {14, "meals: 48", 14, "meals holds choice codes 1 to 7 only"},
      {17, "effort: 4", 17, "effort holds choice codes 1 to 3 only"},
      {16, "temperatures: 05", 16, "temperatures holds choice codes 1 to 4 only"},
      {23, "ingredient: 1/ CUP FLOUR", 23, "the quantity 1/ is not"},
      {23, "ingredient: 1.5 CUPS FLOUR", 23, "the quantity 1.5 is not"},
      {23, "ingredient: 0 CUPS FLOUR", 23, "the quantity 0 is not"},
      {23, "ingredient: 2", 23, "needs its text after the quantity"},
      {23, "ingredient: 1 " + std::string(29, 'X'), 23, "longer than 28 characters"},
      {7, "recipe: 2", 7, "recipe 2 is out of order"},
      {13, "colour: RED", 13, "unknown key colour"},
      {19, "<none>", 19, "expected occasion, found comments"},
      {20, "comments:X", 20, "a blank must follow the colon"},
      {2, "printer: X", 2, "printer must be Y or N"},
      {5, "indexes: 1 1 1 1", 5, "indexes must be five flags"},
      {5, "<none>", 6, "the header lacks indexes"},
      {4, "layout: short", 22, "serves belongs to the full layout only"},
      {1, "title: \"QUOTED\"", 1, "title cannot hold a double quote"},
      {24, "step: " + std::string(48, 'x'), 24, "step is longer than 47 characters"},
      {22, "serves: 1000", 22, "serves is longer than 3 characters"},
      {24, "step: \\back", 24, "step cannot begin with a backslash"},
      {23, sixteen_ingredients, 39, "more than 16 ingredient lines"},
      {0, "ingredient: 1 EGG", 25, "ingredient lines must come before the steps"},
      {0, "recipe: 2\nname: PLUM", 26, "recipe 2 lacks key-ingredient"},
      {0, "status: deleted", 25, "status must come right after recipe"},
      {12, "source: GRANDMA\nsource: AGAIN", 13, "expected food-group, found source"},
  };
  for (const BadSource& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    const std::string text = c.line == 0 ? source_with(-1, "") + c.text + "\n" : source_with(c.line, c.text);
    write_file(dir.path() / "src.txt", text);
    const test::ToolRun run =
        run_tool("pack " + quoted((dir.path() / "src.txt").string()) + " " + quoted((dir.path() / "OUT").string()));
    EXPECT_EQ(run.status, 1);
    const std::string prefix = (dir.path() / "src.txt").string() + ":" + std::to_string(c.reported_line) + ": ";
    EXPECT_EQ(run.err.substr(0, prefix.size()), prefix) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"src.txt"});
  }
}

TEST(Pack, AFailedPackLeavesAnExistingSetAsItWas) {
  TempDir dir;
  write_file(dir.path() / "good.txt", source_with(-1, ""));
  write_file(dir.path() / "bad.txt", source_with(14, "meals: 9"));
  const std::string target = quoted((dir.path() / "SET").string());
  ASSERT_EQ(run_tool("pack " + quoted((dir.path() / "good.txt").string()) + " " + target).status, 0);
  const std::string before = read_file(dir.path() / "SET.R");
  EXPECT_EQ(run_tool("pack " + quoted((dir.path() / "bad.txt").string()) + " " + target).status, 1);
  EXPECT_EQ(read_file(dir.path() / "SET.R"), before);
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 7u);  // two sources and the five files of the set
}

TEST(Pack, RefusesMoreThan9999Recipes) {
  TempDir dir;
  std::string text = "title: T\nprinter: N\nauto-line-feed: Y\nlayout: short\nindexes: 1 1 1 1 1\n";
  const std::string fields =
      "name: A\nkey-ingredient: A\nkey-word: A\ncuisine: A\nsource: A\nfood-group:\nmeals:\ncourses:\n"
      "temperatures:\neffort:\ntime:\noccasion:\ncomments:\ncomments:\n";
  for (int n = 1; n <= 10000; ++n) text += "recipe: " + std::to_string(n) + "\n" + fields;
  write_file(dir.path() / "big.txt", text);
  const test::ToolRun run =
      run_tool("pack " + quoted((dir.path() / "big.txt").string()) + " " + quoted((dir.path() / "BIG").string()));
  EXPECT_EQ(run.status, 1);
  const int line = 5 + 9999 * 15 + 1;
  EXPECT_NE(run.err.find("big.txt:" + std::to_string(line) + ": more than 9999 recipes"), std::string::npos) << run.err;
}

TEST(Commands, HelpUsageAndBadArguments) {
  const test::ToolRun help = run_tool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: larder-file pack SOURCE.txt DIR/NAME", 0), 0u);
  for (const char* bad : {"", "frobnicate X", "pack onlyone", "check A B"}) {
    SCOPED_TRACE(bad);
    const test::ToolRun run = run_tool(bad);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage: larder-file"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
  TempDir dir;
  const test::ToolRun lower = run_tool("check " + quoted((dir.path() / "soups").string()));
  EXPECT_EQ(lower.status, 1);
  EXPECT_NE(lower.err.find("upper-case"), std::string::npos);
  const test::ToolRun missing = run_tool("unpack " + quoted((dir.path() / "NONE").string()));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("larder-file: "), std::string::npos);
}

}  // namespace
}  // namespace larder

#include "build.h"
#include "support/test_support.h"

namespace larder {
namespace {

// pack reads the text and writes the set as it goes; the bytes must be
// those of building the whole set in memory and saving it.
TEST(Pack, WrittenAsReadGivesTheBytesOfTheSetBuiltInMemory) {
  std::vector<fs::path> sources;
  for (const auto& dir : {fs::path(LARDER_SOURCE_DIR) / "tests" / "fixtures", fs::path(LARDER_SOURCE_DIR) / "data" / "disk"})
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
        sources.push_back(entry.path());
  ASSERT_GE(sources.size(), 5u);
  for (const fs::path& source : sources) {
    SCOPED_TRACE(source.filename().string());
    const std::string text = test::read_file(source);
    test::TempDir tmp;
    fs::create_directories(tmp.path() / "a");
    fs::create_directories(tmp.path() / "b");
    tool::pack_text(text, source.string(), tool::SetName{tmp.path() / "a", "SET"});
    tool::save_file_set(tool::build_file_set(tool::parse_source(text, source.string())), tool::SetName{tmp.path() / "b", "SET"});
    for (const char* suffix : {".RNA", ".R", ".RA", ".RPO", ".RAV"}) {
      const fs::path a = tmp.path() / "a" / (std::string("SET") + suffix);
      const fs::path b = tmp.path() / "b" / (std::string("SET") + suffix);
      ASSERT_EQ(fs::exists(a), fs::exists(b)) << suffix;
      if (fs::exists(a)) {
        EXPECT_EQ(test::read_file(a), test::read_file(b)) << suffix;
      }
    }
  }
}

// A source that goes wrong after some recipes were read leaves nothing.
TEST(Pack, WrittenAsReadLeavesNothingWhenTheSourceIsBad) {
  test::TempDir tmp;
  const std::string text = test::read_file(fixture_source("small")) + "\nrecipe: 99\n";
  EXPECT_THROW(tool::pack_text(text, "bad.txt", tool::SetName{tmp.path(), "SET"}), tool::SourceError);
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

}  // namespace
}  // namespace larder
