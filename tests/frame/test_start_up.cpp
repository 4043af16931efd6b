// Start-up: the colour question, the opening screen and the drive question.
#include "frame/frame_test.h"
#include "screen/primitives.h"

namespace larder::test {
namespace {

// Checks the screens shown before a recipe file is chosen: the monitor question, the framed
// opening screen with the drive question, and the exit screen behind Escape. Each test types a
// short script, lets the program run until the keys are used up, and reads the screen left at that
// point. The first key answers the monitor question, so the tests of later screens begin with n or
// y.
class StartUp : public FrameTest {};

// Builds the full 80-column row with the text in the middle. Columns count from 1 and string
// positions from 0, hence the - 1: a text that starts at column 35 goes in at index 34. The text
// must fit the row, or the result grows longer than 80.
std::string centred_on(const std::string& text) {
  std::string row(80, ' ');
  row.replace(static_cast<std::size_t>(centred_column(static_cast<int>(text.size())) - 1), text.size(), text);
  return row;
}

// A key other than Y or N beeps once and leaves the question standing. The prompt is 38 characters
// from column 18, so the cursor is back at column 56.
TEST_F(StartUp, AsksForTheMonitorFirstAndBeepsAtOtherKeys) {
  auto s = session();
  con.type("x");
  run_out(*s);
  EXPECT_EQ(con.text_at(3, 18, 38), "Are you using a color monitor? (Y/N): ");
  EXPECT_EQ(con.beep_count(), 1);
  EXPECT_TRUE(con.cursor_visible());
  EXPECT_EQ(con.cursor_column(), 56);
  for (int r : {1, 2, 4, 12, 24}) EXPECT_EQ(con.row_text(r), std::string(80, ' ')) << r;
}

TEST_F(StartUp, OpeningScreen) {
  auto s = session();
  con.type("n");
  run_out(*s);
  EXPECT_EQ(s->colour_monitor, 'N');
  // Frame rows 1-20, columns 4-75.
  EXPECT_EQ(con.cell(1, 4).ch, 201);
  EXPECT_EQ(con.cell(1, 75).ch, 187);
  EXPECT_EQ(con.cell(20, 4).ch, 200);
  EXPECT_EQ(con.cell(20, 75).ch, 188);
  EXPECT_EQ(con.cell(10, 4).ch, 186);
  EXPECT_EQ(con.cell(10, 75).ch, 186);
  // Index 4 and length 70 pick columns 5 to 74, the part between the frame's sides at 4 and 75.
  EXPECT_EQ(con.row_text(3).substr(4, 70), centred_on("PUBLISHED BY").substr(4, 70));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(con.row_text(4 + i).substr(4, 70), centred_on(publisher_block[i]).substr(4, 70));
  EXPECT_EQ(con.cell(3, 35).fg, 7);  // menu_prompt, monochrome
  EXPECT_EQ(con.text_at(9, 5, 70), std::string(70, static_cast<char>(205)));
  // The dividing line stops short of the frame, whose side runs on unbroken through row 9.
  EXPECT_EQ(con.cell(9, 4).ch, 186);
  EXPECT_EQ(con.text_at(16, 36, 10), "LARDERWISE");
  EXPECT_EQ(con.cell(16, 36).fg, 0);  // banner: reverse video
  EXPECT_EQ(con.cell(16, 36).bg, 7);
  const std::string question = "Enter the letter of the disk drive for the Recipe file";
  EXPECT_EQ(con.text_at(12, 10, static_cast<int>(question.size()) + 1), question + " ");
  // One character more than the 22 of the prompt: the blank at column 32, where the key will be
  // echoed.
  EXPECT_EQ(con.text_at(13, 10, 23), "(or <ESC> to cancel):  ");
  EXPECT_EQ(con.cursor_row(), 13);
  EXPECT_EQ(con.cursor_column(), 32);
  EXPECT_TRUE(con.cursor_visible());
}

TEST_F(StartUp, ColourAnswerPaintsTheColourRoles) {
  auto s = session();
  con.type("y");
  run_out(*s);
  EXPECT_EQ(s->colour_monitor, 'Y');
  EXPECT_EQ(con.cell(1, 4).fg, 15);  // frame in normal
  EXPECT_EQ(con.cell(1, 4).bg, 1);
  EXPECT_EQ(con.cell(24, 80).bg, 1);   // the whole screen turned blue
  EXPECT_EQ(con.cell(3, 35).fg, 14);   // menu_prompt
  EXPECT_EQ(con.cell(16, 36).fg, 14);  // banner
  EXPECT_EQ(con.cell(13, 10).fg, 15);
}

// The letter is taken without Return, and both the prefix and the list heading show it in upper
// case.
TEST_F(StartUp, LowerCaseDriveLetterIsTaken) {
  write_recipe_file(drive_b, "KITCHEN");
  auto s = session();
  con.type("nb");
  run_out(*s);
  EXPECT_EQ(s->drive_prefix, "B:");
  EXPECT_EQ(con.text_at(1, 1, 37), "The following RECIPE files are on B: ");
}

TEST_F(StartUp, KeysThatAreNoDriveLetterBeepAndAskAgain) {
  struct Case {
    const char* what;
    Key key;
    std::string shown;  // after the prompt
    // Printable characters and extended keys are wrong answers and beep; control codes do not.
    int beeps;
  };
  // Control codes have no character to echo and are no answer: ignored.
  const Case cases[] = {
      {"digit", "1", "1", 1},
      {"function key", extended_key(extended::f1), " ", 1},
      {"cursor key", extended_key(extended::up), " ", 1},
      {"return", "\r", " ", 0},
      {"tab", "\t", " ", 0},
      {"ctrl-l", "\x0c", " ", 0},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    auto s = session(console);
    console.type("n");
    // Pressed as a key, because an extended key has no character that could be typed.
    console.press(c.key);
    EXPECT_THROW(run(*s), ProgramEnd) << c.what;
    EXPECT_EQ(console.beep_count(), c.beeps) << c.what;
    EXPECT_EQ(console.text_at(13, 10, 23), "(or <ESC> to cancel): " + c.shown) << c.what;
    EXPECT_EQ(console.cursor_row(), 13) << c.what;
    // The cursor goes back onto the echoed character, so the next key overwrites it.
    EXPECT_EQ(console.cursor_column(), 32) << c.what;
    // The monitor question, the key under test, and the wait after it, which shows that the
    // question is still open.
    EXPECT_EQ(console.key_waits(), 3) << c.what;
  }
}

// The key is written after the prompt each time; one without a character
// shows as a blank, so the key before it does not stay there.
TEST_F(StartUp, AKeyWithoutACharacterReplacesTheKeyShownBefore) {
  auto s = session();
  con.type("n1");
  con.press(extended_key(extended::f1));
  run_out(*s);
  EXPECT_EQ(con.beep_count(), 2);
  EXPECT_EQ(con.text_at(13, 10, 23), "(or <ESC> to cancel):  ");
  EXPECT_EQ(con.cursor_column(), 32);
}

// Escape does not end the program at once: the exit screen comes first and waits at a question of
// its own.
TEST_F(StartUp, EscapeAtTheDriveQuestionShowsTheExitScreen) {
  auto s = session();
  con.type("n\x1b");
  run_out(*s);
  EXPECT_EQ(con.text_at(10, 35, 12), "DON'T FORGET");
  EXPECT_EQ(con.text_at(17, 23, 32), "LARDERWISE recipe file? (Y/N):  ");
}

}  // namespace
}  // namespace larder::test
