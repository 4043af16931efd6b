// larder-file check and reindex on intact and damaged recipe file sets.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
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

// Splits tool output at newlines. The final newline yields no extra empty entry, so "a\nb\n" gives
// two lines and empty output gives none, which lets a test compare the result with a plain list of
// expected messages.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A private copy of a fixture set in its own temporary folder, so that a test can break bytes in
// it without touching the fixture. The static helpers turn record, index and bucket numbers,
// counted from 1 as check's messages count them, into the byte offsets that patch and truncate
// take.
class Damaged {
 public:
  // The fixture is the folder copied, the name is the set's base name in capitals; the two must
  // belong together, as "small" and "SMALL" do, or file() points at nothing that was copied.
  Damaged(const std::string& fixture, const std::string& name) : name_(name) {
    test::copy_fixture(fixture, dir.path());
  }
  // The suffix carries its dot: file(".RPO") of SMALL is SMALL.RPO in the temporary folder.
  fs::path file(const std::string& suffix) const { return dir.path() / (name_ + suffix); }
  // The set's path without a suffix, already quoted for the command line, since the tool is given
  // the base name and not one of the files.
  std::string target() const { return quoted((dir.path() / name_).string()); }
  // Overwrites bytes in place. The file keeps its length as long as the offset plus the new bytes
  // stay inside it, so only the value under test changes; an offset past the end makes replace
  // throw.
  void patch(const std::string& suffix, std::size_t offset, const std::string& bytes) const {
    std::string data = read_file(file(suffix));
    data.replace(offset, bytes.size(), bytes);
    write_file(file(suffix), data);
  }
  // Keeps the first size bytes. A size of 0 leaves an empty file in place, which is a different
  // case from a missing one.
  void truncate(const std::string& suffix, std::size_t size) const {
    write_file(file(suffix), read_file(file(suffix)).substr(0, size));
  }
  // Offsets in the record file.
  static std::size_t record(int n) { return static_cast<std::size_t>(n - 1) * 822; }
  // The links follow the one status byte, eight bytes for each index: four digits of next, then
  // four of prev. For record 3 and index 1 (NAME) that is 2 * 822 + 1 = 1645; for record 2 and
  // index 3 it is 822 + 1 + 16 = 839. Five indexes fill bytes 1 to 40, so the name starts at byte
  // 41 of the record.
  static std::size_t next_link(int n, int i) { return record(n) + 1 + 8 * static_cast<std::size_t>(i - 1); }
  static std::size_t prev_link(int n, int i) { return next_link(n, i) + 4; }
  // The pointer file is a row of two-byte numbers: bucket 338 has its head at byte 674. The same
  // numbering reaches the recipe count, number 651 at byte 1300, and the highest record number,
  // 652 at byte 1302.
  static std::size_t pointer(int b) { return 2 * static_cast<std::size_t>(b - 1); }
  // Low byte first, so 5 becomes the bytes 05 00. The braces build the string from two chars, so
  // zero bytes are kept and int16(0) is still two bytes long; a C string literal would end at the
  // first zero.
  static std::string int16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

  TempDir dir;

 private:
  std::string name_;
};

// One row of a damage table: copy the fixture, run damage on the copy, then compare what check
// prints with report. Two tests share it, one for damage that reindex repairs and one for field
// values that pack refuses.
struct DamageCase {
  const char* what;
  const char* fixture;
  std::function<void(const Damaged&)> damage;
  std::vector<std::string> report;  // exactly these lines, in any order
  bool exact;                       // false: at least these lines
  // Recipes that check must count once reindex has run. The field value test never reindexes and
  // gives 0 here without reading it.
  int live_after_reindex;
};

// An intact set must already be what reindex would write, byte for byte; otherwise running it on a
// sound set would alter files for no gain. The number beside each fixture counts live recipes
// only, so "deleted" has 3 although it also holds deleted records.
TEST(Check, IntactFixturesPassAndReindexChangesNoByte) {
  const std::pair<const char*, int> fixtures[] = {{"empty", 0}, {"small", 8}, {"short", 3}, {"deleted", 3}};
  for (const auto& [fixture, count] : fixtures) {
    SCOPED_TRACE(fixture);
    std::string name = fixture;
    // Gives the set's base name from the folder's, "small" to "SMALL". The arithmetic holds only
    // for the letters a to z, so a fixture name with a digit or a dash would come out wrong.
    for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
    Damaged set(fixture, name);
    const test::ToolRun run = run_tool("check " + set.target());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "OK: " + std::to_string(count) + " recipes\n");
    ASSERT_EQ(run_tool("reindex " + set.target()).status, 0);
    for (const auto& entry : fs::directory_iterator(test::fixture_dir(fixture)))
      EXPECT_TRUE(read_file(entry.path()) == read_file(set.dir.path() / entry.path().filename()))
          << entry.path().filename();
  }
}

// Each row goes through the same course: unpack the sound copy, damage it, see that check names
// the damage, reindex, see that check passes, and unpack again to compare the text with the first.
TEST(Check, ReportsEachDamageAndReindexRepairsItWithoutLosingARecipe) {
  using D = Damaged;
  // The expected lines follow from the offsets. Cutting at record(8) + 400 leaves 7 * 822 + 400 =
  // 6154 bytes, thus 7 whole records while the pointer file still says 8. Zeroing a bucket head
  // empties that chain, so its record is reported missing. Pointing bucket 6 at deleted record 2
  // also hides records 1 and 4, because the cleared links of record 2 lead nowhere. A change to a
  // name leaves the links alone, so the record then sits in the wrong bucket or out of order.
  const DamageCase cases[] = {
      {"truncated record file",
       "small",
       [](const D& d) { d.truncate(".R", D::record(8) + 400); },
       {"SMALL.R: length 6154 is not a multiple of 822",
        "SMALL.R: holds 7 whole records, fewer than the highest record number 8"},
       true,
       8},
      {"link outside the file",
       "small",
       [](const D& d) { d.patch(".R", D::next_link(3, 1), "0950"); },
       {"record 3, index NAME: next 950 is outside 1..8", "record 7, index NAME: missing from its chain (bucket 6)"},
       true,
       8},
      {"chain that loops",
       "small",
       [](const D& d) { d.patch(".R", D::next_link(7, 1), "0003"); },
       {"record 3, index NAME: met again in the chain of bucket 6 (the chain loops)"},
       true,
       8},
      {"recipe missing from its chain",
       "small",
       [](const D& d) { d.patch(".RPO", D::pointer(338), D::int16(0)); },
       {"record 1, index KEY WORD: missing from its chain (bucket 338)"},
       true,
       8},
      {"wrong recipe count",
       "small",
       [](const D& d) { d.patch(".RPO", D::pointer(651), D::int16(5)); },
       {"SMALL.RPO: the recipe count is 5, but 8 records are in use"},
       true,
       8},
      {"record in the wrong bucket",
       "small",
       [](const D& d) { d.patch(".R", D::record(5) + 41, "B"); },
       {"record 5, index NAME: in bucket 1, but its key belongs in bucket 6"},
       true,
       8},
      {"wrong prev link",
       "small",
       [](const D& d) { d.patch(".R", D::prev_link(4, 1), "0007"); },
       {"record 4, index NAME: prev is 7, but the record before it is 2"},
       true,
       8},
      {"chain out of order",
       "small",
       [](const D& d) { d.patch(".R", D::record(2) + 41, "APPLEZ"); },
       {"record 4, index NAME: out of order after record 2",
        "record 4, index KEY INGREDIENT: out of order after record 2",
        "record 4, index KEY WORD: out of order after record 2"},
       true,
       8},
      {"highest record number too low",
       "small",
       [](const D& d) { d.patch(".RPO", D::pointer(652), D::int16(6)); },
       {"record 7: in use but above the highest record number 6",
        "record 8: in use but above the highest record number 6", "bucket 12 (NAME): head 8 is outside 1..6",
        "record 3, index NAME: next 7 is outside 1..6"},
       false,
       8},
      {"deleted records not on the stack",
       "deleted",
       [](const D& d) { d.truncate(".RAV", 0); },
       {"record 2: deleted, but not in the available file", "record 5: deleted, but not in the available file",
        "record 6: deleted, but not in the available file"},
       true,
       3},
      {"deleted record not cleared",
       "deleted",
       [](const D& d) { d.patch(".R", D::next_link(2, 3), "0004"); },
       {"record 2: deleted, but its link block is not cleared"},
       true,
       3},
      {"deleted record in a chain",
       "deleted",
       [](const D& d) { d.patch(".RPO", D::pointer(6), D::int16(2)); },
       {"record 2, index NAME: deleted, but in the chain of bucket 6",
        "record 1, index NAME: missing from its chain (bucket 6)",
        "record 4, index NAME: missing from its chain (bucket 6)"},
       true,
       3},
      {"available top past the file",
       "deleted",
       [](const D& d) { d.patch(".RAV", 0, D::int16(9)); },
       {"DELETED.RAV: the top is 9, but the file holds 4 records"},
       true,
       3},
      {"available file of odd length",
       "small",
       [](const D& d) { write_file(d.file(".RAV"), std::string(3, '\0')); },
       {"SMALL.RAV: length 3 is not a multiple of 2"},
       true,
       8},
      {"status that is neither",
       "small",
       [](const D& d) { d.patch(".R", D::record(6), "X"); },
       {"record 6: status \"X\" is neither 1 nor 0"},
       false,
       7},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name = c.fixture;
    for (char& ch : name) ch = static_cast<char>(ch - 'a' + 'A');
    Damaged set(c.fixture, name);
    // Taken before the damage, as the text that the repaired set must give back.
    const std::string before = run_tool("unpack " + set.target()).out;
    c.damage(set);
    const test::ToolRun run = run_tool("check " + set.target());
    EXPECT_EQ(run.status, 1);
    std::vector<std::string> got = lines_of(run.out);
    // Sorting both sides makes the order of the messages irrelevant, while a missing, additional
    // or repeated line still fails the row.
    if (c.exact) {
      std::vector<std::string> want = c.report;
      std::sort(got.begin(), got.end());
      std::sort(want.begin(), want.end());
      EXPECT_EQ(got, want) << run.out;
    } else {
      // For damage that sets off further messages: the listed lines must be there, and others may
      // stand beside them.
      for (const std::string& line : c.report)
        EXPECT_NE(std::find(got.begin(), got.end(), line), got.end()) << line << "\n" << run.out;
    }

    // Status 0 means more than that the files were written: reindex returns 1 when the set it
    // leaves still fails check.
    const test::ToolRun repaired = run_tool("reindex " + set.target());
    EXPECT_EQ(repaired.status, 0) << repaired.err;
    const test::ToolRun again = run_tool("check " + set.target());
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.out, "OK: " + std::to_string(c.live_after_reindex) + " recipes\n");
    // These rows are picked out by their what text, so rewording one in the table means rewording
    // it here too, or its comparison with the old text comes back and fails.
    if (std::string(c.what) == "record in the wrong bucket" || std::string(c.what) == "chain out of order" ||
        std::string(c.what) == "status that is neither")
      continue;  // their text was changed on purpose
    // Every recipe's text, and whether it is deleted, as before.
    EXPECT_EQ(run_tool("unpack " + set.target()).out, before);
  }
}

// Values that the programs or pack would refuse: check names them, and the
// source unpack writes of them is indeed refused by pack.
TEST(Check, ReportsFieldValuesThatPackWouldRefuse) {
  using D = Damaged;
  // Read from the fixture itself, so each header row starts from the same sound text and changes
  // one thing in it.
  const std::string header = read_file(test::fixture_dir("small") / "SMALL.RNA");
  // Makes a damage function that swaps the first occurrence of one piece of the header for
  // another. Everything is captured by value because the function runs long after these arguments
  // are gone. If the piece is not found, replace throws on npos, so a row that no longer matches
  // the fixture fails instead of testing an undamaged header.
  auto header_with = [header](std::string from, std::string to) {
    return [header, from, to](const D& d) {
      std::string text = header;
      text.replace(text.find(from), from.size(), to);
      write_file(d.file(".RNA"), text);
    };
  };
  // Most rows go just past a limit: 81 letters for a title of 80, or 31 for a name of 30, which
  // fills the field's whole 31 bytes. In the index flag row the third flag, KEY WORD, becomes 2.
  // The last row changes a deleted record, whose name is checked although it stands in no chain.
  const DamageCase cases[] = {
      {"printer letter",
       "small",
       header_with(",Y,N,", ",X,N,"),
       {"SMALL.RNA: the printer letter is \"X\", not Y or N"},
       true,
       0},
      {"auto-line-feed letter",
       "small",
       header_with(",Y,N,", ",Y,Q,"),
       {"SMALL.RNA: the auto-line-feed letter is \"Q\", not Y or N"},
       true,
       0},
      {"index flag",
       "small",
       header_with(" 1 \r\n 1 \r\n 1 \r\n 1 \r\n", " 1 \r\n 1 \r\n 2 \r\n 1 \r\n"),
       {"SMALL.RNA: the KEY WORD index flag is 2, not 0 or 1"},
       true,
       0},
      {"title too wide",
       "small",
       header_with("SMALL KITCHEN", std::string(81, 'T')),
       {"SMALL.RNA: title is longer than 80 characters"},
       true,
       0},
      {"title with a leading blank",
       "small",
       header_with("SMALL KITCHEN", "\" SMALL\""),
       {"SMALL.RNA: title cannot begin with a blank"},
       true,
       0},
      {"title with a control byte",
       "small",
       header_with("SMALL KITCHEN", "SMALL\x01"),
       {"SMALL.RNA: title holds a control character"},
       true,
       0},
      {"subtitle with a double quote",
       "small",
       header_with("EIGHT RECIPES", "EIGHT \"RECIPES"),
       {"SMALL.RNA: subtitle-1 cannot hold a double quote"},
       true,
       0},
      {"choice code",
       "small",
       [](const D& d) { d.patch(".R", D::record(3) + 158, "9"); },
       {"record 3: meals holds choice codes 1 to 7 only"},
       true,
       0},
      {"serves in lower case",
       "small",
       [](const D& d) { d.patch(".R", D::record(2) + 259, "4x"); },
       {"record 2: serves must be in capitals"},
       true,
       0},
      {"ingredient in lower case",
       "small",
       [](const D& d) { d.patch(".R", D::record(1) + 262, "4 apples"); },
       {"record 1: ingredient must be in capitals"},
       true,
       0},
      {"name as wide as its field",
       "small",
       [](const D& d) { d.patch(".R", D::record(1) + 41, std::string(31, 'A')); },
       {"record 1: name is longer than 30 characters"},
       false,
       0},
      {"deleted record's key",
       "deleted",
       [](const D& d) { d.patch(".R", D::record(2) + 41, "1ST"); },
       {"record 2: name must begin with a letter A-Z, followed by a letter or a blank"},
       true,
       0},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name = c.fixture;
    for (char& ch : name) ch = static_cast<char>(ch - 'a' + 'A');
    Damaged set(c.fixture, name);
    c.damage(set);
    const test::ToolRun run = run_tool("check " + set.target());
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> got = lines_of(run.out);
    if (c.exact) {
      // Compared in order, unlike in the repair test; each report here is a single line.
      EXPECT_EQ(got, c.report) << run.out;
    } else {
      for (const std::string& line : c.report)
        EXPECT_NE(std::find(got.begin(), got.end(), line), got.end()) << line << "\n" << run.out;
    }
    // Unpack has to succeed on such a set and write the bad value out, since the next step needs
    // that source to show that pack turns it down.
    const test::ToolRun unpacked = run_tool("unpack " + set.target());
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    write_file(set.dir.path() / "src.txt", unpacked.out);
    // Packed under a new name, so the refusal comes from the source text and the damaged set plays
    // no part in it.
    EXPECT_EQ(run_tool("pack " + quoted((set.dir.path() / "src.txt").string()) + " " +
                       quoted((set.dir.path() / "AGAIN").string()))
                  .status,
              1);
  }
}

// Reindex rebuilds links, not recipe text. A name that cannot be a key therefore survives it, and
// its exit status has to say so, or a script would take the set for repaired.
TEST(Check, ReindexSaysWhenTheSetItLeavesStillFailsCheck) {
  Damaged set("small", "SMALL");
  set.patch(".R", Damaged::record(3) + 41, "1ST");
  const test::ToolRun run = run_tool("reindex " + set.target());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("record 3: name must begin with a letter"), std::string::npos) << run.out;
  EXPECT_EQ(run_tool("check " + set.target()).status, 1);

  // Torn inside the Name: padded, the recipe has no key left.
  Damaged torn("small", "SMALL");
  // Leaves 7 * 822 + 41 = 5795 bytes: record 8 keeps its status and its 40 link bytes but no byte
  // of its name. The padding makes the record whole again with a blank name, which fails the rule
  // for keys, so both messages are expected.
  torn.truncate(".R", Damaged::record(8) + 41);
  const test::ToolRun padded = run_tool("reindex " + torn.target());
  EXPECT_EQ(padded.status, 1);
  EXPECT_NE(padded.out.find("record 8: cut short in the record file, padded with blanks"), std::string::npos)
      << padded.out;
  EXPECT_NE(padded.out.find("record 8: name must begin with a letter"), std::string::npos) << padded.out;
}

// A link has four digits, so 9999 is the highest record it can name. The file is filled up with
// deleted records to 10000, one too many, and reindex must refuse before it changes anything.
TEST(Check, ReindexRefusesMoreRecordsThanLinksCanName) {
  Damaged set("small", "SMALL");
  // A deleted record in its plainest form: status 0, then blanks through the link block and the
  // text.
  std::string deleted(822, ' ');
  deleted[0] = '0';
  std::string records = read_file(set.file(".R"));
  while (records.size() < 10000u * 822) records += deleted;
  write_file(set.file(".R"), records);
  const test::ToolRun run = run_tool("reindex " + set.target());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("SMALL.R: holds 10000 records, more than 9999"), std::string::npos) << run.err;
  // Compared inside EXPECT_TRUE so that a failure does not print two strings of over eight million
  // bytes.
  EXPECT_TRUE(read_file(set.file(".R")) == records);
  // No temporary file may stay behind after the refusal. rfind with position 0 looks only at the
  // start of the name, and gives npos when it does not begin with the prefix.
  for (const auto& entry : fs::directory_iterator(set.dir.path()))
    EXPECT_EQ(entry.path().filename().string().rfind(".larder-file", 0), std::string::npos);
}

// With the available file emptied, reindex has only the status bytes to find the deleted records
// by. It must put them back in the order the fixture has, since the comparison is of whole files
// and not just of which records are listed.
TEST(Check, RepairedDeletionsKeepTheirStackOrder) {
  Damaged set("deleted", "DELETED");
  set.truncate(".RAV", 0);
  ASSERT_EQ(run_tool("reindex " + set.target()).status, 0);
  EXPECT_EQ(read_file(set.file(".RAV")), read_file(test::fixture_dir("deleted") / "DELETED.RAV"));
}

// When the header or the pointer file cannot be used, check gives that one reason and stops, with
// no list of consequences from the other files.
TEST(Check, AHeaderOrPointerFileTheStoreWouldNotOpen) {
  Damaged no_pointers("small", "SMALL");
  fs::remove(no_pointers.file(".RPO"));
  const test::ToolRun run = run_tool("check " + no_pointers.target());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "SMALL.RPO: the pointer file is missing\n");
  // Check only reads: it must not leave a new, empty pointer file where none was.
  EXPECT_FALSE(fs::exists(no_pointers.file(".RPO")));

  // A well-formed header except for its last line number, 20. Reindex refuses it as well as check.
  Damaged bad_layout("small", "SMALL");
  write_file(bad_layout.file(".RNA"), "T,N,Y, 20 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n\r\n");
  const test::ToolRun layout = run_tool("check " + bad_layout.target());
  EXPECT_EQ(layout.status, 1);
  EXPECT_EQ(layout.out, "SMALL.RNA: the last line number is not 14 or 50\n");
  EXPECT_EQ(run_tool("reindex " + bad_layout.target()).status, 1);

  // The header stops after two index flags, so the reader runs out of lines before the notice line
  // that should end it.
  Damaged cut_short("small", "SMALL");
  write_file(cut_short.file(".RNA"), "T,N,Y, 50 \r\n 1 \r\n 1 \r\n");
  const test::ToolRun cut = run_tool("check " + cut_short.target());
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.out, "SMALL.RNA: the header ends before its notice line\n");
}

}  // namespace
}  // namespace larder
