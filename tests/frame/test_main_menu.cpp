// The main menu, the exit screen with restart, the disk-missing recovery
// and the flat stack of going round the menu.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "frame/frame_test.h"
#include "screen/primitives.h"

namespace larder::test {
namespace {

class MainMenu : public FrameTest {
 protected:
  MainMenu() { write_recipe_file(drive_b, "KITCHEN"); }
  static constexpr const char* open_keys = "nbkitchen\r";
};

TEST_F(MainMenu, TextRowsColumnsAndRoles) {
  for (char answer : {'n', 'y'}) {
    ScriptedConsole console;
    auto s = session(console);
    console.type(std::string(1, answer) + "bkitchen\r");
    EXPECT_THROW(run(*s), ProgramEnd);
    const bool colour = answer == 'y';
    // Frame rows 6-19, columns 15-64.
    EXPECT_EQ(console.cell(6, 15).ch, 201);
    EXPECT_EQ(console.cell(6, 64).ch, 187);
    EXPECT_EQ(console.cell(19, 15).ch, 200);
    EXPECT_EQ(console.cell(19, 64).ch, 188);
    EXPECT_EQ(console.cell(6, 15).fg, colour ? 15 : 7);
    const std::string title = "Larderwise:  Family Favourites";
    const int tc = centred_column(static_cast<int>(title.size()));
    EXPECT_EQ(console.text_at(2, tc, static_cast<int>(title.size())), title);
    EXPECT_EQ(console.cell(2, tc).fg, 15);
    EXPECT_EQ(console.text_at(4, 36, 9), "MAIN MENU");
    EXPECT_EQ(console.cell(4, 36).fg, colour ? 12 : 15);
    const std::pair<int, std::string> items[] = {
        {8, "1.  Search/Edit/Delete"},
        {9, "2.  Print Recipes"},
        {10, "3.  Index"},
        {12, "4.  Supplementary Information"},
        {13, "5.  Instructions and Product Information"},
        {15, "6.  Display/Modify Printer Setup"},
        {17, "7.  Exit the Program"},
    };
    for (const auto& [row, text] : items) {
      EXPECT_EQ(console.text_at(row, 16, 5 + static_cast<int>(text.size())), "     " + text) << row;
      EXPECT_EQ(console.cell(row, 21).fg, 15) << row;
    }
    for (int row : {11, 14, 16, 18}) EXPECT_EQ(console.text_at(row, 16, 48), std::string(48, ' '));
    EXPECT_EQ(console.text_at(21, 25, 29), "Select a number from 1 to 7: ");
    EXPECT_EQ(console.cell(21, 25).fg, colour ? 14 : 7);
    EXPECT_EQ(console.row_text(20), std::string(80, ' '));
    EXPECT_EQ(console.cursor_row(), 21);
    EXPECT_EQ(console.cursor_column(), 54);
    EXPECT_TRUE(console.cursor_visible());
  }
}

TEST_F(MainMenu, KeysOutsideOneToSevenBeepAndTheMenuAsksAgain) {
  auto s = session();
  con.type(open_keys);
  con.type("08a\x1b");
  con.press(extended_key(extended::down));
  run_out(*s);
  EXPECT_EQ(con.beep_count(), 5);
  EXPECT_EQ(con.text_at(21, 25, 30), "Select a number from 1 to 7:  ");
  EXPECT_EQ(con.cursor_column(), 54);
  EXPECT_EQ(con.text_at(4, 36, 9), "MAIN MENU");
}

TEST_F(MainMenu, ChoicesSetTheModeLetterAndSayWhenThereAreNoRecipes) {
  for (const auto& [key, letter] : {std::pair{'1', 'S'}, std::pair{'2', 'P'}, std::pair{'3', 'I'}}) {
    ScriptedConsole console;
    auto s = session(console);
    console.type(open_keys);
    console.press(Key(1, key));
    EXPECT_THROW(run(*s), ProgramEnd);
    EXPECT_EQ(letter_of(s->mode_letter), letter);
    EXPECT_EQ(console.text_at(1, 1, 34), "There are no recipes in this file.");
  }
  auto s = session();
  con.type(open_keys);
  con.type("3 ");
  EXPECT_THROW(run(*s), ProgramEnd);
  EXPECT_EQ(con.text_at(4, 36, 9), "MAIN MENU");
  EXPECT_EQ(con.beep_count(), 1);
}

TEST_F(MainMenu, ReducedEditionHasNoPrinterMenu) {
  ScriptedConsole console;
  auto s = session(console, Edition::reduced);
  console.type(open_keys);
  console.type("7");
  EXPECT_THROW(run(*s), ProgramEnd);
  EXPECT_EQ(console.cell(18, 15).ch, 200);  // frame rows 6-18
  EXPECT_EQ(console.cell(19, 15).ch, ' ');
  const std::pair<int, std::string> items[] = {
      {8, "1.  Search/Edit/Delete"},
      {9, "2.  Index"},
      {11, "3.  Supplementary Information"},
      {12, "4.  Instructions and Product Information"},
      {14, "5.  Display/Modify Printer Setup"},
      {16, "6.  Exit the Program"},
  };
  for (const auto& [row, text] : items) EXPECT_EQ(console.text_at(row, 21, static_cast<int>(text.size())), text) << row;
  EXPECT_EQ(console.text_at(10, 21, 20), std::string(20, ' '));
  EXPECT_EQ(console.text_at(21, 25, 29), "Select a number from 1 to 6: ");
  EXPECT_EQ(console.beep_count(), 1);  // 7 is not offered
  s.reset();                           // a program that still held the file would make the next one read-only
  ScriptedConsole index_console;
  auto i = session(index_console, Edition::reduced);
  index_console.type(open_keys);
  index_console.type("2");
  EXPECT_THROW(run(*i), ProgramEnd);
  EXPECT_EQ(letter_of(i->mode_letter), 'I');  // 2 is the index
  EXPECT_EQ(index_console.text_at(1, 1, 34), "There are no recipes in this file.");
  i.reset();
  ScriptedConsole exit_console;
  auto e = session(exit_console, Edition::reduced);
  exit_console.type(open_keys);
  exit_console.type("6");
  EXPECT_THROW(run(*e), ProgramEnd);
  EXPECT_EQ(exit_console.text_at(6, 36, 10), "LARDERWISE");
}

TEST_F(MainMenu, ExitScreen) {
  auto s = session();
  con.type(open_keys);
  con.type("7");
  run_out(*s);
  EXPECT_EQ(con.cell(1, 4).ch, 201);
  EXPECT_EQ(con.cell(19, 75).ch, 188);
  EXPECT_EQ(con.cell(20, 4).ch, ' ');
  EXPECT_EQ(con.text_at(6, 36, 10), "LARDERWISE");
  EXPECT_EQ(con.cell(6, 36).fg, 15);  // heading, monochrome
  EXPECT_EQ(con.text_at(10, 35, 12), "DON'T FORGET");
  EXPECT_EQ(con.cell(10, 35).bg, 7);  // banner
  EXPECT_EQ(con.text_at(12, 28, 27), "to backup the recipe files!");
  EXPECT_EQ(con.cell(12, 28).bg, 7);
  EXPECT_EQ(con.text_at(16, 24, 36), "Do you want to work with a different");
  EXPECT_EQ(con.cell(16, 24).bg, 0);
  EXPECT_EQ(con.text_at(17, 23, 32), "LARDERWISE recipe file? (Y/N):  ");
  EXPECT_EQ(con.cursor_column(), 54);
  EXPECT_TRUE(con.cursor_visible());
  EXPECT_FALSE(disk->is_open("B:KITCHEN.R"));
}

TEST_F(MainMenu, ExitScreenAnswers) {
  {
    auto s = session();
    con.type(open_keys);
    con.type("7xN");
    EXPECT_EQ(run(*s), RunEnd::quit);
    EXPECT_EQ(con.beep_count(), 1);
    EXPECT_EQ(con.text_at(17, 54, 1), "N");
    EXPECT_FALSE(con.keys_left());
  }
  // A restart is a fresh session that asks the colour question again.
  ScriptedConsole console;
  console.type("y");
  console.type(open_keys + 1);
  console.type("7y");
  {
    auto s = session(console);
    EXPECT_EQ(run(*s), RunEnd::restart);
    EXPECT_FALSE(disk->is_open("B:KITCHEN.R"));
  }
  auto fresh = session(console);
  EXPECT_EQ(fresh->colour_monitor, 'N');
  EXPECT_THROW(run(*fresh), ProgramEnd);
  EXPECT_EQ(console.text_at(3, 18, 38), "Are you using a color monitor? (Y/N): ");
  EXPECT_EQ(console.row_text(1), std::string(80, ' '));
  EXPECT_EQ(console.cell(1, 1).bg, 0);  // the blue of the last run is gone
  EXPECT_EQ(console.row_text(17), std::string(80, ' '));
}

// Runs a hook before each key wait (numbered from 1): to plant a disk
// failure, change the files, look at the screen or measure the stack.
class HookConsole : public ScriptedConsole {
 public:
  std::function<void(int)> before_wait;
  Key read_key() override {
    ++waits_;
    if (before_wait) before_wait(waits_);
    return ScriptedConsole::read_key();
  }

 private:
  int waits_ = 0;  // a wait the hook ends early counts too
};

TEST_F(MainMenu, DiskMissingRecoveryRetriesUntilTheFilesAreBack) {
  HookConsole console;
  auto s = session(console);
  console.type(open_keys);  // waits 1-10; wait 11 is the main menu
  console.type("  7n");
  const auto away = tmp.path() / "away";
  std::vector<std::string> recovery_rows;
  std::vector<int> recovery_fg;
  int beeps_at_second_screen = 0;
  std::string menu_after;
  console.before_wait = [&](int wait) {
    if (wait == 11) {
      // The recipe disk is taken out while a screen is working on it.
      std::filesystem::rename(drive_b, away);
      std::filesystem::create_directories(drive_b);
      throw DeviceError(error::disk_not_ready, "the disk went away");
    }
    if (wait == 13) {  // the second recovery screen: the first retry failed
      for (int r = 1; r <= 4; ++r) recovery_rows.push_back(console.row_text(r));
      for (int c : {21, 31, 32, 37, 38}) recovery_fg.push_back(console.cell(1, c).fg);
      beeps_at_second_screen = console.beep_count();
      std::filesystem::remove_all(drive_b);
      std::filesystem::rename(away, drive_b);
    }
    if (wait == 14) menu_after = console.text_at(4, 36, 9);
  };
  EXPECT_EQ(run(*s), RunEnd::quit);
  EXPECT_EQ(beeps_at_second_screen, 2);
  ASSERT_EQ(recovery_rows.size(), 4u);
  const std::string insert = "Insert the Recipe disk in DRIVE B:";
  EXPECT_EQ(recovery_rows[0], std::string(20, ' ') + insert + std::string(80 - 20 - insert.size(), ' '));
  EXPECT_EQ(recovery_rows[1], std::string(80, ' '));
  EXPECT_EQ(recovery_rows[2], std::string(20, ' ') + "and press any key: " + std::string(41, ' '));
  EXPECT_EQ(recovery_rows[3], std::string(80, ' '));
  EXPECT_EQ(recovery_fg, (std::vector<int>{7, 7, 31, 31, 7}));  // "Recipe" in alert
  EXPECT_EQ(menu_after, "MAIN MENU");
  EXPECT_EQ(console.beep_count(), 2);
}

TEST_F(MainMenu, GoingRoundTheMenuKeepsTheStackFlat) {
  HookConsole console;
  auto s = session(console);
  constexpr int rounds = 10000;
  console.type(open_keys);
  // Item 4 on a disk without supplementary texts: the viewer says so, waits
  // for a key and ends in the main menu.
  for (int i = 0; i < rounds; ++i) console.type("4 ");
  console.type("7n");
  // The frame address of the hook at each wait from the first main menu
  // (wait 11) on: menu waits alternate with the viewer's.
  std::uintptr_t first[2] = {0, 0};
  std::uintptr_t deepest[2] = {UINTPTR_MAX, UINTPTR_MAX};
  console.before_wait = [&](int wait) {
    if (wait < 11 || wait > 10 + 2 * rounds) return;
    const int kind = (wait - 11) % 2;
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (first[kind] == 0) first[kind] = here;
    deepest[kind] = std::min(deepest[kind], here);
  };
  EXPECT_EQ(run(*s), RunEnd::quit);
  EXPECT_EQ(console.key_waits(), 10 + 2 * rounds + 2);
  // Nested menus would sink deeper with every round; a loop stays where the
  // first round was.
  for (int kind : {0, 1}) {
    EXPECT_NE(first[kind], 0u);
    EXPECT_EQ(first[kind] - deepest[kind], 0u);
  }
}

}  // namespace
}  // namespace larder::test
