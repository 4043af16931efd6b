// The journal of a save: its bytes, writes held until the commit, and
// finishing a journal that a save cut short left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/errors.h"
#include "platform/journal.h"
#include "platform/memory_disk.h"
#include "support/test_support.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

// Suffix and record length of each file a journal may name. A target can also carry a highest
// record number, as the {".R", 4, 9} case below does.
const std::vector<JournalTarget> kTargets = {{".R", 4}, {".RPO", 2}};

// Suffix, record length, record number counted from 1, then the record's bytes. Record 651 is
// 0x028B, so its number fills both bytes and shows their order in the encoded form.
std::vector<JournalEntry> two_entries() { return {{".R", 4, 3, "ABCD"}, {".RPO", 2, 651, std::string("\x07\x00", 2)}}; }

const SetStamp kStamp{true, 0x1234, 0x0102030405, 7};
// The stamp takes 21 bytes, low byte first: 1 for the flag, 8 for 0x1234, 8 for 0x0102030405 and 4
// for the 7. The explicit length is needed because the literal holds zero bytes.
const std::string kStampBytes("\x01\x34\x12\0\0\0\0\0\0\x05\x04\x03\x02\x01\0\0\0\x07\0\0\0", 21);

TEST(JournalBytes, EncodesAsLaidOutAndDecodesToTheSameEntries) {
  const std::string bytes = encode_journal(two_entries(), kStamp);
  // The body is a kind byte (1 for a save), the stamp, then the entries. Each entry is a
  // length-prefixed suffix, two bytes of record length, two of record number and the data: 1 + 2 +
  // 2 + 2 + 4 = 11 bytes for the first.
  const std::string body = "\x01" + kStampBytes +
                           std::string(
                               "\x02.R\x04\x00\x03\x00"
                               "ABCD",
                               11) +
                           std::string("\x04.RPO\x02\x00\x8b\x02\x07\x00", 11);
  EXPECT_EQ(bytes.substr(0, 8), "LARDERJ2");
  // The body's length, low byte first: 1 + 21 + 11 + 11 = 44, which is 0x2C. The body itself
  // starts at offset 16.
  EXPECT_EQ(bytes.substr(8, 4), std::string("\x2c\x00\x00\x00", 4));
  EXPECT_EQ(bytes.substr(16), body);
  const std::optional<Journal> decoded = decode_journal(bytes, kTargets);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->kind, JournalKind::save);
  EXPECT_EQ(decoded->stamp, kStamp);
  EXPECT_EQ(decoded->entries, two_entries());
  // A journal written over a longer one: what follows the body is ignored.
  EXPECT_EQ(decode_journal(bytes + "LEFT FROM BEFORE", kTargets)->entries, two_entries());
  // A journal without entries is still a valid one, not the empty optional that a refused journal
  // gives.
  EXPECT_EQ(decode_journal(encode_journal(std::vector<JournalEntry>{}), kTargets)->entries,
            std::vector<JournalEntry>{});
  // Its head alone needs no targets.
  EXPECT_EQ(decode_journal_head(bytes)->stamp, kStamp);
}

TEST(JournalBytes, AReplacementNamesTheScratchFileOfEachSuffixInOrder) {
  Journal j;
  j.kind = JournalKind::replacement;
  j.stamp = {};
  j.new_stamp = kStamp;
  j.replaced = {{".R", ".S.R.abc123"}, {".RNA", ".S.RNA.x0Y9zz"}};
  const std::string bytes = encode_journal(j);
  // Kind 2 carries two stamps, the old one here all zero, and then pairs of length-prefixed names:
  // 0x0B for the 11 characters of .S.R.abc123.
  EXPECT_EQ(bytes.substr(16),
            "\x02" + std::string(21, '\0') + kStampBytes + "\x02.R\x0b.S.R.abc123" + "\x04.RNA\x0d.S.RNA.x0Y9zz");
  // No targets are given, yet the journal decodes: the target list limits the entries of a save,
  // not the names in a replacement.
  EXPECT_EQ(decode_journal(bytes, {}), j);
  EXPECT_EQ(decode_journal_head(bytes), j);
  std::string cut = bytes;
  cut.resize(cut.size() - 3);
  EXPECT_FALSE(decode_journal_head(cut).has_value());
}

TEST(JournalBytes, ATornVoidOrForeignJournalIsNotUsed) {
  const std::string good = encode_journal(two_entries());
  std::string bad_crc = good;
  // Offset 20 lies inside the stamp, so the layout and the length still fit and only the checksum
  // can tell that a bit has changed.
  bad_crc[20] ^= 1;
  std::string voided = good;
  // Zeros over the eight bytes of the mark are also what a finished commit leaves in the journal.
  voided.replace(0, 8, 8, '\0');
  std::string long_length = good;
  // Claims 45 bytes of body where 44 follow.
  long_length[8] = static_cast<char>(good[8] + 1);
  const struct {
    const char* what;
    std::string bytes;
    std::vector<JournalTarget> targets;
  } cases[] = {
      {"empty", "", kTargets},
      {"of the earlier layout", "LARDERJ1" + good.substr(8), kTargets},

      {"header only, cut", good.substr(0, 12), kTargets},
      {"body cut short", good.substr(0, good.size() - 1), kTargets},
      {"a byte changed", bad_crc, kTargets},
      {"voided", voided, kTargets},
      {"length past the end", long_length, kTargets},
      {"a file it may not name", good, {{".R", 4}}},
      {"another record length", good, {{".R", 5}, {".RPO", 2}}},
      {"record 0", encode_journal({{".R", 4, 0, "ABCD"}}), kTargets},
      {"a record past the file's last", encode_journal({{".R", 4, 10, "ABCD"}}), {{".R", 4, 9}}},
      {"a suffix longer than the body", encode_journal({{std::string(200, 'R'), 4, 1, "ABCD"}}), kTargets},
  };
  for (const auto& c : cases) EXPECT_FALSE(decode_journal(c.bytes, c.targets).has_value()) << c.what;
}

class JournalDisk : public ::testing::Test {
 protected:
  // S.R starts with two records of 4 bytes and S.RPO with two of 2 bytes, matching kTargets.
  JournalDisk() : drive_b(tmp.path() / "B") {
    fs::create_directories(drive_b);
    write_file(drive_b / "S.R", "AAAABBBB");
    write_file(drive_b / "S.RPO", std::string(4, '\0'));
    disk = std::make_unique<Disk>(drives());
  }
  DriveMap drives() const {
    DriveMap d;
    d.set_drive('B', drive_b);
    return d;
  }

  // The order matters: drive_b is initialised from tmp, and disk, declared last, is destroyed
  // before the directory it works in.
  test::TempDir tmp;
  fs::path drive_b;
  std::unique_ptr<Disk> disk;
};

TEST_F(JournalDisk, HeldWritesAreReadBackAndReachTheFilesOnlyAtTheCommit) {
  disk->hold_writes("B:S");
  RecordFile& r = disk->open_records("B:S.R", 4);
  // Record 3 lies just past the two in the file, so the held write raises record_count to 3 at
  // once. The short "CC" is filled up with blanks to the record length of 4.
  r.put_record(3, "CC");
  // The offset within a record counts from 0, unlike the record number: "xy" at offset 2 turns
  // AAAA into AAxy, and peeking two bytes from offset 1 gives "Ax".
  r.write_part(1, 2, "xy");
  EXPECT_EQ(r.get_record(3), "CC  ");
  EXPECT_EQ(r.get_record(1), "AAxy");
  EXPECT_EQ(r.peek_part(1, 1, 2), "Ax");
  EXPECT_EQ(r.record_count(), 3);
  EXPECT_EQ(read_file(drive_b / "S.R"), "AAAABBBB");
  EXPECT_FALSE(fs::exists(drive_b / "S.RJN"));
  disk->sync_and_close_all();
  EXPECT_EQ(read_file(drive_b / "S.R"), "AAxyBBBBCC  ");
  // The journal stays for the next save, void.
  EXPECT_EQ(read_file(drive_b / "S.RJN").substr(0, 8), std::string(8, '\0'));
  EXPECT_FALSE(disk->journal_waiting("B:S"));
  // The end of holding removes the journal file that the commit only voided.
  disk->stop_holding();
  EXPECT_FALSE(fs::exists(drive_b / "S.RJN"));
}

TEST_F(JournalDisk, CloseAllForgetsWhatIsHeldAndAFileOfAnotherSetIsNotHeld) {
  write_file(drive_b / "T.R", "ZZZZ");
  disk->hold_writes("B:S");
  disk->open_records("B:S.R", 4).put_record(1, "NEW1");
  // Holding covers the set B:S alone, so this write reaches T.R without a commit.
  disk->open_records("B:T.R", 4).put_record(1, "TTTT");
  EXPECT_EQ(read_file(drive_b / "T.R"), "TTTT");
  disk->close_all();
  EXPECT_EQ(read_file(drive_b / "S.R"), "AAAABBBB");
  // With the held record dropped by close_all there is nothing left to commit, and no journal file
  // is made either.
  disk->sync_and_close_all();
  EXPECT_EQ(read_file(drive_b / "S.R"), "AAAABBBB");
  EXPECT_FALSE(fs::exists(drive_b / "S.RJN"));
}

TEST_F(JournalDisk, AWholeJournalIsFinishedOnceAndATornOneLeavesTheFilesAlone) {
  // Record 3 is one past the end of S.R, so finishing the journal also has to lengthen the file,
  // from 8 bytes to 12.
  write_file(drive_b / "S.RJN",
             encode_journal({{".R", 4, 2, "NEW2"}, {".R", 4, 3, "NEW3"}, {".RPO", 2, 1, std::string("\x05\x00", 2)}}));
  EXPECT_TRUE(disk->journal_waiting("B:S"));
  EXPECT_TRUE(disk->finish_journal("B:S", kTargets));
  EXPECT_EQ(read_file(drive_b / "S.R"), "AAAANEW2NEW3");
  EXPECT_EQ(read_file(drive_b / "S.RPO"), std::string("\x05\x00\x00\x00", 4));
  EXPECT_FALSE(disk->journal_waiting("B:S"));
  // The first call voided the journal, so a second one finds nothing to do and reports false.
  EXPECT_FALSE(disk->finish_journal("B:S", kTargets));

  const std::string torn = encode_journal({{".R", 4, 1, "TORN"}});
  write_file(drive_b / "S.RJN", torn.substr(0, torn.size() - 2));
  EXPECT_FALSE(disk->finish_journal("B:S", kTargets));
  EXPECT_EQ(read_file(drive_b / "S.R"), "AAAANEW2NEW3");
  // A torn journal does not count as waiting, so it cannot hold up later work on the set.
  EXPECT_FALSE(disk->journal_waiting("B:S"));
}

TEST_F(JournalDisk, AJournalNamingAFileThatIsNotThereMakesNone) {
  write_file(drive_b / "S.RJN", encode_journal({{".R", 4, 1, "NEW1"}, {".RAV", 2, 1, "\x01"}}));
  EXPECT_FALSE(disk->finish_journal("B:S", {{".R", 4}, {".RAV", 2}}));
  EXPECT_FALSE(fs::exists(drive_b / "S.RAV"));
  // The entry for S.R is not applied either, although that file is there: a journal is used whole
  // or not at all.
  EXPECT_EQ(read_file(drive_b / "S.R"), "AAAABBBB");
}

TEST_F(JournalDisk, TheJournalIsNeverWrittenThroughALink) {
  write_file(tmp.path() / "elsewhere", "KEEP");
  fs::create_symlink(tmp.path() / "elsewhere", drive_b / "S.RJN");
  disk->hold_writes("B:S");
  disk->open_records("B:S.R", 4).put_record(1, "NEW1");
  // The journal has to be written before the files, so failing to open it ends the save with both
  // the link's target and S.R unchanged.
  EXPECT_THROW(disk->sync_and_close_all(), DeviceError);
  EXPECT_EQ(read_file(tmp.path() / "elsewhere"), "KEEP");
  EXPECT_EQ(read_file(drive_b / "S.R"), "AAAABBBB");
}

// A fault after the journal is whole: the files may be half-written, and
// finishing the journal makes them whole.
TEST(JournalMemoryDisk, AFaultWhileTheFilesAreWrittenIsFinishedFromTheJournal) {
  // Operations 1 and 2 are the reads, 3 and 4 the journal's write and sync, 5 to 8 those of the
  // two files, and 9 the void.
  for (long fail_at = 1; fail_at <= 9; ++fail_at) {
    SCOPED_TRACE(fail_at);
    MemoryDisk disk;
    disk.files["B:S.R"] = "AAAABBBB";
    disk.files["B:S.RPO"] = std::string(4, '\0');
    disk.hold_writes("B:S");
    disk.open_records("B:S.R", 4).put_record(2, "NEW2");
    disk.open_records("B:S.RPO", 2).put_record(2, std::string("\x09\x00", 2));
    // The held records compared with the files (two reads), the journal's
    // write and sync, each file's write and sync, the void.
    disk.fail_operation(fail_at);
    EXPECT_THROW(disk.sync_and_close_all(), DeviceError);
    // From operation 5 on the journal is written and synced, so the save can be completed; before
    // that the files are untouched and the old contents stand. At 9 the files are already whole,
    // and writing the same records again changes nothing.
    const bool journal_whole = fail_at >= 5;
    EXPECT_EQ(disk.journal_waiting("B:S"), journal_whole);
    // The fault strikes once, so this call can use the same disk to finish the save.
    EXPECT_EQ(disk.finish_journal("B:S", kTargets), journal_whole);
    EXPECT_EQ(disk.files["B:S.R"], journal_whole ? "AAAANEW2" : "AAAABBBB");
    EXPECT_EQ(disk.files["B:S.RPO"], journal_whole ? std::string("\0\0\x09\0", 4) : std::string(4, '\0'));
  }
}

}  // namespace
}  // namespace larder
