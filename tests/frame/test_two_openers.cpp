// Two programs on one recipe file: the first holds it, the second is told
// and may use it read-only. Each program has its own disk, as two
// processes would; the locks conflict between two opens in one process.
#include <functional>

#include "frame/frame_test.h"
#include "platform/journal.h"
#include "print/printer_setup.h"
#include "search/index_menu.h"
#include "search/search.h"
#include "search/search_test.h"
#include "format/record_bytes.h"
#include "store/set_lock.h"
#include "support/tool_runner.h"

namespace larder::test {
namespace {

namespace fs = std::filesystem;

class TwoOpeners : public FrameTest {
 protected:
  TwoOpeners() {
    copy_fixture("small", drive_b);
    DriveMap drives;
    drives.set_drive('B', drive_b);
    drives.set_program_disk(tmp.path() / "program");
    second_disk = std::make_unique<Disk>(std::move(drives));
  }

  // The first program, left at its main menu with the file open.
  std::unique_ptr<Session> writer() {
    auto s = session(con);
    con.type("nbsmall\r");
    run_out(*s);
    EXPECT_EQ(con.text_at(4, 36, 9), "MAIN MENU");
    EXPECT_FALSE(s->read_only);
    return s;
  }

  // The second program after the given keys at the in-use question.
  std::unique_ptr<Session> second(ScriptedConsole& console, const std::string& answer) {
    auto s = std::make_unique<Session>(console, *second_disk, printer, Edition::full);
    console.type("nbsmall\r" + answer);
    EXPECT_THROW(run(*s), ProgramEnd);
    return s;
  }

  std::string files_now() const {
    std::string all;
    for (const char* suffix : test::kSetSuffixes) all += read_file(drive_b / (std::string("SMALL") + suffix));
    return all;
  }

  ToolRun check() const { return run_tool("check " + quoted((drive_b / "SMALL").string())); }

  std::unique_ptr<Disk> second_disk;
};

TEST_F(TwoOpeners, TheSecondIsToldOnTheFileListAndMayChooseAnother) {
  auto first = writer();
  struct Case {
    std::string keys;
    int beeps;
  };
  for (const Case& c : {Case{"", 0}, Case{"A", 0}, Case{"\x1b", 0}, Case{"XA", 1}}) {
    ScriptedConsole console;
    auto s = second(console, c.keys);
    if (c.keys.empty()) {
      // The list and the name stay above the message.
      EXPECT_EQ(console.text_at(4, 1, 5), "SMALL");
      EXPECT_EQ(console.text_at(9, 36, 13), "SMALL    .RNA");
      const std::string told = "SMALL on B: is in use by another program.  ";
      EXPECT_EQ(console.text_at(11, 1, static_cast<int>(told.size())), told);
      EXPECT_EQ(console.cell(11, 1).fg, 31);
      const std::string ask = "Open it (R)ead-only, or choose (A)nother file: ";
      EXPECT_EQ(console.text_at(13, 15, static_cast<int>(ask.size())), ask);
      EXPECT_EQ(console.cursor_row(), 13);
      EXPECT_EQ(console.cursor_column(), 15 + static_cast<int>(ask.size()));
      continue;
    }
    // Another file: the drive question on a cleared screen, nothing held.
    EXPECT_EQ(console.row_text(1), std::string(80, ' ')) << c.keys;
    EXPECT_EQ(console.text_at(13, 10, 22), "(or <ESC> to cancel): ") << c.keys;
    EXPECT_EQ(console.beep_count(), c.beeps) << c.keys;
    EXPECT_FALSE(s->read_only) << c.keys;
    EXPECT_FALSE(s->lock.held()) << c.keys;
  }
  EXPECT_TRUE(first->lock.held());
}

// The exit screen closes the file: whoever opens it next is its writer.
TEST_F(TwoOpeners, TheExitScreenLetsTheFileGo) {
  auto first = session(con);
  con.type("nbsmall\r7");
  run_out(*first);
  EXPECT_EQ(con.text_at(12, 28, 27), "to backup the recipe files!");
  EXPECT_FALSE(first->lock.held());
  ScriptedConsole console;
  auto s = second(console, "");
  EXPECT_EQ(console.text_at(4, 36, 9), "MAIN MENU");
  EXPECT_FALSE(s->read_only);
  EXPECT_TRUE(s->lock.held());
}

TEST_F(TwoOpeners, ReadOnlyUseRefusesEveryWriteAndChangesNothing) {
  auto first = writer();
  const std::string before = files_now();
  ScriptedConsole console;
  auto s = second(console, "R");
  ASSERT_TRUE(s->read_only);
  EXPECT_EQ(console.text_at(4, 36, 9), "MAIN MENU");

  const std::string line1 = "This recipe file is open read-only;";
  const std::string line2 = "nothing was changed.  Press any key: ";
  for (const char* command : {"E", "D"}) {
    console.type(std::string("2\r") + command);
    EXPECT_THROW(search_screen(*s), ProgramEnd) << command;
    EXPECT_EQ(console.text_at(3, 34, 9), "APPLE PIE") << command;
    EXPECT_EQ(console.text_at(22, 10, static_cast<int>(line1.size())), line1) << command;
    EXPECT_EQ(console.cell(22, 10).fg, 31) << command;
    EXPECT_EQ(console.text_at(23, 10, static_cast<int>(line2.size())), line2) << command;
    // A key brings the command line back; nothing was asked or written.
    console.type(std::string("2\r") + command + " ");
    EXPECT_THROW(search_screen(*s), ProgramEnd) << command;
    EXPECT_EQ(console.text_at(22, 10, 14), "(E)dit, (D)ele") << command;
  }

  // Printing writes nothing to the file, so it works.
  console.type("2\rPLN");
  EXPECT_THROW(search_screen(*s), ProgramEnd);
  EXPECT_NE(printer.output().find("APPLE PIE -- Serves 8"), std::string::npos) << printer.output();

  console.type("Y");
  printer_setup(*s);
  EXPECT_EQ(console.text_at(8, 22, 37), "Printer does not have auto line feed.");
  EXPECT_EQ(console.text_at(14, 22, static_cast<int>(line1.size())), line1);
  EXPECT_EQ(console.text_at(15, 22, static_cast<int>(line2.size())), line2);
  EXPECT_FALSE(console.keys_left());  // the Y was taken as the key, not as an answer

  EXPECT_EQ(files_now(), before);
  // Even a write that got past the commands would fail on this disk.
  EXPECT_EQ(error_of([&] { write_header(*s); }), error::permission_denied);
  EXPECT_EQ(files_now(), before);
  EXPECT_EQ(check().status, 0);
}

// A reader that kept the heads it read at the open would start the NAME
// index at the deleted head and miss the recipe behind it.
TEST_F(TwoOpeners, AReaderSeesWhatTheWriterSaved) {
  auto first = writer();
  ScriptedConsole console;
  auto reader = second(console, "R");
  ASSERT_TRUE(reader->read_only);

  // The writer deletes recipe 2, the head of the AP bucket of the NAME
  // index, ahead of the other APPLE PIE (4) and APPLES IN SYRUP (1).
  con.type("2\rDD");
  EXPECT_THROW(search_screen(*first), ProgramEnd);
  EXPECT_EQ(first->heads.recipe_count, 7);

  console.type("1");
  EXPECT_THROW(index_menu(*reader), ProgramEnd);
  EXPECT_EQ(reader->heads.recipe_count, first->heads.recipe_count);
  std::string listed;
  for (int row = 2; row <= 21; ++row) listed += trimmed(console.text_at(row, 1, 30)) + "\n";
  EXPECT_EQ(listed,
            " 5   A PEAR TART\n 4   APPLE PIE\n 1   APPLES IN SYRUP\n 3   BEEF STEW\n 7   BEEF STEW\n"
            " 8   CHICKEN SOUP\n 6   ZUCCHINI BREAD\n" +
                std::string(13, '\n'));
  EXPECT_EQ(check().status, 0);
}

// A read that meets files renamed over ours is not a missing disk.
TEST_F(TwoOpeners, FilesReplacedUnderTheWriterAreReadAgainNotAskedFor) {
  const fs::path other = tmp.path() / "other";
  copy_fixture("small", other);
  ASSERT_EQ(run_tool("reindex " + quoted((other / "SMALL").string())).status, 0);
  ProbeConsole console;
  auto s = session(console);
  bool replaced = false;
  std::string notice;
  console.before_wait = [&] {
    if (!replaced && console.text_at(4, 36, 9) == "MAIN MENU") {
      for (const char* suffix : {".R", ".RA", ".RPO", ".RAV", ".RNA"})
        fs::rename(other / (std::string("SMALL") + suffix), drive_b / (std::string("SMALL") + suffix));
      replaced = true;
    }
    if (console.text_at(1, 21, 17) == "Insert the Recipe") notice = "asked for the disk";
    if (console.text_at(22, 21, 47) == "The recipe file was changed by another program;")
      notice = console.text_at(22, 21, 47) + "|" + console.text_at(23, 21, 35);
  };
  console.type(
      "nbsmall\r"
      "12\r"
      "x");
  EXPECT_THROW(run(*s), ProgramEnd);
  EXPECT_EQ(notice, "The recipe file was changed by another program;|it was read again.  Press any key: ");
  EXPECT_EQ(console.text_at(4, 36, 9), "MAIN MENU");
  EXPECT_FALSE(s->read_only);
  EXPECT_FALSE(files_replaced(*s));
  // Still the writer, on the new files.
  FileLock other_program;
  EXPECT_FALSE(other_program.acquire(drive_b / "SMALL.RPO", LockByte::session, true, LockWait::no));
}

// A program that was killed in the middle of a save left its journal: the
// next one to open the file finishes that save before it reads anything,
// and at the end takes away the journal it kept.
TEST_F(TwoOpeners, OpeningTheFileFinishesASaveThatWasCutShort) {
  const int length = kFullRecordLength;
  const std::string records = read_file(drive_b / "SMALL.R");
  std::string saved = records.substr(static_cast<std::size_t>(length), static_cast<std::size_t>(length));
  const std::string comments = pad("FINISHED AT THE NEXT OPEN", line_width(13));
  saved.replace(saved.find(stored_field(saved, 13), kLinkBlockLength), comments.size(), comments);
  write_file(drive_b / "SMALL.RJN", encode_journal({{".R", length, 2, saved}}, stamp_of(drive_b / "SMALL.RNA")));
  {
    auto s = writer();
    EXPECT_EQ(read_file(drive_b / "SMALL.R").substr(static_cast<std::size_t>(length), static_cast<std::size_t>(length)),
              saved);
    EXPECT_EQ(read_file(drive_b / "SMALL.RJN").substr(0, 8), std::string(8, '\0'));
    unlock_recipe_file(*s);
  }
  EXPECT_FALSE(fs::exists(drive_b / "SMALL.RJN"));
  EXPECT_EQ(check().out, "OK: 8 recipes\n");
}

}  // namespace
}  // namespace larder::test
