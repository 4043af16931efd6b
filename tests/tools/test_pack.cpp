// larder-file pack and unpack: fixture bytes, round trips, refused sources.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <map>
#include <regex>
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

using test::kSetSuffixes;
// Each name serves twice: as the stem of a .txt source and, through upper(), as the base name of
// the packed set, so "small" belongs to SMALL.R and its companions.
const char* kFixtures[] = {"empty", "small", "short", "deleted"};

// Changes ASCII a to z and leaves other bytes alone, so the result does not depend on the locale.
// The string is taken by value, so the caller's copy stays as it was.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

fs::path fixture_source(const std::string& name) {
  return fs::path(LARDER_SOURCE_DIR) / "tests" / "fixtures" / (name + ".txt");
}

TEST(Pack, EmptyFixtureIsAHeaderAndAZeroPointerFile) {
  const fs::path dir = test::fixture_dir("empty");
  EXPECT_EQ(read_file(dir / "EMPTY.RNA"), "EMPTY FILE,N,Y, 50 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n\r\n\r\n\r\n\r\n");
  // With no recipes the pointer file still has its full 1304 bytes, which means its size does not
  // grow from zero with the first recipe. The length is passed as a count because a literal of
  // zero bytes would end at the first one.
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
  // Numbers in this file are two bytes each, low byte first. The last four bytes, from offset
  // 1300, read 3 and 5: six records less three deleted ones leaves 3, and 5 is the highest record
  // number after the deletions.
  const std::string pointers = read_file(dir / "DELETED.RPO");
  EXPECT_EQ(pointers.substr(1300), std::string("\x03\x00\x05\x00", 4));
  const std::string records = read_file(dir / "DELETED.R");
  // The record file keeps room for all six records although the highest number fell to 5, so its
  // size cannot be used to find the highest record. ASSERT stops here because the substr calls
  // below rely on that length.
  ASSERT_EQ(records.size(), 6u * 822);
  // Record n starts at (n - 1) * 822, so record 2 is at 822. Its first 41 bytes are one flag digit
  // and ten four-digit links. Deletion sets the digits to zero and leaves a blank in the last
  // place.
  EXPECT_EQ(records.substr(822, 41), "0000000000000000000000000000000000000000 ");
  // Deleting clears just the links: the recipe's text stays in the record, which is why unpack can
  // still write out a deleted recipe.
  EXPECT_EQ(records.substr(822 + 41, 31), "BANANA CREAM PIE               ");
  // Record 4 (BAKED BEANS) heads NAME bucket 6 before record 1, follows 1
  // in KEY INGREDIENT 136, KEY WORD 1 < 4 < 3, no CUISINE links (off),
  // SOURCE 1 < 4.
  EXPECT_EQ(records.substr(3 * 822, 41),
            "1"
            "0001"
            "0000"
            "0000"
            "0001"
            "0003"
            "0001"
            "0000"
            "0000"
            "0000"
            "0001");
  // Slots count from zero, so bucket 6 is slot 5 at byte offset 10. It holds 4, the head of the
  // chain whose next link, 0001 in the record above, leads to record 1.
  EXPECT_EQ(pointers.substr(2 * 5, 2), std::string("\x04\x00", 2));    // bucket 6
  EXPECT_EQ(pointers.substr(2 * 417, 2), std::string("\x00\x00", 2));  // CUISINE off
}

// Compares both directions, since either one alone could hide a loss: the unpacked text must equal
// the source, and the set packed from that text must equal the first set byte for byte.
TEST(Pack, UnpackGivesTheSourceBackAndPackingItAgainTheSameBytes) {
  for (const char* fixture : kFixtures) {
    SCOPED_TRACE(fixture);
    TempDir dir;
    const fs::path packed = test::fixture_dir(fixture) / upper(fixture);
    const test::ToolRun unpacked = run_tool("unpack " + quoted(packed.string()));
    // Stops the whole test, later fixtures included, because the comparisons below mean nothing
    // without the unpacked text.
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    // The fixture sources are written in the canonical form, comments apart.
    std::string source;
    // Rebuilds the expected text line by line. getline removes the newline and the loop puts it
    // back; lines starting with # are dropped because pack does not store them, while empty lines
    // are kept.
    std::istringstream lines(read_file(fixture_source(fixture)));
    for (std::string line; std::getline(lines, line);)
      if (line.empty() || line[0] != '#') source += line + "\n";
    EXPECT_EQ(unpacked.out, source);

    write_file(dir.path() / "back.txt", unpacked.out);
    const test::ToolRun repacked =
        run_tool("pack " + quoted((dir.path() / "back.txt").string()) + " " + quoted((dir.path() / "BACK").string()));
    ASSERT_EQ(repacked.status, 0) << repacked.err;
    for (const char* suffix : kSetSuffixes) {
      const fs::path original = packed.string() + suffix;
      // A set need not have a file for every suffix. Where the first set has none, the repacked
      // one must have none either, so an extra empty file counts as a difference.
      if (!fs::exists(original)) {
        EXPECT_FALSE(fs::exists(dir.path() / (std::string("BACK") + suffix)));
        continue;
      }
      // Comparing inside EXPECT_TRUE makes a failure print the suffix and not two binary files.
      EXPECT_TRUE(read_file(original) == read_file(dir.path() / (std::string("BACK") + suffix))) << suffix;
    }
    // With a second operand unpack writes to that file. The text has to be the same as the one
    // sent to standard output.
    const test::ToolRun to_file =
        run_tool("unpack " + quoted(packed.string()) + " " + quoted((dir.path() / "file.txt").string()));
    EXPECT_EQ(to_file.status, 0);
    EXPECT_EQ(read_file(dir.path() / "file.txt"), unpacked.out);
  }
}

// A header text is stored as it stands, not padded as the fields are: one
// that ends in blanks (as another program may have written it) unpacks
// and packs back to the same header file.
TEST(Pack, HeaderTextsKeepTheirTrailingBlanksBothWays) {
  TempDir dir;
  // Supplies the other files of a valid empty set, so that replacing the header alone leaves
  // something check can accept.
  test::copy_fixture("empty", dir.path());
  const std::string header =
      "KITCHEN  ,N,Y, 50 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n\"A, B \"\r\n2026 \r\n\r\nLAST \r\n";
  write_file(dir.path() / "EMPTY.RNA", header);
  // What was read is written back as it was.
  const test::ToolRun checked = run_tool("check " + quoted((dir.path() / "EMPTY").string()));
  EXPECT_EQ(checked.out, "OK: 0 recipes\n");
  const test::ToolRun unpacked = run_tool("unpack " + quoted((dir.path() / "EMPTY").string()));
  // The quotes around "A, B " belong to the header file and are needed for its comma; they are
  // gone in the source text. The empty third text gives no subtitle-1 line, yet packing must put
  // its empty line back for the headers to match.
  EXPECT_EQ(unpacked.out,
            "title: KITCHEN  \nprinter: N\nauto-line-feed: Y\nlayout: full\nindexes: 1 1 1 1 1\n"
            "notice-holder: A, B \nnotice-year: 2026 \nsubtitle-2: LAST \n");
  write_file(dir.path() / "back.txt", unpacked.out);
  ASSERT_EQ(
      run_tool("pack " + quoted((dir.path() / "back.txt").string()) + " " + quoted((dir.path() / "BACK").string()))
          .status,
      0);
  EXPECT_EQ(read_file(dir.path() / "BACK.RNA"), header);
}

TEST(Pack, TextIsStoredAsCodePage437AndComesBackAsUtf8) {
  TempDir dir;
  std::string source = read_file(fixture_source("short"));
  const std::string from = "occasion: SUMMER";
  // Depends on the fixture holding this text: if find gave npos, replace would throw
  // std::out_of_range. The first match is the one changed, and it has to lie in record 2, where
  // the offset below looks.
  source.replace(source.find(from), from.size(), "occasion: CAF\xC3\x89 \xC2\xBD");  // CAFÉ ½
  write_file(dir.path() / "s.txt", source);
  ASSERT_EQ(
      run_tool("pack " + quoted((dir.path() / "s.txt").string()) + " " + quoted((dir.path() / "S").string())).status,
      0);
  const std::string records = read_file(dir.path() / "S.R");
  // A short-layout record is 259 bytes and the occasion field starts 173 bytes into it, so this
  // reads record 2. The field is 22 bytes wide: six characters, one byte each in code page 437
  // though two of them take two bytes in UTF-8, and 16 blanks.
  EXPECT_EQ(records.substr(259 + 173, 22), "CAF\x90 \xAB" + std::string(16, ' '));
  const test::ToolRun back = run_tool("unpack " + quoted((dir.path() / "S").string()));
  EXPECT_NE(back.out.find("occasion: CAF\xC3\x89 \xC2\xBD\n"), std::string::npos);
}

// A valid source; each case replaces one of its lines (numbered from 1).
const std::vector<std::string> kBase = {
    "title: T",
    "printer: N",
    "auto-line-feed: Y",
    "layout: full",
    "indexes: 1 1 1 1 1",
    "",
    "recipe: 1",
    "name: APPLE PIE",
    "key-ingredient: APPLES",
    "key-word: BAKED",
    "cuisine: AMERICAN",
    "source: GRANDMA",
    "food-group: FRUIT",
    "meals: 46",
    "courses: 7",
    "temperatures: 13",
    "effort: 2",
    "time: 1:30",
    "occasion:",
    "comments:",
    "comments:",
    "serves: 8",
    "ingredient: 1-1/2 CUPS FLOUR",
    "step: Mix.",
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
  // Each case breaks one rule, so the first error found is the one expected. A new case must take
  // its reported line from the text after the edit: two lines appended to the 24 of kBase become
  // 25 and 26, and a recipe cut short by the end of the text is reported at 26.
  const BadSource cases[] = {
      {8, "name: APPLE \xF0\x9F\x8D\x8E", 8, "the value of name holds U+1F34E, which has no code page 437 form"},
      {8, "name: CAF\xC3\xA9 \xE2\x82\xAC", 8, "the value of name holds U+20AC, which has no code page 437 form"},
      {8, "name: APPLE \xFF", 8, "the value of name holds the byte 0xFF, which is not UTF-8"},
      {13, "c\xC3\xB6lour\x1B: RED", 13, "unknown key cU+00F6lourU+001B"},
      {8, "name: APPLE\tPIE", 8, "the value of name holds a control character"},
      {10, "key-word: BAKED AND BROILED", 10, "key-word is longer than 15 characters"},
      {8, "name: " + std::string(31, 'A'), 8, "name is longer than 30 characters"},
      {8, "name: 1ST PIE", 8, "name must begin with a letter"},
      {11, "cuisine: A1", 11, "cuisine must begin with a letter"},
      {9, "key-ingredient:", 9, "key-ingredient must begin with a letter"},
      {8, "name: Apple pie", 8, "name must be in capitals"},
      {14, "meals: 48", 14, "meals holds choice codes 1 to 7 only"},
      {17, "effort: 4", 17, "effort holds choice codes 1 to 3 only"},
      {16, "temperatures: 05", 16, "temperatures holds choice codes 1 to 4 only"},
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
      {1, "title: A\rB", 1, "the value of title holds a control character"},
      {8, "name: APPLE\tPIE", 8, "the value of name holds a control character"},
      {1, "title: A\xE2\x99\xAA", 1, "title holds a control character"},  // the glyph of CR
      {23, "ingredient: 1 CUP milk", 23, "ingredient must be in capitals"},
      {23, "ingredient: " + std::string(36, 'X'), 23, "ingredient is longer than 35 characters"},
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
    // One newline means one message: pack stops at the first error and does not list further ones.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // The message never passes on a raw byte of the source.
    EXPECT_TRUE(std::all_of(run.err.begin(), run.err.end(), [](char ch) {
      // The test holds for signed and unsigned char alike. A byte of 0x80 or more is negative in
      // the first case and fails the lower bound; in the second it fails the upper one.
      return ch == '\n' || (ch >= 0x20 && ch < 0x7F);
    })) << run.err;
    std::vector<std::string> left;
    // Lists whatever is in the directory, so a leftover temporary file under any name fails the
    // test just as a partial set would.
    for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"src.txt"});
  }
}

// Lines another program may have stored: the programs show them as they
// stand, so pack keeps them byte for byte and unpack gives them back.
TEST(Pack, IngredientLinesWithoutAReadableQuantityAreKeptAsTheyStand) {
  struct Kept {
    std::string line;
    bool warned;  // not the form's quantity, one blank and up to 28 characters
  };
  // The warning depends on the form of the line and not on its arithmetic: "1-0/2" is written like
  // a quantity and passes quietly, while "1/" lacks a denominator. In the seventh case 29
  // characters follow the blank, one more than the form takes.
  const Kept kept[] = {{"0.5 CUP MILK", true},
                       {".5 TSP NUTMEG", true},
                       {"1-0/2 CUP CREAM", false},
                       {"1/ CUP FLOUR", true},
                       {"SALT", true},
                       {"2", true},
                       {"1 " + std::string(29, 'X'), true},
                       {" " + std::string(30, 'Y'), true}};
  for (const auto& [line, warned] : kept) {
    SCOPED_TRACE(line);
    TempDir dir;
    // For the line that starts with a blank this writes two blanks after the colon. The first is
    // the separator and the second is part of the value, so a parser that trimmed the value would
    // fail here.
    write_file(dir.path() / "src.txt", source_with(23, "ingredient: " + line));
    const std::string target = quoted((dir.path() / "OUT").string());
    const test::ToolRun run = run_tool("pack " + quoted((dir.path() / "src.txt").string()) + " " + target);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("src.txt:23: warning: ") != std::string::npos, warned) << run.err;
    // The first ingredient starts at 262, after the 259 bytes that both layouts share and the
    // three of serves. Sixteen lines of 35 bytes then bring the full record to 822.
    EXPECT_EQ(read_file(dir.path() / "OUT.R").substr(262, 35), test::pad(line, 35));
    EXPECT_EQ(run_tool("check " + target).status, 0);
    const test::ToolRun back = run_tool("unpack " + target);
    // The newlines on both sides make this match a whole line, so added or lost blanks at the end
    // are noticed.
    EXPECT_NE(back.out.find("\ningredient: " + line + "\n"), std::string::npos) << back.out;
    write_file(dir.path() / "back.txt", back.out);
    ASSERT_EQ(
        run_tool("pack " + quoted((dir.path() / "back.txt").string()) + " " + quoted((dir.path() / "BACK").string()))
            .status,
        0);
    for (const char* suffix : kSetSuffixes)
      EXPECT_TRUE(read_file(dir.path() / (std::string("OUT") + suffix)) ==
                  read_file(dir.path() / (std::string("BACK") + suffix)))
          << suffix;
  }
}

// A record is fixed-length, so the control bytes typed into a form are safe
// there: unpack writes their glyphs and pack takes the glyphs back.
TEST(Pack, ControlBytesInARecordComeBackAsGlyphs) {
  TempDir dir;
  write_file(dir.path() / "src.txt", source_with(19, "occasion: A\xE2\x99\xAA\xE2\x98\xBA"));  // bytes 13, 1
  const std::string target = quoted((dir.path() / "OUT").string());
  ASSERT_EQ(run_tool("pack " + quoted((dir.path() / "src.txt").string()) + " " + target).status, 0);
  // The two glyphs, three bytes each in UTF-8, shrink to one control byte each. The same note
  // glyph is refused in a title, where a carriage return would break the line structure of the
  // header file.
  EXPECT_EQ(read_file(dir.path() / "OUT.R").substr(173, 3), "A\r\x01");
  EXPECT_EQ(run_tool("check " + target).status, 0);
  EXPECT_NE(run_tool("unpack " + target).out.find("occasion: A\xE2\x99\xAA\xE2\x98\xBA\n"), std::string::npos);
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
  // Counting the files shows that the failed run left no temporary file beside the set.
  for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 7u);  // two sources and the five files of the set
}

// The tool with every file it writes limited in size: a write beyond the
// limit fails (EFBIG) as on a full disk. Its output goes through a pipe,
// which the limit does not touch. Gives the status and what it printed.
std::pair<int, std::string> run_tool_limited(int blocks, const std::string& arguments) {
  // The output file lives in its own directory, so it does not appear in the listing of the set's
  // directory that the caller compares. It is read before scratch goes out of scope and removes
  // it.
  TempDir scratch;
  const fs::path out = scratch.path() / "out";
  // Without the trap, SIGXFSZ would kill the tool at the limit; an ignored signal stays ignored
  // across exec, so write returns an error instead. The parentheses keep the limit away from cat,
  // which has to store the output even when the limit is 0.
  const std::string command = "(trap '' XFSZ; ulimit -f " + std::to_string(blocks) + "; exec " + quoted(LARDER_TOOL) +
                              " " + arguments + "; ) 2>&1 | cat >" + quoted(out.string()) + "";
  // pipefail hands on the tool's status, which the success of cat would otherwise hide. The
  // command is quoted as a whole once more because it passes through two shells: the one
  // std::system starts and bash.
  const int raw = std::system(("bash -c " + quoted("set -o pipefail; " + command)).c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out)};
}

// Takes names and contents together, so comparing two results shows files that were added, removed
// or changed. Entries are read as plain files, so the directory must hold no subdirectories.
std::map<std::string, std::string> files_in(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    files[entry.path().filename().string()] = read_file(entry.path());
  return files;
}

// Pack and reindex failing at each size in turn: until the limit lets
// every file through, the set stays exactly as it was and nothing of the
// attempt is left behind.
TEST(Pack, PackAndReindexFailingToWriteLeaveTheSetAsItWas) {
  TempDir dir;
  test::copy_fixture("deleted", dir.path());
  const std::string target = quoted((dir.path() / "DELETED").string());
  const std::string damage_at = (dir.path() / "DELETED.RPO").string();
  // The order matters: reindex works on the set that the pack before it left behind, which has the
  // contents of "small" under the name DELETED.
  const std::string commands[] = {"pack " + quoted(fixture_source("small").string()) + " " + target,
                                  "reindex " + target};
  int points = 0;
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    if (command.rfind("reindex", 0) == 0) {  // something for reindex to do
      std::string pointers = read_file(damage_at);
      // Changes the low byte of the first of the two numbers at the end of the pointer file, so it
      // no longer agrees with the records.
      pointers[1300] = 0x7F;
      write_file(damage_at, pointers);
    }
    // Taken after the damage, because a failed reindex must leave even the damaged set exactly as
    // it found it.
    const auto before = files_in(dir.path());
    int blocks = 0;
    // Raises the limit one block at a time, so each run gets a little further before its write
    // fails. A failed run leaves the files unchanged, so each attempt starts from the same state;
    // the first success ends the loop.
    for (;; ++blocks) {
      const auto [status, output] = run_tool_limited(blocks, command);
      if (status == 0) break;
      points++;
      EXPECT_EQ(status, 1) << output;
      EXPECT_NE(output.find("cannot write"), std::string::npos) << output;
      EXPECT_TRUE(files_in(dir.path()) == before) << "limit " << blocks;
      // Ends the test if the command keeps failing for some other reason, as the loop has no other
      // bound.
      ASSERT_LT(blocks, 100);
    }
    // Limits 0 and 1 must both have failed. If the limit had no effect, the first run would
    // succeed and the loop would have tested nothing.
    EXPECT_GT(blocks, 1);
    EXPECT_EQ(run_tool("check " + target).status, 0);
  }
  RecordProperty("fault_points", points);
}

TEST(Pack, RefusesMoreThan9999Recipes) {
  TempDir dir;
  std::string text = "title: T\nprinter: N\nauto-line-feed: Y\nlayout: short\nindexes: 1 1 1 1 1\n";
  const std::string fields =
      "name: A\nkey-ingredient: A\nkey-word: A\ncuisine: A\nsource: A\nfood-group:\nmeals:\ncourses:\n"
      "temperatures:\neffort:\ntime:\noccasion:\ncomments:\ncomments:\n";
  // A recipe takes 15 lines here, its number and the 14 fields of the short layout, with no blank
  // line between recipes. The line sum below depends on that count.
  for (int n = 1; n <= 10000; ++n) text += "recipe: " + std::to_string(n) + "\n" + fields;
  write_file(dir.path() / "big.txt", text);
  const test::ToolRun run =
      run_tool("pack " + quoted((dir.path() / "big.txt").string()) + " " + quoted((dir.path() / "BIG").string()));
  EXPECT_EQ(run.status, 1);
  const int line = 5 + 9999 * 15 + 1;
  EXPECT_NE(run.err.find("big.txt:" + std::to_string(line) + ": more than 9999 recipes"), std::string::npos) << run.err;
}

TEST(Commands, HelpVersionAndBadArguments) {
  const test::ToolRun help = run_tool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: larder-file pack SOURCE.txt DIR/NAME\n", 0), 0u);
  EXPECT_NE(help.out.find("larder-recipes(5)"), std::string::npos);
  std::size_t from = 0;
  // Walks the help text newline by newline. After the last one from equals the size, so the check
  // below the loop fails if the text does not end in a newline.
  for (std::size_t nl; (nl = help.out.find('\n', from)) != std::string::npos; from = nl + 1)
    EXPECT_LE(nl - from, 80u) << help.out.substr(from, nl - from);
  EXPECT_EQ(from, help.out.size());

  const test::ToolRun version = run_tool("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("larder-file [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;

  // Errors in the command line give status 2 and a hint about --help; failures while working on a
  // set, as in the last two checks, give status 1.
  const std::pair<const char*, std::string> bad[] = {
      {"", "no command given"},
      {"frobnicate X", "unknown command frobnicate"},
      {"pack onlyone", "wrong number of operands for pack"},
      {"check A B", "wrong number of operands for check"},
      {"--version x", "--version takes no operands"},
  };
  for (const auto& [args, reason] : bad) {
    SCOPED_TRACE(args);
    const test::ToolRun run = run_tool(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "larder-file: " + reason + "\nlarder-file: try 'larder-file --help'\n");
    EXPECT_EQ(run.out, "");
  }
  TempDir dir;
  const test::ToolRun lower = run_tool("check " + quoted((dir.path() / "soups").string()));
  EXPECT_EQ(lower.status, 1);
  EXPECT_EQ(lower.err.rfind("larder-file: ", 0), 0u);
  EXPECT_NE(lower.err.find("upper-case"), std::string::npos);
  // NONE is in capitals, so the name rule tested just above does not apply and the run fails
  // because there is no such set.
  const test::ToolRun missing = run_tool("unpack " + quoted((dir.path() / "NONE").string()));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.rfind("larder-file: ", 0), 0u);
}

}  // namespace
}  // namespace larder

#include "tools/set/pack.h"
#include "support/test_support.h"

namespace larder {
namespace {

// pack reads the text and writes the set as it goes; the bytes must be
// those of building the whole set in memory and saving it.
TEST(Pack, WrittenAsReadGivesTheBytesOfTheSetBuiltInMemory) {
  std::vector<fs::path> sources;
  for (const auto& dir :
       {fs::path(LARDER_SOURCE_DIR) / "tests" / "fixtures", fs::path(LARDER_SOURCE_DIR) / "data" / "disk"})
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
        sources.push_back(entry.path());
  // Guards against an empty or wrong directory, with which the loop would compare nothing and
  // pass. Five is one more than the names in kFixtures.
  ASSERT_GE(sources.size(), 5u);
  for (const fs::path& source : sources) {
    SCOPED_TRACE(source.filename().string());
    const std::string text = test::read_file(source);
    test::TempDir tmp;
    // Two directories let both ways write a set of the same name without one replacing the other.
    fs::create_directories(tmp.path() / "a");
    fs::create_directories(tmp.path() / "b");
    tool::pack_text(text, source.string(), tool::SetName{tmp.path() / "a", "SET"});
    tool::save_file_set(tool::build_file_set(tool::parse_source(text, source.string())),
                        tool::SetName{tmp.path() / "b", "SET"});
    for (const char* suffix : test::kSetSuffixes) {
      const fs::path a = tmp.path() / "a" / (std::string("SET") + suffix);
      const fs::path b = tmp.path() / "b" / (std::string("SET") + suffix);
      // Once both files are known to exist or to be missing together, testing one of them is
      // enough below.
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
  // The bad line comes last, so all of the fixture's recipes have been read by the time the error
  // is found.
  const std::string text = test::read_file(fixture_source("small")) + "\nrecipe: 99\n";
  EXPECT_THROW(tool::pack_text(text, "bad.txt", tool::SetName{tmp.path(), "SET"}), tool::SourceError);
  // An empty directory rules out temporary files as well as files of the set.
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

}  // namespace
}  // namespace larder
