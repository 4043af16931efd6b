// Print jobs: the page count, page breaks and top margins, cards, single
// sheets, pauses, cancelling, screen output, copies and printer faults.
#include "print/print_jobs.h"
#include "print/print_recipe.h"
#include "print_test.h"
#include "store/recipes.h"

namespace larder::test {
namespace {

class PrintJobs : public PrintTest {
 protected:
  void SetUp() override { open(); }

  // Printer output with the given paper; several per page begins the page
  // as the options dialog does.
  void printer_job(char parts, char page_mode, double page_length, bool single_sheets = false,
                   bool pause_each = false) {
    PrintJob& j = s->print_job;
    j.parts = parts;
    j.destination = 'P';
    j.page_mode = page_mode;
    j.page_length = page_length;
    j.single_sheets = single_sheets;
    j.pause_each = pause_each;
    j.copies = 1;
    j.copy_number = 1;
    j.print_number = false;
    j.cancelled = false;
    if (page_mode == 'P') begin_page(*s);
  }

  // What the printer menu does for each recipe of a list; the number of
  // recipes printed, or -1 when the job was abandoned.
  int run_list(const std::vector<int>& records) {
    int printed = 0;
    for (int r : records) {
      if (stop_before_recipe(*s)) return printed;
      read(r);
      if (!print_listed_recipe(*s, r)) return -1;
      ++printed;
    }
    return printed;
  }

  std::string title(int n, int column = 12) {
    read(n);
    return at(column, s->table.at(1, 1) + " -- Serves " + s->table.at(1, 15));
  }
};

TEST_F(PrintJobs, ContinuousPaperFillsEachPageAndStartsTheNextWithFiveLines) {
  con.type("1PN66\rNN1\rNN\r");  // Recipe, printer, several per page, 66 lines
  ASSERT_TRUE(print_options(*s));
  EXPECT_EQ(run_list({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8}), 16);
  const std::vector<std::string> lines = printed_lines();
  for (const std::string& l : lines) EXPECT_EQ(l.back(), '\n');
  // Page 1: the margin, recipes 1-6 with two empty lines after each (count
  // 56), then recipe 7 up to its line 61, which leaves fewer than six.
  EXPECT_EQ(lines[5] + "\r", title(1));
  EXPECT_EQ(lines[15] + "\r", title(2));
  EXPECT_EQ(lines[56] + "\r", title(7));
  EXPECT_EQ(lines[60], "\n");  // count 61: the page is finished after it
  for (int i = 61; i < 71; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "\n") << i;
  EXPECT_EQ(lines[71], "           " + padded("Marinate overnight.", 47) + "\n");
  // Every page begins with five empty lines and ends with five.
  const std::size_t pages = lines.size() / 66;
  ASSERT_GE(pages, 2u);
  for (std::size_t p = 0; p < pages; ++p) {
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(lines[p * 66 + i], "\n") << p << " " << i;
    for (std::size_t i = 61; i < 66; ++i) EXPECT_EQ(lines[p * 66 + i], "\n") << p << " " << i;
  }
  EXPECT_EQ(static_cast<double>(lines.size() % 66), s->print_job.lines_on_page);
}

struct LeftCase {
  double count_before;
  std::string expected;  // from the first byte of the recipe
  double count_after;
};

TEST_F(PrintJobs, APageWithFiveLinesLeftIsFinishedBeforeTheRecipe) {
  const std::string t = title(4);
  const std::string rest =
      kEnd + at(17, padded("7 APPLES", 35)) + kEnd + at(12, padded("As the ribbon winner made it.", 47));
  const std::vector<LeftCase> cases = {
      {61, empties(5) + empties(5) + t + rest + empties(2), 5 + 5 + 2},
      // Six left: the title goes on this page and finishes it.
      {60, t + empties(5) + empties(5) + rest + empties(2), 5 + 4 + 2},
  };
  for (const LeftCase& c : cases) {
    SCOPED_TRACE(c.count_before);
    printer_job('R', 'P', 66);
    const std::size_t from = printer.output().size();
    s->print_job.lines_on_page = c.count_before;
    EXPECT_EQ(run_list({4}), 1);
    EXPECT_EQ(printer.output().substr(from), c.expected);
    EXPECT_EQ(s->print_job.lines_on_page, c.count_after);
  }
}

TEST_F(PrintJobs, OneRecipePerCardFeedsTheRestOfTheCard) {
  printer_job('R', 'I', 24);
  s->print_job.lines_on_page = 17;  // left from earlier: each recipe starts at 0
  s->print_job.print_number = true;
  EXPECT_EQ(run_list({1, 4}), 2);
  const std::vector<std::string> lines = printed_lines();
  ASSERT_EQ(lines.size(), 48u);
  // A list reads the name padded to its 31 characters.
  EXPECT_EQ(lines[0], "     1.    " + padded("APPLES IN SYRUP", 31) + " -- Serves 4  \n");
  for (int i = 8; i < 24; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "\n") << i;
  EXPECT_EQ(lines[24], "     4.    " + padded("APPLE PIE", 31) + " -- Serves 8  \n");
  EXPECT_EQ(s->print_job.lines_on_page, 0);
}

TEST_F(PrintJobs, ARecipeLongerThanItsCardIsNotBroken) {
  printer_job('A', 'I', 10);
  EXPECT_EQ(run_list({1, 4}), 2);
  const std::vector<std::string> lines = printed_lines();
  // Recipe 1 in full is 21 lines: no break inside, nothing fed after it.
  EXPECT_EQ(lines[21] + "\r", title(4));
  for (std::size_t i = 0; i < 21; ++i) EXPECT_NE(lines[i] + "\r", title(4));
  EXPECT_EQ(s->print_job.lines_on_page, 0);
}

TEST_F(PrintJobs, SingleSheetsAskForANewSheetBeforeEveryRecipe) {
  printer_job('R', 'P', 66, true);
  s->print_job.print_number = true;
  con.clear_screen();
  con.type("\r\x1b");
  EXPECT_EQ(run_list({4, 5}), -1);
  // The job's own top margin, then the new sheet's.
  EXPECT_EQ(printer.output(), empties(5) + empties(5) + "     4.    " + padded("APPLE PIE", 31) + " -- Serves 8  " +
                                  kEnd + kEnd + at(17, padded("7 APPLES", 35)) + kEnd +
                                  at(12, padded("As the ribbon winner made it.", 47)) + empties(2));
  EXPECT_EQ(con.beep_count(), 2);
  ASSERT_EQ(con.screens.size(), 2u);
  EXPECT_EQ(con.screens[0].text_at(3, 15, 56), "Insert a new piece of paper and press <RETURN> to print,");
  EXPECT_EQ(con.screens[0].text_at(4, 15, 23), "press <Esc> to cancel: ");
  EXPECT_EQ(con.screens[1].text_at(6, 15, 56), "Insert a new piece of paper and press <RETURN> to print,");
  EXPECT_TRUE(s->print_job.cancelled);
  EXPECT_TRUE(stop_before_recipe(*s));
}

struct CancelCase {
  char parts;
  int recipe;
  std::string after_margin;  // up to the end of the recipe
};

// Six lines per sheet: the second counted line of a recipe asks for a new
// sheet, and Esc there leaves every later block of the choice one line.
TEST_F(PrintJobs, EscAtANewSheetCutsEachRemainingBlockToItsFirstLine) {
  const std::vector<CancelCase> cases = {
      // Title; the ingredient block's empty line asks; the instruction
      // block prints its empty line only.
      {'R', 1, title(1) + kEnd + kEnd},
      // The empty line after the title ends the choice at once.
      {'A', 1, title(1) + kEnd},
      // Name, then Key Ingred: asks; the index block ends.
      {'X', 2,
       at(12, "Name:           " + padded("APPLE PIE", 31)) + at(12, "Key Ingred:     " + padded("APPLES", 20))},
      {'L', 3, title(3) + kEnd},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.parts);
    printer_job(c.parts, 'P', 12, true);
    con.type("\r\x1b");
    const std::size_t from = printer.output().size();
    EXPECT_EQ(run_list({c.recipe, 5}), 1);
    EXPECT_EQ(printer.output().substr(from), empties(5) + c.after_margin + empties(2));
    EXPECT_TRUE(s->print_job.cancelled);
  }
}

TEST_F(PrintJobs, PauseBeforeEachRecipe) {
  printer_job('L', 'P', 66, false, true);
  con.clear_screen();
  con.type("x\x1b");
  EXPECT_EQ(run_list({4, 5}), -1);
  EXPECT_EQ(printer.output(), empties(5) + title(4) + kEnd + at(17, padded("7 APPLES", 35)) + empties(2));
  ASSERT_EQ(con.screens.size(), 2u);
  EXPECT_EQ(con.screens[0].text_at(3, 15, 47), "Press <RETURN> to continue or <Esc> to cancel: ");
  EXPECT_EQ(con.screens[1].text_at(5, 15, 47), "Press <RETURN> to continue or <Esc> to cancel: ");
}

TEST_F(PrintJobs, PromptsNeverRunPastRow24) {
  printer_job('X', 'I', 66, false, true);
  con.move_cursor(23, 1);
  con.type("\r");
  EXPECT_EQ(run_list({4}), 1);
  ASSERT_EQ(con.screens.size(), 1u);
  EXPECT_EQ(con.screens[0].text_at(24, 15, 47), "Press <RETURN> to continue or <Esc> to cancel: ");
  EXPECT_EQ(con.screens[0].rows[23], std::string(80, ' '));
  EXPECT_EQ(con.screens[0].rows[25], std::string(80, ' '));
}

struct ScreenCase {
  char parts;
  char destination;
  char printer;
  std::string keys;
  int pauses;
  bool finished;
};

TEST_F(PrintJobs, ScreenOutputShowsTheViewsWithAPauseAfterEach) {
  const std::vector<ScreenCase> cases = {
      {'R', 'S', 'Y', "\r\r", 2, true},
      {'L', 'S', 'Y', "\r", 1, true},
      {'I', 'S', 'Y', "\r", 1, true},
      {'X', 'S', 'Y', "\r", 1, true},
      {'A', 'S', 'Y', "\r\r\r", 3, true},
      {'A', 'S', 'Y', "\r\x1b", 2, false},
      // A printer job on a file that no longer records a printer.
      {'X', 'P', 'N', "\x1b", 1, false},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.parts) + c.destination + c.printer);
    s->print_job.parts = c.parts;
    s->print_job.destination = c.destination;
    s->header.printer = c.printer;
    con.screens.clear();
    con.type(c.keys);
    EXPECT_EQ(run_list({3}), c.finished ? 1 : -1);
    EXPECT_FALSE(con.keys_left());
    ASSERT_EQ(con.screens.size(), static_cast<std::size_t>(c.pauses));
    EXPECT_EQ(printer.output(), "");
    for (const RecordingConsole::Screen& shown : con.screens) {
      const bool form = shown.text_at(1, 10, 9) == "Recipe # ";
      const bool ingredients = shown.text_at(3, 32, 19) == "LIST OF INGREDIENTS";
      const bool instructions = shown.text_at(1, 1, 80).find("-- INSTRUCTIONS") != std::string::npos;
      EXPECT_TRUE(form || ingredients || instructions);
      if (form) {
        EXPECT_EQ(shown.text_at(1, 10, 34), "Recipe #  3  in File SMALL KITCHEN");
        EXPECT_EQ(shown.text_at(3, 34, 9), "BEEF STEW");
        EXPECT_EQ(shown.text_at(19, 15, 47), "Press <RETURN> to continue or <Esc> to cancel: ");
        EXPECT_NE(c.parts, 'L');
      } else if (ingredients) {
        EXPECT_EQ(shown.text_at(20, 21, 17), "Recipe number  3 ");
        EXPECT_EQ(shown.text_at(4, 29, 17), "2 LB BEEF CHUCK  ");
        EXPECT_EQ(shown.text_at(23, 15, 47), "Press <RETURN> to continue or <Esc> to cancel: ");
        EXPECT_NE(c.parts, 'X');
        EXPECT_NE(c.parts, 'I');
      } else {
        EXPECT_EQ(shown.text_at(2, 13, 17), "Recipe number  3 ");
        EXPECT_EQ(shown.text_at(3, 18, 15), "Brown the beef.");
        EXPECT_EQ(shown.text_at(21, 13, 3), " 19");  // all nineteen rows
        EXPECT_EQ(shown.text_at(22, 15, 47), "Press <RETURN> to continue or <Esc> to cancel: ");
        EXPECT_NE(c.parts, 'X');
        EXPECT_NE(c.parts, 'L');
      }
    }
  }
}

TEST_F(PrintJobs, ShortLayoutShowsTheFormOnly) {
  PrintTest::TearDown();
  s.reset();
  open("short");
  s->print_job.parts = 'X';
  s->print_job.destination = 'S';
  con.type("\r\r");
  EXPECT_EQ(run_list({1, 2}), 2);
  ASSERT_EQ(con.screens.size(), 2u);
  EXPECT_EQ(con.screens[1].text_at(1, 10, 9), "Recipe # ");
  EXPECT_EQ(con.screens[1].text_at(3, 34, 8), "GAZPACHO");
}

TEST_F(PrintJobs, EscTestBetweenRecipes) {
  s->print_job.cancelled = false;
  EXPECT_FALSE(stop_before_recipe(*s));
  con.press_during_poll("x");
  EXPECT_FALSE(stop_before_recipe(*s));
  con.press_during_poll(key_of(kEscape));
  EXPECT_TRUE(stop_before_recipe(*s));
  EXPECT_FALSE(stop_before_recipe(*s));  // the keys were taken
  s->print_job.cancelled = true;
  EXPECT_TRUE(stop_before_recipe(*s));
}

TEST_F(PrintJobs, EscWhileAListPrintsFinishesTheRecipeThenStops) {
  printer_job('I', 'P', 66);
  con.press_during_poll("q");
  con.press_during_poll("");
  con.press_during_poll(key_of(kEscape));
  EXPECT_EQ(run_list({1, 2, 3, 4}), 2);
}

TEST_F(PrintJobs, CopiesOnThePrinterOnly) {
  printer_job('R', 'P', 66);
  s->print_job.copies = 2;
  EXPECT_TRUE(another_copy(*s));
  EXPECT_FALSE(another_copy(*s));
  EXPECT_EQ(s->print_job.copy_number, 3);

  s->print_job.copy_number = 1;
  s->print_job.cancelled = true;  // Esc at the last sheet of the pass
  EXPECT_FALSE(another_copy(*s));

  s->print_job.cancelled = false;
  s->print_job.copy_number = 1;
  s->print_job.destination = 'S';
  EXPECT_FALSE(another_copy(*s));
}

TEST_F(PrintJobs, NextCopyByPageBreakOrBeginPage) {
  printer_job('R', 'P', 20);
  const std::size_t margin = printed_lines().size();
  ASSERT_EQ(margin, 5u);
  s->print_job.lines_on_page = 12;
  EXPECT_TRUE(page_break(*s));
  EXPECT_EQ(printer.output(), empties(5) + empties(8) + empties(5));
  EXPECT_EQ(s->print_job.lines_on_page, 5);
  // The count already past the page: nothing fed, the margin and 5.
  s->print_job.lines_on_page = 23;
  EXPECT_TRUE(page_break(*s));
  EXPECT_EQ(printed_lines().size(), margin + 18u);
  EXPECT_EQ(s->print_job.lines_on_page, 5);
  s->print_job.lines_on_page = 12;
  begin_page(*s);
  EXPECT_EQ(printed_lines().size(), margin + 23u);
  EXPECT_EQ(s->print_job.lines_on_page, 5);
  // One per card, continuous: a whole blank card, no margin.
  s->print_job.page_mode = 'I';
  s->print_job.lines_on_page = 0;
  EXPECT_TRUE(page_break(*s));
  EXPECT_EQ(printed_lines().size(), margin + 43u);
  EXPECT_EQ(s->print_job.lines_on_page, 0);
  // Screen output begins a page with nothing printed.
  s->print_job.destination = 'S';
  s->print_job.lines_on_page = 9;
  begin_page(*s);
  EXPECT_EQ(printed_lines().size(), margin + 43u);
  EXPECT_EQ(s->print_job.lines_on_page, 0);
}

TEST_F(PrintJobs, PrinterTurnedOffDuringAList) {
  for (int number : {error::printer_timeout, error::device_fault, error::out_of_paper}) {
    SCOPED_TRACE(number);
    printer_job('R', 'I', 66);
    printer.fail_with(number);
    const int beeps = con.beep_count();
    con.type("x");
    bool back_to_printer_menu = false;
    try {
      run_list({1, 2});
      ADD_FAILURE() << "no printer error";
    } catch (const DeviceError& e) {
      back_to_printer_menu = printer_fault(*s, e);
    }
    EXPECT_TRUE(back_to_printer_menu);
    EXPECT_EQ(con.beep_count(), beeps + 1);
    ASSERT_FALSE(con.screens.empty());
    const RecordingConsole::Screen& shown = con.screens.back();
    EXPECT_EQ(shown.text_at(1, 26, 29), "The printer is not turned on.");
    EXPECT_EQ(con.cell(1, 26).fg, 0);  // banner: reversed
    EXPECT_EQ(con.cell(1, 26).bg, 7);
    EXPECT_EQ(shown.text_at(14, 27, 27), "Press any key to continue: ");
    EXPECT_EQ(shown.rows[3], std::string(80, ' '));
    EXPECT_FALSE(con.keys_left());
  }
}

TEST_F(PrintJobs, OtherErrorsGoToTheDiskMissingRecovery) {
  con.type("x");
  EXPECT_FALSE(printer_fault(*s, DeviceError(error::device_io, "read failed")));
  ASSERT_EQ(con.screens.size(), 1u);
  EXPECT_EQ(con.screens[0].text_at(1, 21, 34), "Insert the Recipe disk in DRIVE B:");
}

struct EditionCase {
  Edition edition;
  std::string expected;
};

// The browse prints with whatever the last job left: here several per
// page on continuous paper, with the page nearly full.
TEST_F(PrintJobs, BrowsePrintChecksThePageExceptInTheReducedEdition) {
  PrintTest::TearDown();
  const std::string rest = at(12, padded("6 APPLES, SLICED", 35)) + at(12, padded("2 CUPS FLOUR", 35)) +
                           at(13, padded(" PINCH OF SALT", 35)) + empties(2);
  const std::string browse_title = at(7, "APPLE PIE -- Serves 8  ");
  const std::vector<EditionCase> cases = {
      // The dialog's empty line makes 61 without a check; the title 62.
      {Edition::full, kEnd + browse_title + empties(4) + empties(5) + kEnd + rest},
      {Edition::reduced, kEnd + browse_title + kEnd + rest},
  };
  for (const EditionCase& c : cases) {
    SCOPED_TRACE(c.edition == Edition::full ? "full" : "reduced");
    s.reset();
    open("small", c.edition);
    load(2);
    const std::size_t from = printer.output().size();
    printer_job('R', 'P', 66);
    s->print_job.lines_on_page = 60;
    con.type("LN");
    print_from_browse(*s);
    // After the job's own top margin.
    EXPECT_EQ(printer.output().substr(from + 5 * kEnd.size()), c.expected);
  }
}

TEST_F(PrintJobs, BrowsePrintWithSingleSheetsEndsThePartAtEsc) {
  load(2);
  printer_job('R', 'P', 8, true);
  s->print_job.lines_on_page = 0;
  const std::size_t from = printer.output().size();
  con.type("L\x1bN");
  print_from_browse(*s);
  // Dialog line, title, then the ingredient block's empty line asks for a
  // sheet; Esc ends the list of ingredients.
  EXPECT_EQ(printer.output().substr(from), kEnd + at(7, "APPLE PIE -- Serves 8  ") + kEnd + empties(2));
  ASSERT_EQ(con.screens.size(), 3u);
  EXPECT_EQ(con.screens[1].text_at(23, 15, 56), "Insert a new piece of paper and press <RETURN> to print,");
  EXPECT_EQ(con.screens[1].text_at(24, 15, 23), "press <Esc> to cancel: ");
  // The next key read replaces the Esc.
  EXPECT_FALSE(s->print_job.cancelled);
}

}  // namespace
}  // namespace larder::test
