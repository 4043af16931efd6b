// A whole set replaced at once: the new files under scratch names, the
// journal that names them, the renames, and what an opener does with a
// replacement that was cut short or that belongs to another set.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/errors.h"
#include "platform/journal.h"
#include "platform/set_replacement.h"
#include "support/test_support.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

// A disk whose renames stop after a number of them, as a kill would stop
// the replacement there.
class CutDisk : public Disk {
 public:
  using Disk::Disk;
  int renames_left = 1000;

 protected:
  bool rename_scratch(std::string_view set_name, const std::string& scratch, std::string_view suffix) override {
    if (renames_left-- <= 0) throw DeviceError(error::device_io, "cut short");
    return Disk::rename_scratch(set_name, scratch, suffix);
  }
};

class Replacement : public ::testing::Test {
 protected:
  Replacement() : drive_b(tmp.path() / "B") {
    fs::create_directories(drive_b);
    write_file(drive_b / "S.RNA", "OLD HEADER\r\n");
    write_file(drive_b / "S.R", "OLD RECORDS");
    write_file(drive_b / "S.RPO", "OLD POINTERS");
    write_file(drive_b / "T.R", "ANOTHER SET");
    disk = std::make_unique<CutDisk>(drives());
  }
  DriveMap drives() const {
    DriveMap d;
    d.set_drive('B', drive_b);
    return d;
  }
  // The new set: records, pointers and header, each appended in parts.
  void write_new(SetReplacement& r) {
    r.file(".R").append("NEW ");
    r.file(".R").append("RECORDS");
    r.file(".RNA").append("NEW HEADER\r\n");
    r.file(".RPO").append("NEW POINTERS");
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(drive_b)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  void expect_new() const {
    EXPECT_EQ(read_file(drive_b / "S.R"), "NEW RECORDS");
    EXPECT_EQ(read_file(drive_b / "S.RPO"), "NEW POINTERS");
    EXPECT_EQ(read_file(drive_b / "S.RNA"), "NEW HEADER\r\n");
  }

  test::TempDir tmp;
  fs::path drive_b;
  std::unique_ptr<CutDisk> disk;
};

TEST_F(Replacement, ACommitPutsEveryFileInPlaceAndLeavesNothingBesideTheSet) {
  ::chmod((drive_b / "S.R").c_str(), 0640);
  {
    SetReplacement r(*disk, "B:S");
    write_new(r);
    // Nothing of it shows before the commit.
    EXPECT_EQ(read_file(drive_b / "S.R"), "OLD RECORDS");
    EXPECT_EQ(disk->scratch_files("B:S").size(), 3u);
    r.commit();
  }
  expect_new();
  EXPECT_EQ(names(), (std::vector<std::string>{"S.R", "S.RNA", "S.RPO", "T.R"}));
  struct stat st {};
  ASSERT_EQ(::stat((drive_b / "S.R").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "a file replaced keeps its mode";
}

TEST_F(Replacement, OneDroppedBeforeItsCommitLeavesTheOldSetAndNoScratch) {
  {
    SetReplacement r(*disk, "B:S");
    write_new(r);
  }
  EXPECT_EQ(read_file(drive_b / "S.R"), "OLD RECORDS");
  EXPECT_EQ(names(), (std::vector<std::string>{"S.R", "S.RNA", "S.RPO", "T.R"}));
}

// Cut short at each rename, the journal is whole: the next opener finishes
// the renames, whichever were made, and the set is the new one throughout.
TEST_F(Replacement, RenamesCutShortAreFinishedByTheNextOpener) {
  for (int made = 0; made <= 2; ++made) {
    SCOPED_TRACE(made);
    write_file(drive_b / "S.RNA", "OLD HEADER\r\n");
    write_file(drive_b / "S.R", "OLD RECORDS");
    write_file(drive_b / "S.RPO", "OLD POINTERS");
    disk->renames_left = made;
    {
      SetReplacement r(*disk, "B:S");
      write_new(r);
      EXPECT_THROW(r.commit(), DeviceError);
    }
    // The scratch files the journal names stay for it.
    EXPECT_EQ(disk->scratch_files("B:S").size(), static_cast<std::size_t>(3 - made));
    EXPECT_TRUE(disk->journal_waiting("B:S"));
    Disk opener(drives());
    EXPECT_EQ(opener.finish_journal_of("B:S", [] { return std::vector<JournalTarget>{}; }),
              JournalFinished::replacement);
    expect_new();
    EXPECT_FALSE(opener.journal_waiting("B:S"));
    EXPECT_TRUE(opener.scratch_files("B:S").empty());
    disk->renames_left = 1000;
  }
}

TEST_F(Replacement, AJournalOfAnotherSetOrNamingOtherFilesIsVoidedAndRenamesNothing) {
  write_file(drive_b / ".S.R.abc123", "SCRATCH");
  write_file(drive_b / "ELSEWHERE", "KEEP");
  const SetStamp now = test::stamp_of(drive_b / "S.RNA");
  SetStamp older = now;
  older.nanoseconds = now.nanoseconds == 0 ? 1 : now.nanoseconds - 1;
  const struct {
    const char* what;
    SetStamp stamp;
    std::vector<ReplacedFile> files;
  } cases[] = {
      {"another set's", older, {{".R", ".S.R.abc123"}}},
      {"a file that is no scratch file", now, {{".R", "ELSEWHERE"}}},
      {"a scratch file of another suffix", now, {{".RPO", ".S.R.abc123"}}},
      {"a path", now, {{".R", "../B/.S.R.abc123"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Journal j;
    j.kind = JournalKind::replacement;
    j.stamp = c.stamp;
    j.new_stamp = c.stamp;
    j.replaced = c.files;
    write_file(drive_b / "S.RJN", encode_journal(j));
    EXPECT_EQ(disk->finish_journal_of("B:S", [] { return std::vector<JournalTarget>{}; }), JournalFinished::nothing);
    EXPECT_FALSE(disk->journal_waiting("B:S"));
    EXPECT_EQ(read_file(drive_b / "S.R"), "OLD RECORDS");
    EXPECT_EQ(read_file(drive_b / ".S.R.abc123"), "SCRATCH");
  }
  // A save's journal of another set is voided as well.
  write_file(drive_b / "S.RJN", encode_journal({{".R", 3, 1, "XYZ"}}, older));
  EXPECT_FALSE(disk->finish_journal("B:S", {{".R", 3}}));
  EXPECT_EQ(read_file(drive_b / "S.R"), "OLD RECORDS");
}

TEST_F(Replacement, LeftoverScratchOfTheSetIsRemovedAndNothingElse) {
  const fs::path old_folder = drive_b / ".larder-file-Ab12Cd";
  const fs::path foreign_folder = drive_b / ".larder-file-Zz99Yy";
  fs::create_directories(old_folder);
  fs::create_directories(foreign_folder);
  write_file(old_folder / "S.R", "A FULL COPY");
  write_file(old_folder / "S.RNA", "OF THE SET");
  write_file(foreign_folder / "NOTES.TXT", "SOMEONE ELSE'S");
  for (const char* name : {".S.R.abc123", ".S.RNA.x0Y9zz", ".S.RAV.000001", ".ST.R.abc123", ".S.R.abc12",
                           ".S.R.abc1234", ".S.RNAX.abc123", "S.R.abc123"})
    write_file(drive_b / name, "X");
  EXPECT_EQ(disk->remove_leftover_scratch("B:S"), 4);
  EXPECT_EQ(names(), (std::vector<std::string>{".S.R.abc12", ".S.R.abc1234", ".S.RNAX.abc123", ".ST.R.abc123",
                                               ".larder-file-Zz99Yy", "S.R", "S.R.abc123", "S.RNA", "S.RPO", "T.R"}));
}

// A file of 9,999 records goes out a megabyte at a time, not a record at a
// time, and patches and reads back see what was appended.
TEST_F(Replacement, NewFilesAreWrittenInLargeBlocks) {
  SetReplacement r(*disk, "B:S");
  NewFile& f = r.file(".R");
  const int before = disk->writes_done();
  const std::string record(822, 'r');
  for (int n = 0; n < 9999; ++n) f.append(record);
  EXPECT_EQ(f.size(), 9999u * 822u);
  f.write_at(822, "LINK");           // in what is still held
  f.write_at(9998u * 822u, "LAST");  // in what is still held, at the end
  f.write_at(3, "EARLY");            // in what went out already
  std::string back;
  f.read_at(820, 8, back);
  EXPECT_EQ(back, "rrLINKrr");
  f.read_at(0, 9, back);
  EXPECT_EQ(back, "rrrEARLYr");
  f.read_at(9998u * 822u, 6, back);
  EXPECT_EQ(back, "LASTrr");
  f.read_at(9999u * 822u - 2, 10, back);
  EXPECT_EQ(back, "rr");
  f.sync();
  EXPECT_LE(disk->writes_done() - before, 12);
  EXPECT_EQ(fs::file_size(f.path()), 9999u * 822u);
}

}  // namespace
}  // namespace larder
