// The file list, the name entry and opening a recipe file.
#include <cctype>
#include <functional>

#include "frame/frame_test.h"
#include "screen/primitives.h"

namespace larder::test {
namespace {

// Drives the program from the monitor question through the file list and name field to the main
// menu, and checks the screen at the point where the typed keys run out. Keys go into a scripted
// console, so "nb" answers N for monochrome and B for the drive, and what follows fills the name
// field. A step that lies behind a message is reached by a second session whose script carries the
// extra Return. The tests share the temporary drive B and one disk object, so loops over several
// cases rebuild the folder before each run.
class RecipeChoice : public FrameTest {
 protected:
  const std::string blank_row = std::string(80, ' ');
  // The cast is needed because 205 does not fit a signed char.
  static std::string rule() { return std::string(80, static_cast<char>(205)); }
};

// Files are written out of order to show that the list is sorted, and NOTES.TXT to show that other
// files are left out. Each name takes 16 columns, so five fill a row of 80 and the sixth,
// ZEST1234, starts row 5.
TEST_F(RecipeChoice, ListsTheRecipeFilesInColumnsAboveTheNameField) {
  for (const char* name : {"SOUPS", "KITCHEN", "A", "BREADS", "CAKES", "ZEST1234"}) write_recipe_file(drive_b, name);
  test::write_file(drive_b / "NOTES.TXT", "x");
  auto s = session();
  con.type("nb");
  run_out(*s);
  EXPECT_EQ(con.row_text(1), "The following RECIPE files are on B:" + std::string(44, ' '));
  EXPECT_EQ(con.row_text(2), blank_row);
  EXPECT_EQ(con.row_text(3), blank_row);
  EXPECT_EQ(con.text_at(4, 1, 80), "A               BREADS          CAKES           KITCHEN         SOUPS           ");
  EXPECT_EQ(con.text_at(5, 1, 9), "ZEST1234 ");
  EXPECT_EQ(con.cell(4, 1).fg, 7);
  EXPECT_EQ(con.row_text(6), blank_row);
  // The rows below the list move with its length. Two list rows put the rule on row 7 and the name
  // field on row 10; the tests with a single list row find the field on row 9.
  EXPECT_EQ(con.row_text(7), rule());
  const std::string ask = "Enter the name of the RECIPE file you want (or <ESC> to cancel).";
  EXPECT_EQ(con.text_at(8, 1, static_cast<int>(ask.size()) + 1), ask + " ");
  EXPECT_EQ(con.row_text(9), blank_row);
  // The field starts after 35 blanks, at column 36, which is where the cursor must wait. Stars
  // mark the eight free places.
  EXPECT_EQ(con.text_at(10, 1, 48), std::string(35, ' ') + "******** .RNA");
  EXPECT_EQ(con.cursor_row(), 10);
  EXPECT_EQ(con.cursor_column(), 36);
  EXPECT_TRUE(con.cursor_visible());
}

// The names are painted 14 on 1 while the heading on row 1 stays 15, so the two must not share a
// role.
TEST_F(RecipeChoice, ListingInColourUsesThePromptRole) {
  write_recipe_file(drive_b, "SOUPS");
  auto s = session();
  con.type("yb");
  run_out(*s);
  EXPECT_EQ(con.text_at(4, 1, 5), "SOUPS");
  EXPECT_EQ(con.cell(4, 1).fg, 14);
  EXPECT_EQ(con.cell(4, 1).bg, 1);
  EXPECT_EQ(con.cell(1, 1).fg, 15);
}

TEST_F(RecipeChoice, FileListFailures) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make_drive;
    std::string message;
    // An empty drive and a missing one are reported in 15, a drive that cannot be read in 31.
    int fg;  // monochrome
  };
  const Case cases[] = {
      {"no header file", [](const std::filesystem::path& d) { write_file(d / "SOUPS.R", ""); },
       "There are no RECIPE files on B:.  ", 15},
      {"no directory", [](const std::filesystem::path& d) { std::filesystem::remove_all(d); },
       "There are no RECIPE files on B:.  ", 15},
      {"a file, not a directory",
       [](const std::filesystem::path& d) {
         // The folder has to go first, since a plain file cannot be written under the name of an
         // existing directory.
         std::filesystem::remove_all(d);
         write_file(d, "not a drive");
       },
       "There is a problem reading B:.  ", 31},
  };
  for (const Case& c : cases) {
    // The last case leaves a plain file at this path, and create_directories fails on one, so
    // whatever stands there is removed before the folder is made.
    std::filesystem::remove_all(drive_b);
    std::filesystem::create_directories(drive_b);
    c.make_drive(drive_b);
    ScriptedConsole console;
    auto s = session(console);
    console.type("nb");
    EXPECT_THROW(run(*s), ProgramEnd) << c.what;
    EXPECT_EQ(console.text_at(4, 1, static_cast<int>(c.message.size())), c.message) << c.what;
    EXPECT_EQ(console.cell(4, 1).fg, c.fg) << c.what;
    const std::string folder = "B: is the folder " + drive_b.string() + " (--drive B=DIR names another)";
    EXPECT_EQ(console.text_at(5, 1, static_cast<int>(folder.size()) + 1), folder + " ") << c.what;
    EXPECT_EQ(console.cell(5, 1).fg, 7) << c.what;
    EXPECT_EQ(console.text_at(6, 15, 28), "Press <Return> to continue: ") << c.what;
    EXPECT_EQ(console.cursor_row(), 6) << c.what;
    // The prompt is 28 characters long and starts at column 15, so the cursor rests at 15 + 28 =
    // 43.
    EXPECT_EQ(console.cursor_column(), 43) << c.what;

    // After the key: a cleared screen with only the drive question.
    ScriptedConsole again;
    // The first session stops at the message. This one has one more Return in its script and so
    // shows what comes after it.
    auto s2 = session(again);
    again.type("nb\r");
    EXPECT_THROW(run(*s2), ProgramEnd) << c.what;
    for (int r = 1; r <= 25; ++r) {
      // Rows 12 and 13 hold the drive question; the other 23 rows must be blank.
      if (r == 12 || r == 13) continue;
      EXPECT_EQ(again.row_text(r), blank_row) << c.what << " row " << r;
    }
    EXPECT_EQ(again.text_at(13, 10, 22), "(or <ESC> to cancel): ") << c.what;
    EXPECT_EQ(again.cursor_column(), 32) << c.what;
  }
}

// Letters are raised to upper case as they appear in the field, and places not yet filled keep
// their stars: soups shows as SOUPS***. Of the nine letters in the second run the last, i, is not
// taken.
TEST_F(RecipeChoice, NameIsUpperCasedAndCutToEightCharacters) {
  write_recipe_file(drive_b, "SOUPS");
  auto s = session();
  con.type("nbsoups");
  run_out(*s);
  EXPECT_EQ(con.text_at(9, 36, 13), "SOUPS*** .RNA");

  ScriptedConsole console;
  auto s2 = session(console);
  console.type("nbabcdefghi");
  EXPECT_THROW(run(*s2), ProgramEnd);
  EXPECT_EQ(console.text_at(9, 36, 13), "ABCDEFGH .RNA");
}

// The session keeps the bare name without drive or suffix, while the disk knows each open file by
// its full name, such as B:SOUPS.RA.
TEST_F(RecipeChoice, OpensTheTypedNameAndShowsTheMainMenu) {
  write_recipe_file(drive_b, "SOUPS");
  auto s = session();
  con.type("nbsoups\r");
  run_out(*s);
  EXPECT_EQ(s->file_name, "SOUPS");
  EXPECT_EQ(con.text_at(4, 36, 9), "MAIN MENU");
  EXPECT_TRUE(disk->is_open("B:SOUPS.R"));
  EXPECT_TRUE(disk->is_open("B:SOUPS.RA"));
  EXPECT_TRUE(disk->is_open("B:SOUPS.RPO"));
  EXPECT_TRUE(disk->is_open("B:SOUPS.RAV"));
}

TEST_F(RecipeChoice, OpeningEmptiesTheMarkedList) {
  write_recipe_file(drive_b, "SOUPS");
  auto s = session();
  // Set before the run, so the 0 at the end must come from opening the file and not from how a
  // session starts out.
  s->marked.count = 3;
  con.type("nbsoups\r");
  run_out(*s);
  EXPECT_EQ(s->marked.count, 0);
}

// Leaving the name field is no error: no beep, no message, and the drive question is painted over
// the list instead of on a cleared screen. Escape counts even after part of a name has been typed,
// here "so".
TEST_F(RecipeChoice, EscapeOrEmptyNameAsksForTheDriveOverTheList) {
  write_recipe_file(drive_b, "SOUPS");
  for (const char* keys : {"nbso\x1b", "nb\r"}) {
    ScriptedConsole console;
    auto s = session(console);
    console.type(keys);
    EXPECT_THROW(run(*s), ProgramEnd) << keys;
    EXPECT_EQ(console.text_at(1, 1, 36), "The following RECIPE files are on B:") << keys;
    EXPECT_EQ(console.text_at(4, 1, 5), "SOUPS") << keys;
    EXPECT_EQ(console.text_at(13, 10, 22), "(or <ESC> to cancel): ") << keys;
    EXPECT_EQ(console.beep_count(), 0) << keys;
  }
}

// Every way a recipe file can fail to open ends in the same message and
// then the drive question on a cleared screen.
TEST_F(RecipeChoice, OpenFailures) {
  struct Case {
    const char* what;
    std::string typed;
    std::function<void(const std::filesystem::path&)> make_drive;
  };
  const Case cases[] = {
      {"missing header", "NOSUCH", [](const auto&) {}},
      {"header ends after line 6", "SOUPS",
       [](const auto& d) {
         // A header cut off after six lines must be refused as a whole.
         HeaderText h;
         h.lines = 6;
         write_recipe_file(d, "SOUPS", h);
       }},
      {"last line number 20", "SOUPS",
       [](const auto& d) {
         HeaderText h;
         h.last_line = "20";
         write_recipe_file(d, "SOUPS", h);
       }},
      {"pointer file of 651 records", "SOUPS", [](const auto& d) { write_recipe_file(d, "SOUPS", {}, 651); }},
      {"pointer file missing", "SOUPS",
       [](const auto& d) {
         // The complete set is written first and one file taken away, so the missing pointer file
         // is the single thing wrong.
         write_recipe_file(d, "SOUPS");
         std::filesystem::remove(d / "SOUPS.RPO");
       }},
      {"a slash in the name", "K/K", [](const auto&) {}},
      {"a name that climbs out of the drive", "../UP", [](const auto&) {}},
      {"two dots", "..", [](const auto&) {}},
      {"a dot in the name", "A.B", [](const auto&) {}},
  };
  for (const Case& c : cases) {
    // The whole temporary folder is emptied, not just drive B, because the UP set lies beside the
    // drive folder and would outlive a smaller clean-up.
    std::filesystem::remove_all(tmp.path());
    std::filesystem::create_directories(drive_b);
    // Keeps the list from being empty. Without a recipe file on the drive, the NOSUCH case would
    // end at the "no RECIPE files" message and not reach the name field.
    write_recipe_file(drive_b, "KITCHEN");
    // Real recipe files stand where K/K and ../UP point, so those two cases fail because the name
    // is refused and not because nothing is there.
    write_recipe_file(drive_b / "K", "K");
    write_recipe_file(tmp.path(), "UP");
    c.make_drive(drive_b);
    ScriptedConsole console;
    auto s = session(console);
    console.type("nb" + c.typed + "\r");
    EXPECT_THROW(run(*s), ProgramEnd) << c.what;
    const std::string message = "Can't find file named " + c.typed + " on B:.  ";
    // Two rows below the name field.
    EXPECT_EQ(console.text_at(11, 1, static_cast<int>(message.size())), message) << c.what;
    EXPECT_EQ(console.cell(11, 1).fg, 31) << c.what;
    EXPECT_EQ(console.text_at(13, 15, 28), "Press <Return> to continue: ") << c.what;
    // A failed open must not leave the pointer file open on the shared disk.
    EXPECT_FALSE(disk->is_open("B:" + c.typed + ".RPO")) << c.what;

    ScriptedConsole again;
    auto s2 = session(again);
    // The first Return ends the name, the second answers the message.
    again.type("nb" + c.typed + "\r\r");
    EXPECT_THROW(run(*s2), ProgramEnd) << c.what;
    EXPECT_EQ(again.row_text(1), blank_row) << c.what;
    EXPECT_EQ(again.row_text(14), blank_row) << c.what;
    EXPECT_EQ(again.text_at(13, 10, 22), "(or <ESC> to cancel): ") << c.what;
  }
}

TEST_F(RecipeChoice, TitlePageOnlyWithANoticeHolder) {
  // A record file that cannot be opened keeps the title page on the screen
  // behind the open-failure message, where it can be read.
  HeaderText h;
  h.title = "Soups of the World";
  h.subtitle1 = "From the kitchens";
  h.subtitle2 = "of many lands";
  h.year = "1989";
  h.holder = "Pat Example";
  write_recipe_file(drive_b, "SOUPS", h);
  std::filesystem::remove(drive_b / "SOUPS.R");
  // A directory under the record file's name makes opening it as a file fail, while the header can
  // still be read for the title page.
  std::filesystem::create_directory(drive_b / "SOUPS.R");
  auto s = session();
  con.type("nbsoups\r");
  run_out(*s);
  // Checks the text at its computed column, that everything to the left of it is blank, and the
  // colour of its first character.
  auto centred = [&](int row, const std::string& text, int fg) {
    const int column = centred_column(static_cast<int>(text.size()));
    EXPECT_EQ(con.text_at(row, column, static_cast<int>(text.size())), text) << row;
    EXPECT_EQ(con.text_at(row, 1, column - 1), std::string(static_cast<std::size_t>(column - 1), ' ')) << row;
    EXPECT_EQ(con.cell(row, column).fg, fg) << row;
  };
  centred(3, "Soups of the World", 15);
  centred(5, "From the kitchens", 7);
  centred(7, "of many lands", 15);
  centred(12, "Copyright (c) 1989 by", 7);
  centred(14, "Pat Example", 7);
  centred(16, "All rights reserved.", 7);
  EXPECT_EQ(con.text_at(19, 1, 34), "Can't find file named SOUPS on B:.");
  // The heading of the file list stood here, so a blank row shows that the title page replaced the
  // list.
  EXPECT_EQ(con.row_text(1), blank_row);

  // Without a holder the file list stays while the files are opened.
  h.holder.clear();
  // Just the header is rewritten. The title and year are still in it, so the missing holder alone
  // decides that no title page appears, and SOUPS.R is still a directory, so the open fails again.
  write_file(drive_b / "SOUPS.RNA", header_file(h));
  ScriptedConsole console;
  auto s2 = session(console);
  console.type("nbsoups\r");
  EXPECT_THROW(run(*s2), ProgramEnd);
  EXPECT_EQ(console.text_at(1, 1, 36), "The following RECIPE files are on B:");
  EXPECT_EQ(console.text_at(4, 1, 5), "SOUPS");
}

// Copied from a disk by a tool that writes lower case: listed and opened
// all the same.
TEST_F(RecipeChoice, LowerCaseFileNamesAreListedAndOpened) {
  write_recipe_file(drive_b, "SOUPS");
  for (const char* suffix : test::kSetSuffixes) {
    std::string lower = std::string("soups") + suffix;
    // tolower is undefined for negative values, hence the step through unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::filesystem::rename(drive_b / (std::string("SOUPS") + suffix), drive_b / lower);
  }
  auto s = session();
  con.type("nbsoups\r");
  run_out(*s);
  EXPECT_EQ(con.text_at(4, 36, 9), "MAIN MENU");
  // The disk goes on using the upper-case name although the file in the folder is now in lower
  // case.
  EXPECT_TRUE(disk->is_open("B:SOUPS.RPO"));
  ScriptedConsole listing;
  auto s2 = session(listing);
  listing.type("nb");
  EXPECT_THROW(run(*s2), ProgramEnd);
  EXPECT_EQ(listing.text_at(4, 1, 6), "SOUPS ");
}

// Keeps the screen and the time asked for at each timed key wait.
class TimedWaitConsole : public ScriptedConsole {
 public:
  // Notes the limit and row 14 before passing the call on, so the row is the one on the screen
  // while the page waits. Row 14 is where the title page puts the holder.
  Key read_key_for(std::chrono::milliseconds limit) override {
    limits.push_back(limit);
    row14.push_back(row_text(14));
    return ScriptedConsole::read_key_for(limit);
  }
  // Runs in step with row14: the same index in both belongs to the same wait.
  std::vector<std::chrono::milliseconds> limits;
  std::vector<std::string> row14;
};

TEST_F(RecipeChoice, TitlePageStaysUntilAKeyOrItsTimeThenTheMainMenu) {
  HeaderText h;
  h.holder = "Pat Example";
  h.year = "1989";
  write_recipe_file(drive_b, "SOUPS", h);
  for (const bool key_pressed : {false, true}) {
    SCOPED_TRACE(key_pressed ? "a key ends it" : "its time ends it");
    TimedWaitConsole console;
    auto s = session(console);
    console.type("nbsoups\r");
    // The key that ends the page is taken by it, not by the menu.
    if (key_pressed) console.press_during_poll("5");
    EXPECT_THROW(run(*s), ProgramEnd);
    // An assertion that stops the test, since the lines below read element 0.
    ASSERT_EQ(console.limits.size(), 1u);
    EXPECT_GT(console.limits[0].count(), 1000);
    EXPECT_LE(console.limits[0].count(), 1500);
    // "Pat Example" has 11 letters and starts at column 35, which is index 34 in the row.
    EXPECT_EQ(console.row14[0].substr(34, 11), "Pat Example");
    EXPECT_EQ(console.text_at(4, 36, 9), "MAIN MENU");
    EXPECT_EQ(console.row_text(12).find("Copyright"), std::string::npos);
    // The count is the same whether a key or the time ends the page: 1 + 1 + 6 + 1 = 9. The wait
    // on the title page is not part of it.
    EXPECT_EQ(console.key_waits(), 9);  // colour, drive, six keys of the name, the menu
  }
}

}  // namespace
}  // namespace larder::test
