// The browse command line in both layouts, with and without a printer; the
// history and Back; Mar(K); delete with its confirmation; the header row.
#include <algorithm>
#include <array>

#include "platform/errors.h"
#include "screen/form.h"
#include "search/flow.h"
#include "search/search.h"
#include "search/search_test.h"
#include "store/recipes.h"

namespace larder::test {
namespace {

using Names = std::vector<std::string>;

class Browse : public SearchTest {
 protected:
  void collect_shown() {
    con->before_wait = [this] {
      if (at_command_line()) shown.push_back(name_shown());
    };
  }
  void expect_command_line() const {
    EXPECT_EQ(con->text_at(22, 10, 54), "(E)dit, (D)elete, (P)rint, (B)ack, (F)orward, Inde(x),");
    EXPECT_EQ(con->text_at(23, 10, 53), "(L)ist Ingredients, (I)nstructions, (R)esize, Mar(K),");
    EXPECT_EQ(con->text_at(24, 10, 30), "(C)hange Search, (M)ain Menu: ");
    EXPECT_EQ(con->cursor_row(), 24);
    EXPECT_EQ(con->cursor_column(), 40);
  }
  std::string files() const {
    return read_file(file(".R")) + read_file(file(".RPO")) + read_file(file(".RAV")) +
           (s->full_layout() ? read_file(file(".RA")) : std::string());
  }
  Names shown;
};

struct CommandCase {
  const char* fixture;
  char printer;
  std::string key;
  int beeps;
  int row, column;  // where the screen shows what the key led to
  std::string text;
};

TEST_F(Browse, CommandLineInBothLayoutsWithAndWithoutAPrinter) {
  const std::string other = "Z";
  const std::string cursor_key = extended_key(extended::up);
  const std::vector<CommandCase> cases = {
      // Full layout: the views, the print dialog (nothing to print yet),
      // and a beep for other keys only when a printer is attached.
      {"browse", 'Y', "I", 0, 1, 28, "APPLE PIE -- INSTRUCTIONS"},
      {"browse", 'Y', "I", 0, 3, 18, "Heat the oven to 425 degrees."},
      {"browse", 'Y', "IX", 0, 3, 34, "APPLE PIE"},
      {"browse", 'Y', "L", 0, 4, 29, "6 APPLES, SLICED"},
      {"browse", 'Y', "PN", 0, 3, 34, "APPLE PIE"},
      {"browse", 'Y', other, 1, 3, 34, "APPLE PIE"},
      {"browse", 'Y', cursor_key, 1, 3, 34, "APPLE PIE"},
      {"browse", 'N', "P", 0, 3, 34, "APPLE PIE"},
      {"browse", 'N', other, 0, 3, 34, "APPLE PIE"},
      {"browse", 'N', "L", 0, 4, 29, "6 APPLES, SLICED"},
      // Short layout: I, X, L and R are other keys.
      {"short", 'Y', "I", 1, 3, 34, "ONION SOUP"},
      {"short", 'Y', "X", 1, 3, 34, "ONION SOUP"},
      {"short", 'Y', "L", 1, 3, 34, "ONION SOUP"},
      {"short", 'Y', "R", 1, 3, 34, "ONION SOUP"},
      {"short", 'Y', other, 1, 3, 34, "ONION SOUP"},
      {"short", 'Y', "P", 0, 3, 34, "ONION SOUP"},
      {"short", 'N', "IXLRP" + other, 0, 3, 34, "ONION SOUP"},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " printer " + c.printer + " keys " + c.key);
    open(c.fixture);
    s->header.printer = c.printer;
    con->type("1\r");
    if (c.key[0] == '\0')
      con->press(c.key);
    else
      con->type(c.key);
    run_out();
    EXPECT_EQ(con->beep_count(), c.beeps);
    EXPECT_EQ(con->text_at(c.row, c.column, static_cast<int>(c.text.size())), c.text);
    expect_command_line();
    EXPECT_EQ(letter_of(s->mode_letter), 'S');
  }
}

// A printer that is off or a command that fails: the printer's screen,
// never the disk-missing one, then the same view and command line.
TEST_F(Browse, PrinterFaultSaysSoAndComesBackToTheRecipe) {
  for (const bool at_end : {false, true}) {
    SCOPED_TRACE(at_end ? "fails at the end" : "fails at once");
    printer = ScriptedPrinter{};
    open("browse");
    s->header.printer = 'Y';
    if (at_end)
      printer.fail_at_end_of_job(error::device_fault);
    else
      printer.fail_with(error::out_of_paper);
    std::vector<std::string> screens;
    con->before_wait = [&] {
      std::string all;
      for (int r = 1; r <= 24; ++r) all += con->row_text(r) + "\n";
      screens.push_back(all);
    };
    con->type("1\rLPR ");
    run_out();
    ASSERT_GE(screens.size(), 2u);
    const std::string& fault = screens[screens.size() - 2];
    EXPECT_EQ(fault.substr(25, 29), "The printer is not turned on.");
    EXPECT_EQ(fault.find("Insert the"), std::string::npos);
    EXPECT_EQ(con->text_at(5, 24, 18), "     2 CUPS FLOUR ");  // the ingredients again
    expect_command_line();
    EXPECT_EQ(letter_of(s->mode_letter), 'S');
    EXPECT_EQ(printer.jobs_ended() + printer.jobs_abandoned(), 1);
  }
}

TEST_F(Browse, ViewsShowTheRecipe) {
  open("browse");
  con->type("1\rL");
  run_out();
  EXPECT_EQ(con->text_at(1, 50, 16), "15. Serves:  8  ");
  EXPECT_EQ(con->text_at(5, 24, 18), "     2 CUPS FLOUR ");
  EXPECT_EQ(con->text_at(6, 24, 19), "   1/2 CUP SUGAR   ");
  EXPECT_EQ(con->text_at(8, 24, 20), "       PINCH OF SALT");
  open("browse");
  con->type("1\rI");
  run_out();
  EXPECT_EQ(con->text_at(3, 13, 2), " 1");
  EXPECT_EQ(con->text_at(4, 13, 40), " 2   Fill the crust and bake 45 minutes.");
  EXPECT_EQ(con->row_text(5), std::string(80, ' '));
}

TEST_F(Browse, ChangeSearchAndMainMenu) {
  open("browse");
  con->type("1\rC");
  run_out();
  EXPECT_EQ(con->text_at(22, 10, 43), "press <Return> to search by index criteria,");
  open("browse");
  con->type("1\rM");
  EXPECT_NO_THROW(search_screen(*s));
}

TEST_F(Browse, HeaderRowInEveryMode) {
  // Found recipes: "RECIPE ", the number inline, " IN FILE ", the title,
  // from (64 - L) / 2.
  open("browse");
  con->type("1\r");
  run_out();
  EXPECT_EQ(con->text_at(1, 23, 35), " RECIPE  1  IN FILE BROWSE KITCHEN ");
  EXPECT_EQ(con->cell(1, 24).fg, 15);
  open("browse");
  con->type("12\r");
  run_out();
  EXPECT_EQ(con->text_at(1, 22, 36), " RECIPE  12  IN FILE BROWSE KITCHEN ");
  // While an edit is under way the mode is "A".
  open("browse");
  con->type("12\rE");
  run_out();
  EXPECT_EQ(letter_of(s->mode_letter), 'A');
  write_at(*s, 1, 1, std::string(80, ' '));
  draw_header_line(*s);
  EXPECT_EQ(con->text_at(1, 1, 46), "         Recipe #  12  in File BROWSE KITCHEN ");
}

TEST_F(Browse, BackRightAfterTheFirstRecipeChangesNothing) {
  open("browse");
  con->type(search_keys({{1, "P"}}) + "B");
  run_out();
  EXPECT_EQ(con->beep_count(), 0);
  EXPECT_EQ(name_shown(), "PANCAKES");
  expect_command_line();
  EXPECT_EQ(s->history[1], 2);
  EXPECT_EQ(s->history[2], 0);
  EXPECT_EQ(con->key_waits(), static_cast<int>(search_keys({{1, "P"}}).size()) + 2);
}

TEST_F(Browse, BackPassesOverADeletedRecipe) {
  // A, Forward to B, Back to A, delete A, Forward finds B again, Back from
  // B: A is deleted and nothing older is in use, so B stays.
  open("browse");
  collect_shown();
  con->type(search_keys({{1, "PI"}}) + "FBDdFB");
  run_out();
  EXPECT_EQ(shown, (Names{"PIE CRUST", "PIZZA", "PIE CRUST", "PIZZA", "PIZZA"}));
  EXPECT_EQ(con->beep_count(), 0);
  expect_command_line();
  EXPECT_EQ(s->history[1], 5);
  EXPECT_EQ(s->history[2], 4);
  EXPECT_EQ(check().status, 0) << check().output;
  EXPECT_EQ(live_names().count("PIE CRUST"), 0u);
}

TEST_F(Browse, BackDropsTheEntriesBeforeTheFoundOneAndFreesTheEnd) {
  // Records 3 and 6 of browse7 are deleted.
  open("browse7");
  read_recipe(*s, 1, 7);
  s->current_record = 7;
  s->resized = true;
  s->history = {0, 7, 3, 6, 2, 5, 1, 4, 7, 2, 5, 1, 4, 7, 2, 5, 1, 4, 7, 2, 5};
  EXPECT_EQ(go_back(*s, Step::browse), Step::show_found);
  const std::array<int, 21> after = {0, 2, 5, 1, 4, 7, 2, 5, 1, 4, 7, 2, 5, 1, 4, 7, 2, 5, 0, 0, 0};
  EXPECT_EQ(s->history, after);
  EXPECT_EQ(s->current_record, 2);
  EXPECT_EQ(trimmed(s->table.at(1, 1)), "BRAVO BREAD");
  EXPECT_FALSE(s->resized);

  // The look stops at the first free entry: an older recipe behind it is
  // never reached, and nothing changes.
  read_recipe(*s, 1, 7);
  s->current_record = 7;
  s->history = {0, 7, 3, 6, 0, 5};
  const std::array<int, 21> kept = s->history;
  EXPECT_EQ(go_back(*s, Step::after_delete), Step::after_delete);
  EXPECT_EQ(s->history, kept);
  EXPECT_EQ(s->current_record, 7);
  EXPECT_EQ(trimmed(s->table.at(1, 1)), "GOLF GRATIN");
}

TEST_F(Browse, DeleteThenForwardContinuesAfterItsPlaceAndBackShowsTheOneBefore) {
  open("browse");
  collect_shown();
  con->type(search_keys({{1, "P"}}) + "FDdFB");
  run_out();
  EXPECT_EQ(shown, (Names{"PANCAKES", "PIE CRUST", "PIZZA", "PANCAKES"}));
  EXPECT_EQ(s->history[1], 2);
  EXPECT_EQ(s->history[2], 0);
  EXPECT_EQ(check().status, 0) << check().output;
  EXPECT_EQ(live_names().size(), 10u);
  EXPECT_EQ(live_names().count("PIE CRUST"), 0u);
}

TEST_F(Browse, DeleteAskedWithAnyOtherKeyKeepsTheRecipe) {
  open("browse");
  const std::string before = files();
  std::vector<std::string> asked;
  con->before_wait = [&] {
    if (con->text_at(22, 21, 30) == "Type 'D' to Delete the recipe,")
      asked.push_back(con->row_text(21) + con->text_at(23, 21, 32) + con->row_text(24));
  };
  con->type("1\rD\rDx");
  run_out();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], std::string(80, ' ') + "any other character to keep it: " + std::string(80, ' '));
  EXPECT_EQ(con->beep_count(), 0);
  expect_command_line();
  EXPECT_EQ(name_shown(), "APPLE PIE");
  EXPECT_EQ(files(), before);
}

TEST_F(Browse, DeleteWithLowerCaseDAndTheChoicesAfterIt) {
  open("browse");
  con->type("1\rDd");
  run_out();
  EXPECT_EQ(con->text_at(22, 18, 44), "Choices: (B)ack, (F)orward, (C)hange Search,");
  EXPECT_EQ(con->text_at(23, 18, 13), "(M)ain Menu: ");
  for (int row = 1; row <= 21; ++row) EXPECT_EQ(con->row_text(row), std::string(80, ' ')) << row;
  EXPECT_EQ(check().status, 0) << check().output;
  EXPECT_EQ(live_names().count("APPLE PIE"), 0u);
  EXPECT_EQ(s->heads.recipe_count, 10);

  // Other keys beep; Back with nothing older keeps the choices; F goes on
  // in record order; C and M leave.
  open("browse");
  con->type("1\rDdZB");
  run_out();
  EXPECT_EQ(con->beep_count(), 1);
  EXPECT_EQ(con->text_at(22, 18, 44), "Choices: (B)ack, (F)orward, (C)hange Search,");
  open("browse");
  con->type("2\rDdF");
  run_out();
  EXPECT_EQ(name_shown(), "PIE CRUST");  // record 3 is deleted
  open("browse");
  con->type("2\rDdC");
  run_out();
  EXPECT_EQ(con->text_at(22, 10, 43), "press <Return> to search by index criteria,");
  open("browse");
  con->type("2\rDdM");
  EXPECT_NO_THROW(search_screen(*s));
}

TEST_F(Browse, TheMessagesOfADeletionBeforeItsFirstWrite) {
  open("browse");
  con->type("1\rDD");
  disk->fail_writes_from(1);
  EXPECT_THROW(search_screen(*s), DeviceError);
  disk->clear_faults();
  EXPECT_EQ(con->text_at(22, 15, 51), "Recipe deleted.  Updating sort and search indexes. ");
  EXPECT_EQ(con->cell(22, 15).fg, 31);  // alert, blinking
}

TEST_F(Browse, MarkRecordsTheRecipeAndItsServings) {
  open("browse");
  con->type("1\rKK");
  run_out();
  ASSERT_EQ(s->marked.count, 2);
  for (int i : {1, 2}) {
    EXPECT_EQ(s->marked.entries[static_cast<std::size_t>(i)].record, 1);
    EXPECT_EQ(s->marked.entries[static_cast<std::size_t>(i)].servings, 0.0f);
  }
  EXPECT_EQ(con->text_at(10, 70, 6), "MARKED");
  EXPECT_EQ(con->cell(10, 70).fg, 0);  // tag, monochrome
  EXPECT_EQ(con->cell(10, 70).bg, 7);
  EXPECT_EQ(con->cell(22, 10).fg, 7);  // back to normal
  expect_command_line();

  // Resized to 6, the mark holds 6; the next recipe brought up is as
  // stored again.
  open("browse");
  con->type("1\rR6\rKFK");
  run_out();
  ASSERT_EQ(s->marked.count, 2);
  EXPECT_EQ(s->marked.entries[1].record, 1);
  EXPECT_EQ(s->marked.entries[1].servings, 6.0f);
  EXPECT_EQ(s->marked.entries[2].record, 2);
  EXPECT_EQ(s->marked.entries[2].servings, 0.0f);
  EXPECT_FALSE(s->resized);
}

TEST_F(Browse, TheFiftyFirstMarkIsRefused) {
  open("browse");
  std::vector<std::string> refusals;
  con->before_wait = [&] {
    if (con->text_at(22, 21, 36) == "No more recipes may be marked. Press")
      refusals.push_back(con->text_at(23, 21, 21) + "|" + con->row_text(24));
  };
  con->type("1\r");
  con->type(std::string(51, 'K'));
  con->type("x");  // the message takes any key
  run_out();
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0], "any key to continue: |" + std::string(80, ' '));
  EXPECT_EQ(s->marked.count, 50);
  for (int i = 1; i <= 50; ++i) EXPECT_EQ(s->marked.entries[static_cast<std::size_t>(i)].record, 1) << i;
  EXPECT_EQ(con->beep_count(), 0);
  expect_command_line();
}

}  // namespace
}  // namespace larder::test

namespace larder::test {
namespace {

TEST_F(Browse, ReducedEditionHasNoMarking) {
  open("browse", Edition::reduced);
  con->type("1\rK");
  run_out();
  EXPECT_EQ(s->marked.count, 0);
  EXPECT_EQ(con->beep_count(), 1);  // K is no command; a printer is attached
  EXPECT_EQ(con->text_at(23, 10, 53), "(L)ist Ingredients, (I)nstructions, (R)esize         ");
  EXPECT_EQ(con->text_at(10, 70, 4), "    ");

  open("browse", Edition::reduced);
  s->header.printer = 'N';
  con->type("1\rK");
  run_out();
  EXPECT_EQ(s->marked.count, 0);
  EXPECT_EQ(con->beep_count(), 0);

  // After an edit, K is not a choice either: the choices come back.
  open("browse", Edition::reduced);
  con->type("1\rE\rNK");
  run_out();
  EXPECT_EQ(s->marked.count, 0);
  EXPECT_EQ(con->text_at(22, 18, 36), "Choices: (P)rint, (B)ack, (F)orward,");
  EXPECT_EQ(con->text_at(23, 18, 30), "(C)hange Search, (M)ain Menu: ");
}

}  // namespace
}  // namespace larder::test
