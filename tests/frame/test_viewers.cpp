// The instructions and supplementary viewers: the subject menu, paging,
// printing a page, leaving, and the failure handling of each kind.
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <vector>

#include "frame/frame_test.h"
#include "frame/viewers.h"
#include "screen/primitives.h"

namespace larder::test {
namespace {

// Keeps the screen as it stood at every key wait, and can change the disk
// while the program waits (the user putting a disk back).
class RecordingConsole : public ScriptedConsole {
 public:
  using Screen = std::vector<std::string>;  // [0] row 1 ... [24] row 25

  // The rows are copied before the hook runs, so a screen shows what the user saw before the disk
  // was changed. The wait that finds no key left is recorded too, which lets a test look at a page
  // it types no key for. screens[n] is therefore the screen after n keys.
  Key read_key() override {
    Screen rows;
    for (int r = 1; r <= rows_count; ++r) rows.push_back(row_text(r));
    screens.push_back(rows);
    if (before_wait) before_wait(*this);
    return ScriptedConsole::read_key();
  }

  // The screens at the page prompt, in order.
  std::vector<Screen> pages() const {
    std::vector<Screen> out;
    // Index 22 is row 23, and the 28 characters from index 20 are columns 21 to 48. A page that is
    // shown again after a beep or after printing counts once for each wait.
    for (const Screen& sc : screens)
      if (sc[22].substr(20, 28) == "(P)rint, (F)orward, (M)enu: ") out.push_back(sc);
    return out;
  }

  std::vector<Screen> screens;
  // May stay empty, in which case a wait is just recorded. Otherwise it runs at every key wait, so
  // a hook meant for one moment has to look at the screen first.
  std::function<void(RecordingConsole&)> before_wait;

 private:
  static constexpr int rows_count = 25;
};

// Every line gets its ending, the last one too, so the text has exactly as many lines as the list
// has entries.
std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Two digits keep every line of the tests at seven characters.
std::string line_no(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "LINE %02d", i);
  return buf;
}

std::string numbered_lines(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += line_no(i) + "\r\n";
  return out;
}

std::string row_with(int column, const std::string& text) {
  std::string row(80, ' ');
  row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return row;
}

std::string centred_row(const std::string& text) {
  return row_with(centred_column(static_cast<int>(text.size())), text);
}

const std::string blank_row(80, ' ');
// The layout of a menu file: the number of titles, then one title a line, the last being the way
// back. The comma in Beta shows that a title runs to the end of its line.
const std::string five_subjects =
    crlf({"5", "Alpha", "Beta, with a comma", "Gamma", "Delta", "Return to the Main Menu"});
const std::string two_subjects = crlf({"2", "Long notes", "Return to the Main Menu"});

// Opens the KITCHEN set directly, without going through the start-up screens, and then runs a
// viewer on the session. The instructions viewer reads TU1.R0 and TU1.R1 onwards from the program
// folder; the supplementary one reads the same suffixes under the recipe file's name on drive B.
// Both menus put title k on row 3 + k and the number question two rows below the last title, and
// the expected rows follow from that.
class Viewers : public FrameTest {
 protected:
  Viewers() : program(tmp.path() / "program") {
    std::filesystem::create_directories(program);
    write_recipe_file(drive_b, "KITCHEN");
    s = session(rc);
    // The session has to name the file before the header is read and the set opened, as the
    // start-up screens would have done.
    s->drive_prefix = "B:";
    s->file_name = "KITCHEN";
    read_header(*s);
    open_recipe_files(*s);
  }

  void program_file(const std::string& name, const std::string& text) { write_file(program / name, text); }
  void recipe_disk_file(const std::string& name, const std::string& text) { write_file(drive_b / name, text); }

  bool is_open(const char* suffix) const { return disk->is_open(s->file_named(suffix)); }
  // A viewer closes some or all of these files while it runs, so tests that return from one check
  // here that it opened them again.
  void expect_recipe_files_open() const {
    for (const char* suffix : {".R", ".RA", ".RPO", ".RAV"}) EXPECT_TRUE(is_open(suffix)) << suffix;
  }

  // For scripts that leave the viewer by themselves; run_viewer must return.
  void view(ViewerKind kind) { run_viewer(*s, kind); }
  // For scripts that stop inside the viewer. ProgramEnd cuts it off there, so the screen and the
  // closed files stay as they were at the last wait.
  void view_until_keys_run_out(ViewerKind kind) { EXPECT_THROW(run_viewer(*s, kind), ProgramEnd); }

  std::filesystem::path program;
  RecordingConsole rc;
  // Declared after rc so that it is destroyed before the console it was made with.
  std::unique_ptr<Session> s;
};

TEST_F(Viewers, SubjectMenuLayoutAndTheLastSubjectLeavesWithoutOpeningAFile) {
  s->colour_monitor = 'Y';
  program_file("TU1.R0", five_subjects);
  // 6 and 0 are out of range, so is an empty field; 5 is the way back.
  rc.type("6\r0\r\r5\r");
  view(ViewerKind::instructions);  // no TU1.R5: opening it would prompt for the disk

  EXPECT_EQ(rc.beep_count(), 3);
  EXPECT_EQ(rc.row_text(1), centred_row("INSTRUCTIONS AND PRODUCT INFORMATION"));
  // Both words are seven letters, so the replacement keeps the row at 80 columns.
  EXPECT_EQ(rc.text_at(2, 1, 80), row_with(35, "Subject").replace(0, 7, "Section"));
  EXPECT_EQ(rc.cell(2, 1).fg, 14);  // banner up to column 78
  EXPECT_EQ(rc.cell(2, 78).fg, 14);
  EXPECT_EQ(rc.cell(2, 79).fg, 15);  // not ended: normal again
  EXPECT_EQ(rc.row_text(3), blank_row);
  const char* titles[] = {"Alpha", "Beta, with a comma", "Gamma", "Delta", "Return to the Main Menu"};
  for (int k = 1; k <= 5; ++k) {
    // The number takes the first five columns and the title starts at column 10.
    EXPECT_EQ(rc.row_text(3 + k), row_with(10, titles[k - 1]).replace(0, 5, " " + std::to_string(k) + " . ")) << k;
    EXPECT_EQ(rc.cell(3 + k, 10).fg, 15) << k;
  }
  EXPECT_EQ(rc.row_text(9), blank_row);
  // Five titles fill rows 4 to 8, so the question is on row 10. It is 35 characters from column
  // 20, which puts the field at column 55, index 54 in the checks below.
  EXPECT_EQ(rc.text_at(10, 20, 35), "Select a number between 1 and  5 : ");
  EXPECT_EQ(rc.cell(10, 20).fg, 14);
  EXPECT_EQ(s->table.at(3, 3), "Gamma");  // the titles are kept in slot 3

  // The field is two characters wide, painted again after each refusal.
  const auto& at_field = rc.screens.front();
  EXPECT_EQ(at_field[9].substr(54, 3), "** ");
  // Screen 2 is the one after "6" and Return: the refused digit has been replaced by a star.
  const auto& after_six = rc.screens[2];
  EXPECT_EQ(after_six[9].substr(54, 3), "** ");
  // One for each key typed, 6 Return 0 Return Return 5 Return.
  EXPECT_EQ(rc.screens.size(), 7u);
  EXPECT_TRUE(rc.pages().empty());
  expect_recipe_files_open();
}

// A subject saved as UTF-8 and one with tabs show as they were written.
TEST_F(Viewers, Utf8AndTabsShowAsWritten) {
  // The literal is split before the e because a hex escape takes every hex digit that follows and
  // would swallow it. The C after the degree sign below is split off for the same reason.
  program_file("TU1.R0", crlf({"2",
                               "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                               "e",
                               "Back"}));
  // The extra empty line at the end is the one the viewer drops; without it the Oven line would
  // not be shown.
  program_file("TU1.R1", crlf({"Sugar\t1 cup", "\tCream\t2 cups",
                               "Oven\t160\xC2\xB0"
                               "C"}) +
                             "\r\n");
  rc.type("1\rM2\r");
  view(ViewerKind::instructions);
  const auto pages = rc.pages();
  ASSERT_EQ(pages.size(), 1u);
  // Each two-byte UTF-8 letter becomes one byte of the screen's character set, so the title is
  // centred by the characters shown and not by the bytes in the file.
  EXPECT_EQ(pages[0][0], centred_row("Cr\x8Ame br\x96l\x82"
                                     "e"));
  // Tabs go to every eighth place counted from the start of the line, not from the screen's edge:
  // Sugar has five letters and gets three blanks.
  EXPECT_EQ(pages[0][1], row_with(5, "Sugar   1 cup"));
  EXPECT_EQ(pages[0][2], row_with(5, "        Cream   2 cups"));
  EXPECT_EQ(pages[0][3], row_with(5,
                                  "Oven    160\xF8"
                                  "C"));
}

// With 13 subjects the field is 2 + 1 = 3 wide, with 5 it is 1 + 1 = 2. The spare place is what
// lets a number like 123 be typed and refused.
TEST_F(Viewers, FieldWidthIsTheDigitsOfNPlusOneAndAnyEndingKeyChooses) {
  std::string menu = "13\r\n";
  for (int k = 1; k <= 13; ++k) menu += "Subject " + std::to_string(k) + "\r\n";
  program_file("TU1.R0", menu);
  // TU1.R2 is the one subject file written, so choosing any other subject would lead to the disk
  // prompt instead of a page.
  program_file("TU1.R2", numbered_lines(3));
  // A fourth digit is not taken; 123 is out of range; 2 ended by Escape,
  // then by Ctrl-Q, opens subject 2.
  rc.type("1234\r2\x1bM2\x11M13\r");
  view(ViewerKind::instructions);
  const auto& first = rc.screens.front();
  EXPECT_EQ(first[17].substr(19, 36), "Select a number between 1 and  13 : ");
  EXPECT_EQ(first[17].substr(55, 4), "*** ");
  // From 123 alone. Escape and Ctrl-Q end the field just as Return does and do not count as
  // refusals.
  EXPECT_EQ(rc.beep_count(), 1);
  const auto pages = rc.pages();
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& page : pages) {
    EXPECT_EQ(page[0], centred_row("Subject 2"));
    EXPECT_EQ(page[1], row_with(5, "LINE 01"));
  }
}

// A count of zero, a negative one and one that is no number are treated alike. Both viewers show
// their own message, wait for a key and return.
TEST_F(Viewers, AMenuThatListsNothingShowsTheViewersMessage) {
  struct Case {
    ViewerKind kind;
    std::string first_line;
    std::string message;
  };
  const std::string missing = "The Instruction file is missing from the disk.";
  const std::string no_feature = "This data disk does not contain this feature.";
  const Case cases[] = {
      {ViewerKind::instructions, "0", missing},        {ViewerKind::instructions, "NONE", missing},
      {ViewerKind::instructions, "-2", missing},       {ViewerKind::supplementary, "0", no_feature},
      {ViewerKind::supplementary, "NONE", no_feature}, {ViewerKind::supplementary, "-2", no_feature},
  };
  for (const Case& c : cases) {
    RecordingConsole console;
    auto session_here = session(console);
    session_here->file_name = "KITCHEN";
    read_header(*session_here);
    open_recipe_files(*session_here);
    const std::string menu = crlf({c.first_line, "Alpha", "Back"});
    program_file("TU1.R0", menu);
    // The menu goes to both disks, so a case fails on its first line whichever viewer runs, and
    // not because the file is absent.
    recipe_disk_file("KITCHEN.R0", menu);
    console.type("x");
    run_viewer(*session_here, c.kind);
    EXPECT_EQ(console.row_text(1), row_with(1, c.message)) << c.first_line;
    EXPECT_EQ(console.text_at(14, 27, 27), "Press any key to continue: ") << c.first_line;
    // The one wait is at the message; the subject menu did not ask for a number.
    EXPECT_EQ(console.screens.size(), 1u) << c.first_line;
    expect_recipe_files_open();
  }
}

// No key is typed, so each viewer is cut off at its menu with its files still closed. The second
// starts from the state the first left, and goes on to close the other three as well.
TEST_F(Viewers, WhileAViewerRunsTheInstructionsOneHasClosedAllFilesTheOtherOnlyTheRecordFile) {
  program_file("TU1.R0", five_subjects);
  recipe_disk_file("KITCHEN.R0", five_subjects);
  view_until_keys_run_out(ViewerKind::supplementary);
  EXPECT_EQ(rc.row_text(1), centred_row("SUPPLEMENTARY INFORMATION"));
  EXPECT_FALSE(is_open(".R"));
  for (const char* suffix : {".RA", ".RPO", ".RAV"}) EXPECT_TRUE(is_open(suffix)) << suffix;

  view_until_keys_run_out(ViewerKind::instructions);
  EXPECT_EQ(rc.row_text(1), centred_row("INSTRUCTIONS AND PRODUCT INFORMATION"));
  for (const char* suffix : {".R", ".RA", ".RPO", ".RAV"}) EXPECT_FALSE(is_open(suffix)) << suffix;
}

TEST_F(Viewers, SupplementaryFailuresShowTheNoFeatureMessageAndReopenTheRecordFile) {
  // No menu file on the recipe disk.
  rc.type("x");
  view(ViewerKind::supplementary);
  EXPECT_EQ(rc.row_text(1), row_with(1, "This data disk does not contain this feature."));
  EXPECT_EQ(rc.text_at(14, 27, 27), "Press any key to continue: ");
  expect_recipe_files_open();

  // A subject file missing: the message goes where the cursor stands,
  // after the number field (row 8, column 58).
  recipe_disk_file("KITCHEN.R0", crlf({"3", "Notes", "More notes", "Back"}));
  // Subject 1 has its file and subject 2 has none, so it is the choice of 2 that fails.
  recipe_disk_file("KITCHEN.R1", numbered_lines(5));
  rc.type("2\rx");
  view(ViewerKind::supplementary);
  // The field takes columns 55 to 57 and the message starts at 58, so 23 of its characters fit
  // before column 80.
  EXPECT_EQ(rc.text_at(8, 55, 26), "2  This data disk does not");
  EXPECT_EQ(rc.text_at(14, 27, 27), "Press any key to continue: ");
  expect_recipe_files_open();

  // A menu that lists more titles than it holds fails while it is read.
  recipe_disk_file("KITCHEN.R0", crlf({"4", "Notes", "Back"}));
  rc.type("x");
  view(ViewerKind::supplementary);
  EXPECT_EQ(rc.text_at(14, 27, 27), "Press any key to continue: ");
  // At the cursor, which stood at the end of the bar on row 2.
  EXPECT_NE((rc.row_text(2) + rc.row_text(3)).find("This data disk does not contain this feature."), std::string::npos);
  expect_recipe_files_open();
}

// The record file is closed while the supplementary menu is up and has to be opened again on the
// way out. With the disk gone that must fail with file_not_found, passed on to the caller, and
// must not create a new empty KITCHEN.R.
TEST_F(Viewers, ARecipeDiskTakenAwayIsLeftToTheRecoveryAndGetsNoEmptyRecordFile) {
  recipe_disk_file("KITCHEN.R0", two_subjects);
  rc.before_wait = [&](RecordingConsole&) {
    // The hook runs at both key waits; the second time there is nothing left to remove, which is
    // no error.
    std::filesystem::remove(drive_b / "KITCHEN.RNA");
    std::filesystem::remove(drive_b / "KITCHEN.R");
  };
  rc.type("2\r");
  EXPECT_EQ(error_of([&] { view(ViewerKind::supplementary); }), error::file_not_found);
  EXPECT_FALSE(std::filesystem::exists(drive_b / "KITCHEN.R"));
}

TEST_F(Viewers, ProgramDiskAbsentPromptsAndReturnRetriesOnceTheFilesAreBack) {
  rc.before_wait = [&](RecordingConsole& c) {
    // rfind with position 0 tests whether the row begins with these words. The file comes back
    // while the prompt is on the screen, so the first attempt fails and the one after Return
    // succeeds.
    if (c.row_text(1).rfind("Insert the ", 0) == 0) program_file("TU1.R0", two_subjects);
  };
  rc.type("\r2\r");
  view(ViewerKind::instructions);
  const auto& prompt = rc.screens.front();
  EXPECT_EQ(prompt[0], row_with(1, "Insert the PROGRAM DISK in the default drive"));
  EXPECT_EQ(prompt[2], row_with(1, "and press <Return> to try again,"));
  EXPECT_EQ(prompt[4], row_with(1, "any other key for the Main Menu: "));
  EXPECT_EQ(rc.screens.size(), 3u);  // the prompt, then the menu's field twice
  EXPECT_EQ(rc.screens[1][0], centred_row("INSTRUCTIONS AND PRODUCT INFORMATION"));
  expect_recipe_files_open();
}

TEST_F(Viewers, ProgramDiskPromptLayoutAndAnyOtherKeyLeaves) {
  struct Case {
    const char* what;
    std::string menu;
    const char* keys;  // up to the prompt, then a key that is not Return
  };
  // The four ways differ in where the reading fails, at the menu file, at a subject file or at the
  // titles, but all lead to the same prompt.
  const Case cases[] = {
      {"no menu file", "", "x"},
      {"a subject file missing", five_subjects, "1\rx"},
      {"more subjects than the titles slot holds", crlf({"51", "Alpha"}), "x"},
      {"a menu file with fewer titles than it says", crlf({"3", "Alpha"}), "x"},
  };
  for (const Case& c : cases) {
    RecordingConsole console;
    auto session_here = session(console);
    session_here->file_name = "KITCHEN";
    read_header(*session_here);
    open_recipe_files(*session_here);
    // The folder is shared by the cases, so the menu of the one before must not be left for a case
    // that needs none.
    std::filesystem::remove(program / "TU1.R0");
    if (!c.menu.empty()) program_file("TU1.R0", c.menu);
    console.type(c.keys);
    run_viewer(*session_here, ViewerKind::instructions);
    EXPECT_EQ(console.row_text(1), row_with(1, "Insert the PROGRAM DISK in the default drive")) << c.what;
    EXPECT_EQ(console.cell(1, 11).fg, 7) << c.what;
    // "Insert the " is 11 characters, so the alert starts at column 12; "PROGRAM DISK" and its
    // blank take it to column 24.
    EXPECT_EQ(console.cell(1, 12).fg, 31) << c.what;  // alert
    EXPECT_EQ(console.cell(1, 24).fg, 31) << c.what;  // the blank after DISK too
    EXPECT_EQ(console.cell(1, 25).fg, 7) << c.what;
    EXPECT_EQ(console.row_text(3), row_with(1, "and press <Return> to try again,")) << c.what;
    EXPECT_EQ(console.row_text(5), row_with(1, "any other key for the Main Menu: ")) << c.what;
    EXPECT_EQ(console.row_text(6), blank_row) << c.what;
    EXPECT_EQ(console.row_text(7), row_with(1, "Looked in " + program.string() + "; --program-disk DIR names another."))
        << c.what;
    EXPECT_EQ(console.cursor_row(), 5) << c.what;
    // The text on row 5 is 33 characters long, so the cursor waits at column 34.
    EXPECT_EQ(console.cursor_column(), 34) << c.what;
    EXPECT_FALSE(console.keys_left()) << c.what;
    expect_recipe_files_open();
  }
}

TEST_F(Viewers, PagingDropsTheLastLineAndStartsAgainAfterTheEnd) {
  struct Case {
    int file_lines;
    std::vector<std::string> second_page;  // rows 2-22 at column 5
  };
  // One entry for each row of a page; the 20 left empty must be blank on the screen.
  std::vector<std::string> only_22(21);
  only_22[0] = line_no(22);
  const Case cases[] = {{23, only_22}, {22, std::vector<std::string>(21)}};
  for (const Case& c : cases) {
    RecordingConsole console;
    auto session_here = session(console);
    session_here->file_name = "KITCHEN";
    read_header(*session_here);
    open_recipe_files(*session_here);
    program_file("TU1.R0", two_subjects);
    program_file("TU1.R1", numbered_lines(c.file_lines));
    // x is not offered: a beep and the prompt again.
    console.type("1\rxFFM2\r");
    run_viewer(*session_here, ViewerKind::instructions);
    EXPECT_EQ(console.beep_count(), 1);
    const auto pages = console.pages();
    // The waits at the prompt for x, F, F and M: page one twice, page two, and page one again.
    ASSERT_EQ(pages.size(), 4u) << c.file_lines;
    for (const auto& page : pages) {
      EXPECT_EQ(page[0], centred_row("Long notes"));
      EXPECT_EQ(page[22], row_with(21, "(P)rint, (F)orward, (M)enu: "));
      EXPECT_EQ(page[23], blank_row);
    }
    for (int i = 1; i <= 21; ++i) {
      EXPECT_EQ(pages[0][static_cast<std::size_t>(i)], row_with(5, line_no(i))) << c.file_lines << " " << i;
      EXPECT_EQ(pages[1][static_cast<std::size_t>(i)], pages[0][static_cast<std::size_t>(i)]);
      // Index i is row i + 1 of the screen, while second_page starts at row 2, hence i - 1.
      EXPECT_EQ(pages[2][static_cast<std::size_t>(i)], row_with(5, c.second_page[static_cast<std::size_t>(i - 1)]))
          << c.file_lines << " " << i;
      EXPECT_EQ(pages[3][static_cast<std::size_t>(i)], row_with(5, line_no(i))) << c.file_lines << " " << i;
    }
    // Back at the menu after M, then the last subject.
    EXPECT_EQ(console.row_text(1), centred_row("INSTRUCTIONS AND PRODUCT INFORMATION"));
  }
}

TEST_F(Viewers, PageRolesAndBars) {
  s->colour_monitor = 'N';
  program_file("TU1.R0", two_subjects);
  program_file("TU1.R1", numbered_lines(3));
  rc.type("1\r");
  // The script stops at the page, so its colours can still be read from the console; the recorded
  // screens hold just the text.
  view_until_keys_run_out(ViewerKind::instructions);
  EXPECT_EQ(rc.cell(1, 1).bg, 7);  // banner: 79 blanks
  EXPECT_EQ(rc.cell(1, 79).bg, 7);
  // The bars are 79 wide, so column 80 keeps the normal background.
  EXPECT_EQ(rc.cell(1, 80).bg, 0);
  EXPECT_EQ(rc.cell(2, 5).fg, 7);
  EXPECT_EQ(rc.cell(2, 5).bg, 0);
  EXPECT_EQ(rc.cell(23, 1).bg, 7);
  EXPECT_EQ(rc.cell(23, 79).bg, 7);
  EXPECT_EQ(rc.cell(23, 80).bg, 0);
  EXPECT_EQ(rc.cursor_row(), 23);
  EXPECT_EQ(rc.cursor_column(), 49);
}

// The hook changes TU1.R0 while the page is up, and M must then show the new title, so the titles
// read at the start cannot be used again.
TEST_F(Viewers, MenuReadsTheMenuFileAgain) {
  program_file("TU1.R0", two_subjects);
  program_file("TU1.R1", numbered_lines(3));
  rc.before_wait = [&](RecordingConsole& c) {
    if (c.text_at(23, 21, 8) == "(P)rint,") program_file("TU1.R0", crlf({"2", "New notes", "Back"}));
  };
  rc.type("1\rM2\r");
  view(ViewerKind::instructions);
  EXPECT_EQ(rc.row_text(4), row_with(10, "New notes").replace(0, 5, " 1 . "));
  EXPECT_EQ(rc.row_text(5), row_with(10, "Back").replace(0, 5, " 2 . "));
}

// With printer set to N in the header, P is refused with a beep before anything is sent, and the
// same page is offered again.
TEST_F(Viewers, PrintWithoutAPrinterBeepsAndLeavesThePage) {
  program_file("TU1.R0", two_subjects);
  program_file("TU1.R1", numbered_lines(23));
  ASSERT_EQ(s->header.printer, 'N');
  rc.type("1\rPM2\r");
  view(ViewerKind::instructions);
  EXPECT_EQ(rc.beep_count(), 1);
  const auto pages = rc.pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1], pages[0]);
  EXPECT_EQ(printer.output(), "");
}

TEST_F(Viewers, PrintSendsThePageFromColumnFiveWithTheTerminator) {
  for (const std::string terminator : {"\n", ""}) {
    // A fresh printer for each terminator, so the output of the first pass is not counted in the
    // second.
    printer = ScriptedPrinter();
    RecordingConsole console;
    auto session_here = session(console);
    session_here->file_name = "KITCHEN";
    read_header(*session_here);
    open_recipe_files(*session_here);
    // Set after read_header, which fills the header from the file.
    session_here->header.printer = 'Y';
    session_here->printer_line_terminator = terminator;
    program_file("TU1.R0", two_subjects);
    program_file("TU1.R1", numbered_lines(23));
    console.type("1\rPFPM2\r");
    run_viewer(*session_here, ViewerKind::instructions);
    std::string expected;
    // A printed line is four blanks for the margin, the text, the session's terminator and a
    // carriage return. With an empty terminator the carriage return alone ends it.
    for (int i = 1; i <= 21; ++i) expected += "    " + line_no(i) + terminator + "\r";
    expected += "    " + line_no(22) + terminator + "\r";
    for (int i = 2; i <= 21; ++i) expected += "    " + terminator + "\r";
    EXPECT_EQ(printer.output(), expected);
    EXPECT_EQ(console.beep_count(), 0);
    EXPECT_EQ(console.pages().size(), 4u);  // each page again after printing
  }
}

TEST_F(Viewers, PrinterFailureInTheInstructionsViewerSaysSoAndShowsThePageAgain) {
  s->header.printer = 'Y';
  printer.fail_with(error::printer_timeout);
  program_file("TU1.R0", two_subjects);
  program_file("TU1.R1", numbered_lines(23));
  // P fails, x answers the message, M leaves the page and 2 leaves the viewer.
  rc.type("1\rPxM2\r");
  view(ViewerKind::instructions);
  const auto pages = rc.pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1], pages[0]);
  bool told = false;
  // The message screen is looked for among all the recorded ones, because the page and the menu
  // have replaced it by the time the viewer returns.
  for (const auto& sc : rc.screens)
    if (sc[0] == centred_row("The printer is not turned on.") && sc[13].substr(26, 27) == "Press any key to continue: ")
      told = true;
  EXPECT_TRUE(told);
  expect_recipe_files_open();
}

// Unlike the instructions viewer, this one does not go back to the page: after the key it returns,
// so the script needs neither M nor a subject number.
TEST_F(Viewers, PrinterFailureInTheSupplementaryViewerEndsIt) {
  s->header.printer = 'Y';
  printer.fail_with(error::out_of_paper);
  recipe_disk_file("KITCHEN.R0", two_subjects);
  recipe_disk_file("KITCHEN.R1", numbered_lines(23));
  rc.type("1\rPx");
  view(ViewerKind::supplementary);
  // The message starts where the page prompt left the cursor, column 49, and 32 of its characters
  // reach column 80.
  EXPECT_EQ(rc.text_at(23, 49, 32), "This data disk does not contain ");
  EXPECT_EQ(rc.text_at(14, 27, 27), "Press any key to continue: ");
  EXPECT_FALSE(rc.keys_left());
  expect_recipe_files_open();
}

TEST_F(Viewers, SupplementaryPagesComeFromTheRecipeDisk) {
  recipe_disk_file("KITCHEN.R0", crlf({"3", "Oven temperatures", "Storage", "Back"}));
  // The third line is there to be dropped, which leaves row 4 of the page blank.
  recipe_disk_file("KITCHEN.R2", crlf({"Keep flour dry.", "Label the jars.", "(dropped)"}));
  rc.type("2\rM3\r");
  view(ViewerKind::supplementary);
  const auto pages = rc.pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][0], centred_row("Storage"));
  EXPECT_EQ(pages[0][1], row_with(5, "Keep flour dry."));
  EXPECT_EQ(pages[0][2], row_with(5, "Label the jars."));
  EXPECT_EQ(pages[0][3], blank_row);
  EXPECT_EQ(rc.row_text(1), centred_row("SUPPLEMENTARY INFORMATION"));
  expect_recipe_files_open();
}

// What does not fit is cut and not carried to the next row. In the menu 9 columns come before the
// title, leaving 71; a page line starts at column 5, leaving 76; the page heading stops at 79, the
// width of its bar.
TEST_F(Viewers, LongTitlesAndLinesAreCutAtColumnEighty) {
  const std::string long_title(100, 'T');
  const std::string long_line = std::string(90, 'L') + "END";
  program_file("TU1.R0", crlf({"2", long_title, "Back"}));
  program_file("TU1.R1", crlf({long_line, "second", "last"}));
  rc.type("1\r");
  view_until_keys_run_out(ViewerKind::instructions);
  const auto& menu = rc.screens.front();
  EXPECT_EQ(menu[3], std::string(" 1 .     ") + std::string(71, 'T'));
  EXPECT_EQ(menu[4], row_with(10, "Back").replace(0, 5, " 2 . "));
  const auto page = rc.pages().at(0);
  EXPECT_EQ(page[0], std::string(79, 'T') + " ");
  EXPECT_EQ(page[1], "    " + std::string(76, 'L'));
  EXPECT_EQ(page[2], row_with(5, "second"));
}

// The instruction texts the program ships.
TEST_F(Viewers, TheShippedInstructionsShowSubjectOne) {
  const std::filesystem::path shipped = std::filesystem::path(LARDER_SOURCE_DIR) / "data" / "program";
  // Points the program disk away from the test's own folder to the texts in the source tree.
  disk->drives().set_program_disk(shipped);
  std::vector<std::string> lines;
  {
    const std::string text = read_file(shipped / "TU1.R1");
    std::size_t pos = 0;
    while (pos < text.size()) {
      const std::size_t end = text.find("\r\n", pos);
      // Every line of the text, the last one too, must end in CR LF; the test stops at the first
      // that does not.
      ASSERT_NE(end, std::string::npos);
      lines.push_back(text.substr(pos, end - pos));
      pos = end + 2;
    }
  }
  // Enough lines to fill the 21 rows of the first page and still have the dropped last line beyond
  // it.
  ASSERT_GT(lines.size(), 22u);
  rc.type("1\rM13\r");
  view(ViewerKind::instructions);
  const auto& menu = rc.screens.front();
  EXPECT_EQ(menu[3], row_with(10, "Getting Started").replace(0, 5, " 1 . "));
  // A two-digit number takes six columns instead of five, and the title still starts at column 10.
  EXPECT_EQ(menu[15], row_with(10, "Return to the Main Menu").replace(0, 6, " 13 . "));
  EXPECT_EQ(menu[17].substr(19, 36), "Select a number between 1 and  13 : ");
  const auto pages = rc.pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][0], centred_row("Getting Started"));
  // Row i + 1 of the screen shows line i of the file, which is lines[i - 1].
  for (std::size_t i = 1; i <= 21; ++i) EXPECT_EQ(pages[0][i], row_with(5, lines[i - 1])) << i;
  expect_recipe_files_open();
}

}  // namespace
}  // namespace larder::test
