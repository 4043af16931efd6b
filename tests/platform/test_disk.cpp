/*
 * Exercises the disk layer on real files in a temporary folder: drive names are resolved to paths,
 * text files are read item by item or line by line and replaced on commit, and fixed-length
 * records are read and written by number. The fixture maps drive B and the program disk to two
 * folders. Tests act through Disk and then look at the bytes on the file system, or change files
 * behind its back to see the error it raises. Planned write faults and an operation counter are
 * set on the Disk, and steer when a write fails and when open files are checked again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/errors.h"
#include "support/test_support.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

using test::error_of;

// Drive B and the program disk are mapped; other letters are not. Tests use C: as the drive that
// is not there, so no folder named C may stand in the current folder.
class DiskTest : public ::testing::Test {
 protected:
  DiskTest() : drive_b(tmp.path() / "B"), program(tmp.path() / "P") {
    fs::create_directories(drive_b);
    fs::create_directories(program);
    DriveMap drives;
    drives.set_drive('B', drive_b);
    drives.set_program_disk(program);
    disk = std::make_unique<Disk>(std::move(drives));
  }

  // Writes the content as a file, then reads items until the reader reports its end. Each call
  // replaces the same T.TXT, so a test can run through many contents.
  std::vector<std::string> items_of(const std::string& content) {
    write_file(drive_b / "T.TXT", content);
    auto in = disk->open_input("B:T.TXT");
    std::vector<std::string> items;
    while (!in->at_end()) items.push_back(in->read_item());
    return items;
  }

  // Must stay ahead of drive_b and program: members are built in the order of their declaration,
  // and the constructor takes both paths from tmp.
  test::TempDir tmp;
  fs::path drive_b;
  fs::path program;
  std::unique_ptr<Disk> disk;
};

// --- names -------------------------------------------------------------

TEST_F(DiskTest, ResolvesDrivePrefixAndProgramDisk) {
  // The drive letter counts in either case. A name without a prefix goes to the program disk, and
  // a letter that is not mapped, such as A, becomes a relative folder of that name.
  EXPECT_EQ(disk->drives().resolve("B:SOUPS.RNA"), drive_b / "SOUPS.RNA");
  EXPECT_EQ(disk->drives().resolve("b:SOUPS.R"), drive_b / "SOUPS.R");
  EXPECT_EQ(disk->drives().resolve("TU1.R0"), program / "TU1.R0");
  EXPECT_EQ(disk->drives().resolve("A:X"), fs::path("A") / "X");
  EXPECT_EQ(disk->drives().resolve("B:$%'-_@{}.~`!"), drive_b / "$%'-_@{}.~`!");
  EXPECT_EQ(disk->drives().resolve("B:#()&1234.RAV"), drive_b / "#()&1234.RAV");
}

TEST_F(DiskTest, RefusesAnythingButAPlainShortName) {
  // The rule is one to eight characters, then at most one dot with one to three more. TOOLONGNA
  // has nine, X.ABCD has four after the dot, and NAME. has none. Path separators, blanks,
  // wildcards, control characters and bytes above 127 are refused, and so is a digit as a drive.
  for (const char* name : {"../X",  "B:../X", "A/B", "B:A/B", "B:A\\B", "TOO-LONG-NAME", "B:TOOLONGNA.R", "A B",
                           "B: A",  "",       "B:",  "..",    "B:.",    ".RNA",          "NAME.",         "X.ABCD",
                           "A.B.C", "B:X:Y",  "1:X", "B:X*",  "B:X\tY", "B:\xe9T\xe9.R"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(error_of([&] { disk->drives().resolve(name); }), error::bad_file_name);
    EXPECT_EQ(error_of([&] { disk->open_input(name); }), error::bad_file_name);
  }
  // Where "B:../X" would have led, had the name been joined to the drive's folder.
  EXPECT_FALSE(fs::exists(tmp.path() / "X"));
}

TEST(ShortFileName, AcceptsOneToEightNameCharacters) {
  EXPECT_TRUE(is_short_file_name("A"));
  EXPECT_TRUE(is_short_file_name("SOUPS"));
  EXPECT_TRUE(is_short_file_name("12345678"));
  EXPECT_TRUE(is_short_file_name("soups"));
  EXPECT_TRUE(is_short_file_name("{A}~B!#&"));
  EXPECT_FALSE(is_short_file_name(""));
  EXPECT_FALSE(is_short_file_name("123456789"));
  EXPECT_FALSE(is_short_file_name("A.B"));
  EXPECT_FALSE(is_short_file_name("A B"));
  EXPECT_FALSE(is_short_file_name("A/B"));
  EXPECT_FALSE(is_short_file_name("A*"));
  // The length is given so that the zero byte stays in the string. As a plain literal it would end
  // at "A", which is a good name.
  EXPECT_FALSE(is_short_file_name(std::string("A\0B", 3)));
}

// --- 2-byte integers ---------------------------------------------------

TEST(Int16, LittleEndianTwosComplement) {
  struct Case {
    int value;
    std::string bytes;
  };
  // The low byte comes first: 650 is 0x028A, stored as 8A 02. Values with a zero byte are built
  // with a length, since a plain literal would stop at the zero.
  for (const Case& c : std::vector<Case>{{0, std::string(2, '\0')},
                                         {1, std::string("\x01\x00", 2)},
                                         {650, std::string("\x8a\x02", 2)},
                                         {32767, "\xff\x7f"},
                                         {-1, "\xff\xff"},
                                         {-2, "\xfe\xff"},
                                         {-32768, std::string("\x00\x80", 2)}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(pack_int16(c.value), c.bytes);
    EXPECT_EQ(unpack_int16(c.bytes), c.value);
  }
  // 0xFFFF is the 16-bit pattern of -1, whichever way it is written.
  EXPECT_EQ(pack_int16(0xFFFF), "\xff\xff");
  EXPECT_EQ(unpack_int16("\xff\xff"), -1);
  // One byte is too short to hold an integer and raises an error rather than reading as 1.
  EXPECT_EQ(error_of([] { unpack_int16("\x01"); }), error::device_io);
}

// --- text files --------------------------------------------------------

TEST_F(DiskTest, ReadsDelimitedItems) {
  struct Case {
    const char* label;
    std::string content;
    std::vector<std::string> items;
  };
  // Blanks before an item are dropped and those after it are kept, so " 50 " reads as "50 ". A
  // quoted item ends at its closing quote, and what follows up to the comma is lost; without a
  // closing quote it runs to the end of the line. ^Z ends the file wherever these rows place it. A
  // line end closes the last item and does not begin another, yet an empty line is an item of its
  // own.
  const std::vector<Case> cases = {
      {"header line", "SOUPS,N,Y, 50 \r\n", {"SOUPS", "N", "Y", "50 "}},
      {"leading blanks", "   A,  B\r\n", {"A", "B"}},
      {"quoted comma", "\"SOUPS, STEWS\",N\r\n", {"SOUPS, STEWS", "N"}},
      {"quoted then junk", "\"AB\"CD,E\r\n", {"AB", "E"}},
      {"unclosed quote", "\"AB,C\r\nD\r\n", {"AB,C", "D"}},
      {"empty items", ",,X\r\n", {"", "", "X"}},
      {"empty line", "A\r\n\r\nB\r\n", {"A", "", "B"}},
      {"LF ends", "A,B\nC\n", {"A", "B", "C"}},
      {"CR ends", "A\rB\r", {"A", "B"}},
      {"no last line end", "A\r\nB", {"A", "B"}},
      {"trailing ^Z", "A\r\nB\r\n\x1a", {"A", "B"}},
      {"^Z then line end", "A\r\n\x1a\r\n", {"A"}},
      {"only ^Z", "\x1a", {}},
      {"empty file", "", {}},
      {"empty last line", "A\r\n\r\n", {"A", ""}},
      {"inner blanks kept", "A B , C\r\n", {"A B ", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(items_of(c.content), c.items);
  }
}

TEST_F(DiskTest, NumbersLinesAndTheEnd) {
  write_file(drive_b / "T.TXT", " 50 ,ABC, -1.5\r\nWHOLE, LINE \"Q\"\nlast");
  auto in = disk->open_input("B:T.TXT");
  // The three kinds of read share one position. The third number uses up the first line with its
  // line end, so read_line starts at WHOLE and returns commas and quotes untouched.
  EXPECT_EQ(in->read_number(), 50);
  EXPECT_EQ(in->read_number(), 0);  // not a number
  EXPECT_EQ(in->read_number(), -1.5);
  EXPECT_EQ(in->read_line(), "WHOLE, LINE \"Q\"");
  EXPECT_FALSE(in->at_end());
  EXPECT_EQ(in->read_line(), "last");
  EXPECT_TRUE(in->at_end());
  // Reading on at the end is an error for each kind of read, not an empty item or a 0; callers
  // have to ask at_end() first.
  EXPECT_EQ(error_of([&] { in->read_item(); }), error::input_past_end);
  EXPECT_EQ(error_of([&] { in->read_line(); }), error::input_past_end);
  EXPECT_EQ(error_of([&] { in->read_number(); }), error::input_past_end);
}

TEST_F(DiskTest, HeaderEndingAfterAnEmptyLineSevenStillHasLineSeven) {
  // The last line present is empty: it must read, and then the file ends.
  write_file(drive_b / "T.RNA", "T,N,N, 50 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n\r\n\x1a");
  auto in = disk->open_input("B:T.RNA");
  // Four items in the header line and one in each of the next five lines make nine, so the tenth
  // read meets the empty line seven.
  for (int i = 0; i < 9; ++i) in->read_item();
  EXPECT_FALSE(in->at_end());
  EXPECT_EQ(in->read_item(), "");
  EXPECT_TRUE(in->at_end());
}

TEST_F(DiskTest, OpenInputFailures) {
  EXPECT_EQ(error_of([&] { disk->open_input("B:NONE.RNA"); }), error::file_not_found);
  EXPECT_EQ(error_of([&] { disk->open_input("C:NONE.RNA"); }), error::file_not_found);
  fs::create_directory(drive_b / "DIR.RNA");
  // A folder of that name is there but cannot be read as a file, so the error is not the one for a
  // missing name.
  EXPECT_EQ(error_of([&] { disk->open_input("B:DIR.RNA"); }), error::path_access);
  write_file(program / "TU1.R0", "HELP\r\n");
  EXPECT_EQ(disk->open_input("TU1.R0")->read_line(), "HELP");
}

TEST_F(DiskTest, WriterReplacesTheFileOnlyOnCommit) {
  write_file(drive_b / "T.RNA", "OLD\r\n");
  const fs::perms mode_0640 = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  // Chosen to differ from the mode a new file gets, which the next test checks; otherwise a lost
  // mode would go unnoticed.
  fs::permissions(drive_b / "T.RNA", mode_0640);
  {
    auto out = disk->open_output("B:T.RNA");
    out->write_line("NEW, \"TEXT\"");
    out->write_line("");
    out->write_line(std::string("\x01\xff", 2));
    // Three lines are written by now, and a reader of the file still sees the old text until
    // commit().
    EXPECT_EQ(read_file(drive_b / "T.RNA"), "OLD\r\n");
    out->commit();
  }
  EXPECT_EQ(read_file(drive_b / "T.RNA"), std::string("NEW, \"TEXT\"\r\n\r\n\x01\xff\r\n"));
  EXPECT_EQ(fs::status(drive_b / "T.RNA").permissions() & fs::perms::all, mode_0640);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(drive_b)) left.push_back(e.path().filename());
  // The folder must hold this one name again, so nothing used on the way to the commit is left
  // behind.
  EXPECT_EQ(left, std::vector<std::string>{"T.RNA"});
}

TEST_F(DiskTest, UncommittedOrFailedWriterKeepsTheOldFileAndLeavesNoTemporary) {
  write_file(drive_b / "T.RNA", "OLD\r\n");
  { disk->open_output("B:T.RNA")->write_line("ABANDONED"); }
  EXPECT_EQ(read_file(drive_b / "T.RNA"), "OLD\r\n");

  // The count starts at this call, not at the first write of the Disk: the ABANDONED line came
  // before, and ONE still goes through.
  disk->fail_writes_from(2);
  {
    auto out = disk->open_output("B:T.RNA");
    out->write_line("ONE");
    EXPECT_EQ(error_of([&] { out->write_line("TWO"); }), error::disk_full);
  }
  disk->clear_faults();
  EXPECT_EQ(read_file(drive_b / "T.RNA"), "OLD\r\n");
  // One entry is T.RNA itself, so neither the abandoned nor the failed writer left a file.
  EXPECT_EQ(std::distance(fs::directory_iterator(drive_b), fs::directory_iterator()), 1);

  // A new file appears only once committed.
  {
    auto out = disk->open_output("B:NEW.RNA");
    out->write_line("X");
    EXPECT_FALSE(fs::exists(drive_b / "NEW.RNA"));
    out->commit();
  }
  EXPECT_EQ(read_file(drive_b / "NEW.RNA"), "X\r\n");
  EXPECT_EQ(fs::status(drive_b / "NEW.RNA").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(DiskTest, WriterFailsWhenTheDriveIsGone) {
  EXPECT_EQ(error_of([&] { disk->open_output("C:T.RNA"); }), error::file_not_found);
  auto out = disk->open_output("B:T.RNA");
  out->write_line("X");
  // The drive goes after the line was written without complaint, so the loss has to be reported by
  // commit().
  fs::remove_all(drive_b);
  EXPECT_EQ(error_of([&] { out->commit(); }), error::device_io);
}

// --- record files ------------------------------------------------------

TEST_F(DiskTest, RecordFileIsCreatedEmptyAndWrittenByteExact) {
  RecordFile& f = disk->open_records("B:S.R", 5);
  ASSERT_TRUE(fs::exists(drive_b / "S.R"));
  EXPECT_EQ(fs::file_size(drive_b / "S.R"), 0u);
  EXPECT_EQ(f.record_length(), 5);
  EXPECT_EQ(f.record_count(), 0);
  EXPECT_EQ(f.get_record(1), "     ");

  // Record n starts at byte (n - 1) * 5. "AB" is padded with blanks to five, "TOOLONGX" is cut to
  // five, and record 2 in between is filled with blanks, giving 15 bytes.
  f.put_record(1, "AB");
  f.put_record(3, "TOOLONGX");
  EXPECT_EQ(read_file(drive_b / "S.R"), "AB        TOOLO");
  EXPECT_EQ(f.record_count(), 3);
  EXPECT_EQ(f.get_record(2), "     ");  // skipped over: blanks, not zero bytes
  EXPECT_EQ(f.get_record(3), "TOOLO");
  EXPECT_EQ(f.get_record(9), "     ");
  // Zero and high bytes are stored as they are; just the missing three bytes are padded.
  f.put_record(2, std::string("\0\xff", 2));
  EXPECT_EQ(read_file(drive_b / "S.R"), std::string("AB   \0\xff   TOOLO", 15));
  // Records are numbered from 1. Zero and negative numbers are errors, while a number past the end
  // reads as blanks.
  EXPECT_EQ(error_of([&] { f.get_record(0); }), error::device_io);
  EXPECT_EQ(error_of([&] { f.put_record(-1, "X"); }), error::device_io);
}

TEST_F(DiskTest, ShortLastRecordReadsPaddedAndExistingFileIsKept) {
  write_file(drive_b / "S.R", "AAAAABB");
  RecordFile& f = disk->open_records("B:S.R", 5);
  // Seven bytes hold one whole record of five. The two bytes left over are not counted, yet record
  // 2 can be read and comes back padded.
  EXPECT_EQ(f.record_count(), 1);
  EXPECT_EQ(f.get_record(1), "AAAAA");
  EXPECT_EQ(f.get_record(2), "BB   ");
}

TEST_F(DiskTest, PointerRecordsHoldInt16) {
  RecordFile& f = disk->open_records("B:S.RPO", 2);
  f.put_record(1, pack_int16(7));
  f.put_record(2, pack_int16(-1));
  f.put_record(3, pack_int16(300));
  // 300 is 0x012C, stored as 2C 01.
  EXPECT_EQ(read_file(drive_b / "S.RPO"), std::string("\x07\x00\xff\xff\x2c\x01", 6));
  EXPECT_EQ(unpack_int16(f.get_record(2)), -1);
  EXPECT_EQ(unpack_int16(f.get_record(3)), 300);
}

TEST_F(DiskTest, VanishedFileOrDriveIsDiskNotReady) {
  RecordFile& f = disk->open_records("B:S.R", 4);
  f.put_record(1, "ABCD");
  // On a POSIX system an open file outlives its name, so a plain read would still succeed here.
  // The error shows that the path is looked at again as well.
  fs::remove(drive_b / "S.R");
  fs::remove(drive_b);
  EXPECT_EQ(error_of([&] { f.get_record(1); }), error::disk_not_ready);
  EXPECT_EQ(error_of([&] { f.put_record(1, "X"); }), error::disk_not_ready);
  EXPECT_EQ(error_of([&] { f.record_count(); }), error::disk_not_ready);
  EXPECT_EQ(disk->writes_done(), 1);  // the refused write was never attempted
}

TEST_F(DiskTest, AnotherDiskInTheDriveIsDiskNotReady) {
  RecordFile& f = disk->open_records("B:S.R", 4);
  f.put_record(1, "ABCD");
  // Same names, other files: the disk was swapped.
  fs::rename(drive_b, tmp.path() / "old-disk");
  fs::create_directory(drive_b);
  write_file(drive_b / "S.R", "WXYZ");
  // A file of the same name and size is in place, so a check that the name exists would not be
  // enough: it has to be the same file that was opened.
  EXPECT_EQ(error_of([&] { f.get_record(1); }), error::disk_not_ready);
  EXPECT_EQ(error_of([&] { f.put_record(1, "X"); }), error::disk_not_ready);
  // The refused write must not reach the other disk's file.
  EXPECT_EQ(read_file(drive_b / "S.R"), "WXYZ");
  // Once reopened, the new file is the one used.
  EXPECT_EQ(disk->open_records("B:S.R", 4).get_record(1), "WXYZ");
}

// Counted operations: the files are checked at their first access in each.
TEST_F(DiskTest, VanishedDiskIsSeenAtTheNextOperation) {
  unsigned operation = 1;
  // The Disk keeps the address of a local variable and outlives it, so the test hands in nullptr
  // before it ends.
  disk->set_operation_counter(&operation);
  RecordFile& f = disk->open_records("B:S.R", 4);
  f.put_record(1, "ABCD");
  fs::rename(drive_b, tmp.path() / "old-disk");
  // Still the old bytes, although the folder has been renamed: within one operation the file is
  // not checked a second time.
  EXPECT_EQ(f.get_record(1), "ABCD");  // checked already in this operation
  // A new value of the counter is what starts the next operation, and the next access then checks
  // the file.
  operation++;
  EXPECT_EQ(error_of([&] { f.get_record(1); }), error::disk_not_ready);
  EXPECT_EQ(error_of([&] { f.put_record(1, "X"); }), error::disk_not_ready);
  EXPECT_EQ(disk->writes_done(), 1);
  disk->set_operation_counter(nullptr);
}

TEST_F(DiskTest, ManyReadsInAnOperationSeeEveryWrite) {
  unsigned operation = 1;
  disk->set_operation_counter(&operation);
  RecordFile& f = disk->open_records("B:S.R", 4);
  for (int n = 1; n <= 20; ++n) f.put_record(n, "R" + std::to_string(n));
  // Short texts come back padded to four: "R1" as "R1  ", "R10" as "R10 ".
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(f.get_record(n), ("R" + std::to_string(n) + "  ").substr(0, 4));
  // Ours, in the same operation and the next; beyond the end; and one
  // written by another program meanwhile.
  f.put_record(3, "NEW3");
  // Record 21 is skipped over, so it must read as blanks although it now lies within the file.
  f.put_record(22, "R22");
  EXPECT_EQ(f.get_record(3), "NEW3");
  EXPECT_EQ(f.get_record(21), "    ");
  EXPECT_EQ(f.get_record(22), "R22 ");
  EXPECT_EQ(f.get_record(30), "    ");
  operation++;
  EXPECT_EQ(f.get_record(3), "NEW3");
  EXPECT_EQ(f.record_count(), 22);
  // Another program wrote the file anew, one record longer.
  std::string other = read_file(drive_b / "S.R");
  // Bytes 4 to 7 are record 2. The file had 22 records of four bytes, so LAST becomes record 23.
  other.replace(4, 4, "THEM");
  other += "LAST";
  write_file(drive_b / "S.R", other);
  // Other content in the file is not a swapped disk: the new operation raises no error, but it has
  // to return the new bytes and not those it read earlier.
  operation++;
  EXPECT_EQ(f.get_record(2), "THEM");
  EXPECT_EQ(f.get_record(23), "LAST");
  EXPECT_EQ(read_file(drive_b / "S.R"), other);
  disk->set_operation_counter(nullptr);
}

// Parts of records: read, looked at and written in place; a record not
// wholly in the file is written whole, padded as put_record pads it.
TEST_F(DiskTest, RecordPartsAreReadAndWrittenInPlace) {
  // Both ways of checking must give the same results, so the whole body runs once without and once
  // with a counter.
  for (bool counted : {false, true}) {
    SCOPED_TRACE(counted ? "operations counted" : "every access checked");
    unsigned operation = 1;
    if (counted) disk->set_operation_counter(&operation);
    RecordFile& f = disk->open_records("B:P.R", 6);
    for (int n = 1; n <= 12; ++n) f.put_record(n, "REC" + std::to_string(n % 10) + "AB");
    std::string part;
    // The arguments are record, offset from 0, and length: three bytes from offset 2 of "REC3AB"
    // are "C3A". peek_part takes the same three and returns the bytes instead of filling part.
    f.read_part(3, 2, 3, part);
    EXPECT_EQ(part, "C3A");
    EXPECT_EQ(f.peek_part(4, 0, 6), "REC4AB");
    f.read_part(20, 1, 2, part);
    EXPECT_EQ(part, "  ");
    EXPECT_EQ(f.peek_part(20, 0, 3), "   ");
    const int before = disk->writes_done();
    f.write_part(2, 0, "xy");
    EXPECT_EQ(f.get_record(2), "xyC2AB");
    // The file ends at record 12, so record 13 is filled with blanks and record 14 is written
    // whole around the Z. The count below rises by one for this call all the same.
    f.write_part(14, 3, "Z");
    EXPECT_EQ(disk->writes_done(), before + 2);
    EXPECT_EQ(read_file(drive_b / "P.R").substr(6 * 12), std::string(6, ' ') + "   Z  ");
    EXPECT_EQ(f.get_record(14), "   Z  ");
    // Offset 4 plus 3 bytes is 7, one past the record length of 6; a part may not run into the
    // next record.
    EXPECT_EQ(error_of([&] { f.read_part(1, 4, 3, part); }), error::device_io);
    disk->set_operation_counter(nullptr);
    // Closed and removed so that the second round starts with an empty file and a count of records
    // from zero.
    disk->close("B:P.R");
    fs::remove(drive_b / "P.R");
  }
}

TEST_F(DiskTest, PlannedWriteFaultStartsAtTheNthWrite) {
  RecordFile& f = disk->open_records("B:S.R", 2);
  f.put_record(1, "AA");
  // One write is done already, and the count starts anew here: BB is the first, CC the second and
  // the first to fail.
  disk->fail_writes_from(2);
  f.put_record(2, "BB");
  EXPECT_EQ(error_of([&] { f.put_record(3, "CC"); }), error::disk_full);
  // Once begun, the fault lasts until clear_faults(), and it also stops a write to a record that
  // exists.
  EXPECT_EQ(error_of([&] { f.put_record(1, "XX"); }), error::disk_full);
  EXPECT_EQ(read_file(drive_b / "S.R"), "AABB");
  EXPECT_EQ(f.get_record(1), "AA");  // reads are not writes
  disk->clear_faults();
  f.put_record(3, "CC");
  EXPECT_EQ(read_file(drive_b / "S.R"), "AABBCC");
  // AA, BB and the second try at CC; the two refused writes are not counted.
  EXPECT_EQ(disk->writes_done(), 3);
}

TEST_F(DiskTest, OpenCloseAndReopen) {
  RecordFile& first = disk->open_records("B:S.R", 3);
  first.put_record(1, "ABC");
  EXPECT_TRUE(disk->is_open("B:S.R"));
  // One name begins with the other, so names have to be compared whole. For the same reason,
  // closing S.R must leave S.RPO open.
  EXPECT_FALSE(disk->is_open("B:S.RA"));
  RecordFile& again = disk->open_records("B:S.R", 3);
  // The record written through the first opening is there after opening the same name again.
  EXPECT_EQ(again.get_record(1), "ABC");
  disk->open_records("B:S.RPO", 2);
  disk->close("B:S.R");
  EXPECT_FALSE(disk->is_open("B:S.R"));
  EXPECT_TRUE(disk->is_open("B:S.RPO"));
  // Closing a name that was never opened is no error.
  disk->close("B:NEVER.R");
  disk->close_all();
  EXPECT_FALSE(disk->is_open("B:S.RPO"));
}

TEST_F(DiskTest, RecordOpenFailures) {
  EXPECT_EQ(error_of([&] { disk->open_records("C:S.R", 2); }), error::file_not_found);
  EXPECT_FALSE(fs::exists(tmp.path() / "C"));
  fs::create_directory(drive_b / "D.R");
  EXPECT_EQ(error_of([&] { disk->open_records("B:D.R", 2); }), error::path_access);
  EXPECT_EQ(error_of([&] { disk->open_records("B:../S.R", 2); }), error::bad_file_name);
  // A failed opening must not leave the name behind as open.
  EXPECT_FALSE(disk->is_open("B:D.R"));
}

// --- directory ---------------------------------------------------------

TEST_F(DiskTest, ListsMatchingFilesSorted) {
  for (const char* name : {"SOUPS.RNA", "CAKES.RNA", "CAKES.R", "B.RNA", "LONGER-NAME.RNA", ".HIDDEN.RNA", "soups.rna",
                           "pasta.rna", "Pies.Rna"})
    write_file(drive_b / name, "");
  fs::create_directory(drive_b / "DIR.RNA");
  // Names are given in upper case, so SOUPS.RNA and soups.rna come out as one entry. Names too
  // long for the short form, hidden files and folders are left out.
  EXPECT_EQ(disk->list_directory("B:*.RNA"),
            (std::vector<std::string>{"B.RNA", "CAKES.RNA", "PASTA.RNA", "PIES.RNA", "SOUPS.RNA"}));
  EXPECT_EQ(disk->list_directory("B:CAKES.*"), (std::vector<std::string>{"CAKES.R", "CAKES.RNA"}));
  EXPECT_EQ(disk->list_directory("B:?.RNA"), std::vector<std::string>{"B.RNA"});
}

// A file set copied in lower case is read and written under the names it
// has; a file that is missing in every case is made in upper case.
TEST_F(DiskTest, NamesAreFoundInAnyCaseAndWrittenUnderTheNameFound) {
  write_file(drive_b / "kitchen.rna", "OLD\r\n");
  write_file(drive_b / "Kitchen.R", "ABCD");
  write_file(program / "tu1.r0", "HELP\r\n");
  EXPECT_EQ(disk->drives().resolve("B:KITCHEN.RNA"), drive_b / "kitchen.rna");
  EXPECT_EQ(disk->open_input("B:KITCHEN.RNA")->read_line(), "OLD");
  EXPECT_EQ(disk->open_input("TU1.R0")->read_line(), "HELP");
  // The new text has to replace kitchen.rna. A second file under the upper-case name would show in
  // the list of names below.
  auto out = disk->open_output("B:KITCHEN.RNA");
  out->write_line("NEW");
  out->commit();
  RecordFile& records = disk->open_records("B:KITCHEN.R", 4);
  EXPECT_EQ(records.get_record(1), "ABCD");
  records.put_record(2, "EFGH");
  disk->open_records("B:KITCHEN.RAV", 2).put_record(1, pack_int16(0));
  disk->close_all();
  EXPECT_EQ(read_file(drive_b / "kitchen.rna"), "NEW\r\n");
  EXPECT_EQ(read_file(drive_b / "Kitchen.R"), "ABCDEFGH");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(drive_b)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // Capitals sort before small letters in this byte order, hence KITCHEN.RAV ahead of Kitchen.R.
  EXPECT_EQ(names, (std::vector<std::string>{"KITCHEN.RAV", "Kitchen.R", "kitchen.rna"}));
  // The name as given wins over another case.
  write_file(drive_b / "KITCHEN.RNA", "UPPER\r\n");
  EXPECT_EQ(disk->open_input("B:KITCHEN.RNA")->read_line(), "UPPER");
}

TEST_F(DiskTest, ListingFailures) {
  // An empty folder, a folder with no match and a drive that does not exist all give the same
  // error.
  EXPECT_EQ(error_of([&] { disk->list_directory("B:*.RNA"); }), error::file_not_found);
  write_file(drive_b / "X.R", "");
  EXPECT_EQ(error_of([&] { disk->list_directory("B:*.RNA"); }), error::file_not_found);
  EXPECT_EQ(error_of([&] { disk->list_directory("C:*.RNA"); }), error::file_not_found);
  // A drive that is not a directory cannot be read.
  DriveMap drives;
  // The path exists but is a file, which sets this apart from the missing drive C: above.
  drives.set_drive('B', drive_b / "X.R");
  Disk odd(std::move(drives));
  EXPECT_EQ(error_of([&] { odd.list_directory("B:*.RNA"); }), error::path_access);
  EXPECT_EQ(error_of([&] { disk->list_directory("B:../*"); }), error::bad_file_name);
}

}  // namespace
}  // namespace larder
