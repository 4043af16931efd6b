// A save cut short after its journal was whole leaves the journal beside
// the set: larder-file finishes it before it reads the set, and a command
// that replaces the files removes it for good.
#include <gtest/gtest.h>

#include "platform/journal.h"
#include "format/record_bytes.h"
#include "support/tool_runner.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::read_file;
using test::run_tool;
using test::write_file;

constexpr int kLength = 822;  // the small fixture's full layout

class CutShortSave : public ::testing::Test {
 protected:
  CutShortSave() {
    test::copy_fixture("small", tmp.path());
    // Record 2 with its Comments changed, the rest of it (keys and links
    // included) as stored: what an in-place save would have written.
    const std::string records = read_file(path(".R"));
    before = records.substr(kLength, kLength);
    after = before;
    const auto at = static_cast<std::size_t>(kLinkBlockLength);
    const std::string comments = test::pad("FINISHED FROM THE JOURNAL", line_width(13));
    after.replace(after.find(stored_field(before, 13), at), comments.size(), comments);
    EXPECT_NE(after, before);
    write_file(path(".RJN"), encode_journal({{".R", kLength, 2, after}}, test::stamp_of(path(".RNA"))));
  }
  fs::path path(const std::string& suffix) const { return tmp.path() / ("SMALL" + suffix); }
  std::string target() const { return quoted((tmp.path() / "SMALL").string()); }
  std::string record2() const { return read_file(path(".R")).substr(kLength, kLength); }

  test::TempDir tmp;
  std::string before;
  std::string after;
};

TEST_F(CutShortSave, CheckAndUnpackFinishItFirstAndSaySo) {
  for (const char* command : {"check ", "unpack "}) {
    SCOPED_TRACE(command);
    const test::ToolRun run = run_tool(command + target());
    EXPECT_EQ(run.status, 0) << run.err;
    if (std::string(command) == "check ") {
      EXPECT_EQ(run.out, "OK: 8 recipes\n");
      EXPECT_EQ(run.err, "larder-file: SMALL: finished a save that was cut short, from SMALL.RJN\n");
    } else {
      // Finished already: nothing left to say.
      EXPECT_EQ(run.err, "");
      EXPECT_NE(run.out.find("FINISHED FROM THE JOURNAL"), std::string::npos);
    }
    EXPECT_EQ(record2(), after);
    EXPECT_EQ(read_file(path(".RJN")).substr(0, 8), std::string(8, '\0'));
  }
}

TEST_F(CutShortSave, ExportFinishesItFirst) {
  const test::ToolRun run = run_tool("export --to json " + target());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "larder-file: SMALL: finished a save that was cut short, from SMALL.RJN\n");
  EXPECT_NE(run.out.find("FINISHED FROM THE JOURNAL"), std::string::npos);
  EXPECT_EQ(record2(), after);
}

TEST_F(CutShortSave, ReindexFinishesItAndRemovesTheJournal) {
  const test::ToolRun run = run_tool("reindex " + target());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "larder-file: SMALL: finished a save that was cut short, from SMALL.RJN\n");
  EXPECT_EQ(record2(), after);
  EXPECT_FALSE(fs::exists(path(".RJN")));
}

TEST_F(CutShortSave, ATornJournalIsVoidedAndChangesNothing) {
  const std::string whole = read_file(path(".RJN"));
  write_file(path(".RJN"), whole.substr(0, whole.size() - 100));
  const test::ToolRun run = run_tool("check " + target());
  EXPECT_EQ(run.out, "OK: 8 recipes\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(record2(), before);
  EXPECT_EQ(read_file(path(".RJN")).substr(0, 8), std::string(8, '\0'));
}

TEST_F(CutShortSave, ANewSetPackedUnderTheNameDoesNotInheritIt) {
  for (const char* suffix : test::kSetSuffixes) fs::remove(path(suffix));
  const std::string source = quoted(std::string(LARDER_SOURCE_DIR) + "/tests/fixtures/small.txt");
  const test::ToolRun run = run_tool("pack " + source + " " + target());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(fs::exists(path(".RJN")));
  EXPECT_EQ(record2(), before);
}

TEST_F(CutShortSave, AJournalOfAnotherSetIsVoidedAndNotFinished) {
  SetStamp older = test::stamp_of(path(".RNA"));
  older.size++;
  write_file(path(".RJN"), encode_journal({{".R", kLength, 2, after}}, older));
  const test::ToolRun run = run_tool("check " + target());
  EXPECT_EQ(run.out, "OK: 8 recipes\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(record2(), before);
  EXPECT_EQ(read_file(path(".RJN")).substr(0, 8), std::string(8, '\0'));
}

// A pack over the set killed between its renames: the record file is the
// new one already, the rest still waits under scratch names. The next
// command finishes the renames from the journal and leaves no scratch file.
TEST(CutShortReplacement, TheNextCommandFinishesTheRenamesAndRemovesTheScratch) {
  test::TempDir tmp;
  test::copy_fixture("small", tmp.path());
  test::copy_fixture("lists", tmp.path() / "new");
  const fs::path set = tmp.path() / "SMALL";
  Journal j;
  j.kind = JournalKind::replacement;
  j.stamp = test::stamp_of(set.string() + ".RNA");
  for (const char* suffix : {".R", ".RA", ".RPO", ".RAV", ".RNA"}) {
    const std::string scratch = ".SMALL" + std::string(suffix) + ".cut123";
    const std::string bytes = read_file(tmp.path() / "new" / (std::string("LISTS") + suffix));
    write_file(tmp.path() / scratch, bytes);
    j.replaced.push_back({suffix, scratch});
  }
  j.new_stamp = test::stamp_of(tmp.path() / ".SMALL.RNA.cut123");
  fs::rename(tmp.path() / ".SMALL.R.cut123", set.string() + ".R");
  write_file(set.string() + ".RJN", encode_journal(j));
  write_file(tmp.path() / ".SMALL.R.left99", "a scratch file of an earlier cut");
  const test::ToolRun run = run_tool("check " + quoted(set.string()));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, "OK: 7 recipes\n");  // the new set's
  EXPECT_EQ(run.err,
            "larder-file: SMALL: finished putting in place the new files of a command that was cut short, from "
            "SMALL.RJN\n");
  for (const char* suffix : {".R", ".RA", ".RPO", ".RAV", ".RNA"})
    EXPECT_EQ(read_file(set.string() + suffix), read_file(tmp.path() / "new" / (std::string("LISTS") + suffix)))
        << suffix;
  std::vector<std::string> left;
  for (const fs::directory_entry& e : fs::directory_iterator(tmp.path()))
    if (e.path().filename().string()[0] == '.') left.push_back(e.path().filename().string());
  EXPECT_TRUE(left.empty()) << left.front();
  EXPECT_EQ(read_file(set.string() + ".RJN").substr(0, 8), std::string(8, '\0'));
}

// A pack of a new set with a bad source leaves nothing under the name, not
// even the pointer file that held its lock.
TEST(CutShortReplacement, APackThatMakesNothingLeavesNothing) {
  test::TempDir tmp;
  write_file(tmp.path() / "bad.txt", "title: T\nprinter: Q\n");
  const test::ToolRun run =
      run_tool("pack " + quoted((tmp.path() / "bad.txt").string()) + " " + quoted((tmp.path() / "NEW").string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace larder
