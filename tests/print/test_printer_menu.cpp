// The printer menu: its screen, the index lists with selection criteria,
// the marked list, the range list, copies, Esc between recipes, unmarking
// and printer faults.
#include "print/printer_menu.h"

#include <algorithm>

#include "print_test.h"
#include "screen/primitives.h"
#include "store/recipe_file.h"

namespace larder::test {
namespace {

// Counts the polls of the keyboard: one for each record a list examines.
class PollCountingConsole : public RecordingConsole {
 public:
  Key poll_key() override {
    ++polls;
    return RecordingConsole::poll_key();
  }
  int polls = 0;
};

using Screen = RecordingConsole::Screen;

// Printer options: the parts key 1-5, printer output, several recipes per
// page on 66-line continuous paper, no pauses.
std::string printer_options(char parts, int copies = 1, char number = 'N', char heading = 'N') {
  return std::string(1, parts) + "PN66\rNN" + std::to_string(copies) + "\r" + number + heading + "\r";
}

// A listed recipe printed as a list of ingredients (margin 12): the title
// line, an empty line, each ingredient line as stored (35 characters) with
// its quantity ending at column 17, and the two lines after the recipe.
std::string listed(const std::string& name, const std::string& serves, const std::vector<std::string>& ingredients,
                   const std::string& number = "") {
  // The record number, when asked for, stands at column 6.
  std::string out = padded(number.empty() ? "" : "     " + number + ".", 11);
  out += padded(name, 31) + " -- Serves " + serves + kEnd + kEnd;
  for (const std::string& line : ingredients) {
    const std::size_t blank = line.find(' ');
    const int k = static_cast<int>(blank == 0 ? 0 : blank);
    out += at(k == 0 ? 18 : 18 - k, padded(line, 35));
  }
  return out + empties(2);
}

class PrinterMenu : public PrintTest {
 protected:
  void open_file(const std::string& fixture) {
    open(fixture);
    s = std::make_unique<Session>(term, *disk, printer, Edition::full);
    s->drive_prefix = "B:";
    s->file_name = name;
    s->colour_monitor = 'Y';
    read_header(*s);
    open_recipe_files(*s);
    load_bucket_heads(*s);
  }

  // Runs the menu with the keys; the script must end with the Esc that
  // leaves it.
  void run(const std::string& keys) {
    term.type(keys);
    printer_menu(*s);
    EXPECT_FALSE(term.keys_left());
  }

  const Screen& screen(std::size_t i) const { return term.screens.at(i); }
  const Screen& last_screen() const { return term.screens.back(); }

  // The title lines printed, in order: the name as the list read it.
  std::vector<std::string> titles() const {
    std::vector<std::string> names;
    for (const std::string& line : printed_lines()) {
      const std::size_t at = line.find(" -- Serves ");
      if (at != std::string::npos) names.push_back(trimmed(line.substr(11, at - 11)));
    }
    return names;
  }

  static bool is_menu(const Screen& sc) { return sc.text_at(1, 22, 12) == "PRINTER MENU"; }

  PollCountingConsole term;
};

// The colours that a role gives on a colour monitor.
Cell role_cell(ColourRole role) {
  ScriptedConsole probe_console;
  Ui probe(probe_console);
  probe.colour_monitor = 'Y';
  set_role(probe, role);
  Cell c;
  c.fg = static_cast<std::uint8_t>(probe_console.foreground());
  c.bg = static_cast<std::uint8_t>(probe_console.background());
  return c;
}

void expect_role(const Console& con, int row, int column, ColourRole role) {
  const Cell expected = role_cell(role);
  EXPECT_EQ(con.cell(row, column).fg, expected.fg) << row << "," << column;
  EXPECT_EQ(con.cell(row, column).bg, expected.bg) << row << "," << column;
}

TEST_F(PrinterMenu, ShowsTheNineItemsAndEscReturnsToTheMainMenu) {
  open_file("lists");
  s->table.at(1, 1) = "LEFT FROM A SEARCH";
  s->table.at(1, 40) = "An instruction line";
  s->print_job.print_heading = true;
  term.type("A0\x1b");  // keys other than 1-9 are ignored without a beep
  printer_menu(*s);
  EXPECT_FALSE(term.keys_left());
  EXPECT_EQ(term.beep_count(), 0);
  ASSERT_EQ(term.screens.size(), 3u);
  const Screen& sc = screen(0);
  EXPECT_EQ(sc.rows[1], padded(std::string(21, ' ') + "PRINTER MENU        <Esc> to Main Menu", 80));
  EXPECT_EQ(sc.text_at(2, 16, 1), "\xC9");
  EXPECT_EQ(sc.text_at(2, 63, 1), "\xBB");
  EXPECT_EQ(sc.text_at(20, 16, 1), "\xC8");
  EXPECT_EQ(sc.text_at(20, 63, 1), "\xBC");
  const std::vector<std::pair<int, std::string>> items = {
      {3, "1.  Print Recipes Alphabetized by Name"}, {5, "2.  Print Recipes by Key Ingredient"},
      {7, "3.  Print Recipes by Key Word"},          {9, "4.  Print Recipes by Cuisine"},
      {11, "5.  Print Recipes by Source"},           {13, "6.  Print Marked Recipes"},
      {15, "7.  Print Recipes in Order of Entry"},   {17, "8.  Clear Marked Recipes"},
      {19, "9.  Display/Modify Printer Parameters"},
  };
  for (const auto& [row, text] : items) {
    EXPECT_EQ(sc.rows[static_cast<std::size_t>(row)],
              padded("               \xBA    " + text, 62) + "\xBA" + std::string(17, ' '))
        << row;
    expect_role(term, row, 21, ColourRole::bright);
  }
  for (int row : {4, 6, 8, 10, 12, 14, 16, 18}) EXPECT_EQ(sc.text_at(row, 17, 46), std::string(46, ' ')) << row;
  EXPECT_EQ(sc.rows[22], padded(std::string(20, ' ') + "Select a number between 1 and 9: ", 80));
  EXPECT_EQ(sc.rows[21], std::string(80, ' '));
  EXPECT_EQ(sc.rows[23], std::string(80, ' '));
  expect_role(term, 1, 22, ColourRole::heading);
  expect_role(term, 22, 21, ColourRole::menu_prompt);
  EXPECT_EQ(term.cursor_row(), 22);
  EXPECT_EQ(term.cursor_column(), 54);
  EXPECT_TRUE(term.cursor_visible());
  // The menu sets the heading answer to N and empties slot 1.
  EXPECT_FALSE(s->print_job.print_heading);
  EXPECT_EQ(s->table.at(1, 1), "");
  EXPECT_EQ(s->table.at(1, 40), "");
  EXPECT_EQ(letter_of(s->mode_letter), 'P');
  EXPECT_EQ(printer.output(), "");
}

TEST_F(PrinterMenu, AFileWithoutRecipesGoesBackToTheMainMenu) {
  open_file("empty");
  term.type(" ");
  printer_menu(*s);
  ASSERT_EQ(term.screens.size(), 1u);
  EXPECT_EQ(screen(0).text_at(1, 1, 34), "There are no recipes in this file.");
  EXPECT_EQ(term.beep_count(), 1);
}

TEST_F(PrinterMenu, ClearMarkedRecipesEmptiesTheList) {
  open_file("lists");
  s->marked.count = 2;
  s->marked.entries[1] = {6, 6};
  s->marked.entries[2] = {3, 0};
  run("8 \x1b");
  EXPECT_EQ(s->marked.count, 0);
  ASSERT_EQ(term.screens.size(), 3u);
  EXPECT_EQ(screen(1).rows[1], padded(std::string(20, ' ') + "Recipes are no longer marked.  Press any", 80));
  EXPECT_EQ(screen(1).rows[2], std::string(80, ' '));
  EXPECT_EQ(screen(1).rows[3], padded(std::string(20, ' ') + "key to continue: ", 80));
  EXPECT_TRUE(is_menu(screen(2)));
  // With nothing marked, item 6 beeps and says so.
  run("6 \x1b");
  ASSERT_EQ(term.screens.size(), 6u);
  EXPECT_EQ(screen(4).rows[1], padded(std::string(20, ' ') + "There are no marked recipes.  Press", 80));
  EXPECT_EQ(screen(4).rows[3], padded(std::string(20, ' ') + "any key to continue: ", 80));
  EXPECT_EQ(term.beep_count(), 1);
  EXPECT_TRUE(is_menu(screen(5)));
  EXPECT_EQ(printer.output(), "");
}

TEST_F(PrinterMenu, AnIndexThatIsOffIsNamedAndNoFormIsShown) {
  open_file("deleted");  // CUISINE off
  run("4 \x1b");
  ASSERT_EQ(term.screens.size(), 3u);
  EXPECT_EQ(screen(1).rows[1], padded("The Cuisine Index is not used in this recipe file.", 80));
  for (int row = 2; row <= 13; ++row) EXPECT_EQ(screen(1).rows[static_cast<std::size_t>(row)], std::string(80, ' '));
  EXPECT_EQ(term.beep_count(), 1);
  EXPECT_TRUE(is_menu(screen(2)));
}

// Criteria CHICKEN (Key Ingred) and ITALIAN (Cuisine), Esc in field 5,
// Return at the line-change prompt, no additional ingredients.
const std::string kChickenItalian = "\rCHICKEN\r\rITALIAN\r\x1b\rN";

TEST_F(PrinterMenu, AKeyIngredientListPrintsTheMatchesInKeyOrderAndStopsPastTheKey) {
  open_file("lists");
  run("2" + kChickenItalian + printer_options('3') + "\x1b");
  // The form of a search, then the criteria typed on it.
  EXPECT_NE(screen(1).rows[1].find("Search for Recipes in LISTS KITCHEN"), std::string::npos);
  EXPECT_EQ(screen(1).text_at(3, 34, 30), std::string(30, '*'));
  EXPECT_EQ(screen(2).text_at(3, 34, 30), std::string(30, ' '));
  EXPECT_EQ(screen(2).text_at(4, 10, 14), "2. Key Ingred:");
  EXPECT_EQ(screen(2).text_at(4, 34, 20), std::string(20, '*'));
  EXPECT_TRUE(is_menu(last_screen()));
  EXPECT_EQ(printer.output(),
            empties(5) + listed("CHICKEN ALLA ROMANA", "4  ", {"1 CHICKEN", "3 TOMATOES"}) +
                listed("CHICKEN CACCIATORE", "4  ",
                       {"1-1/2 LB CHICKEN THIGHS", "2 CUPS TOMATOES", "3/4 CUP RED WINE", " SALT TO TASTE"}) +
                listed("CHICKEN MARSALA", "4  ", {"4 CHICKEN BREASTS", "1/2 CUP MARSALA WINE"}));
  // The walk of the CH bucket: CHEESE, the four CHICKEN recipes (COQ AU
  // VIN is French), then CHICKPEAS, which sorts above CHICKEN and ends it
  // before CLAMS.
  EXPECT_EQ(term.polls, 6);
}

TEST_F(PrinterMenu, AListWithoutCriteriaPrintsEveryRecipeInNameOrder) {
  open_file("lists");
  run("1\x1b\rN" + printer_options('3') + "\x1b");
  EXPECT_EQ(titles(),
            (std::vector<std::string>{"CHEESE FONDUE", "CHICKEN ALLA ROMANA", "CHICKEN CACCIATORE", "CHICKEN MARSALA",
                                      "CHICKPEA SALAD", "COQ AU VIN", "LINGUINE WITH CLAMS"}));
  EXPECT_EQ(term.polls, 7);
}

TEST_F(PrinterMenu, TheHeadingListsTheTypedCriteriaButNoChoiceField) {
  open_file("lists");
  // Meal(s) DINNER and the additional ingredient TOMATOES: ALLA ROMANA is
  // no dinner, MARSALA has no tomatoes.
  run("2\rCHICKEN\r\rITALIAN\r\r\r4\r\x1b\rY"
      "\rTOMATOES\r\x1b\r" +
      printer_options('3', 1, 'N', 'Y') + "\x1b");
  const std::string heading = at(5, "File: LISTS KITCHEN -- Printed in Key Ingredient order.") +
                              at(5, "Record Selection Criteria") + at(5, std::string(55, '-')) +
                              at(5, "Key Ingred:         CHICKEN") + at(5, "Cuisine:            ITALIAN") +
                              at(5, "Ingredients....") + at(25, " TOMATOES") + empties(2);
  EXPECT_EQ(printer.output(),
            empties(5) + heading +
                listed("CHICKEN CACCIATORE", "4  ",
                       {"1-1/2 LB CHICKEN THIGHS", "2 CUPS TOMATOES", "3/4 CUP RED WINE", " SALT TO TASTE"}));
  // The margin, the heading's nine lines counted, the recipe's eight.
  EXPECT_EQ(s->print_job.lines_on_page, 5 + 9 + 8);
  EXPECT_TRUE(s->ingredient_search);
}

const std::vector<std::string> kCacciatore = {"1-1/2 LB CHICKEN THIGHS", "2 CUPS TOMATOES", "3/4 CUP RED WINE",
                                              " SALT TO TASTE"};

TEST_F(PrinterMenu, MarkedRecipesPrintInMarkingOrderAtTheirMarkedServings) {
  open_file("lists");
  s->marked.count = 4;
  s->marked.entries[1] = {6, 6};  // resized from 4 to 6 when marked
  s->marked.entries[2] = {1, 0};
  s->marked.entries[3] = {4, 0};  // deleted since
  s->marked.entries[4] = {6, 0};  // marked again, as stored
  run("6" + printer_options('3', 1, 'Y', 'Y') + "\x1b");
  EXPECT_EQ(printer.output(), empties(5) + at(5, "File: LISTS KITCHEN -- Printed in Marked Records order.") + kEnd +
                                  listed("CHICKEN CACCIATORE", " 6",
                                         {"2-1/4 LB CHICKEN THIGHS", "3 CUPS TOMATOES",
                                          "1-1/8 CUP RED WINE" + std::string(19, ' '), " SALT TO TASTE"},
                                         "6") +
                                  listed("COQ AU VIN", "4  ", {"3 LB CHICKEN PIECES", "2 CUPS RED WINE"}, "1") +
                                  listed("CHICKEN CACCIATORE", "4  ", kCacciatore, "6"));
  EXPECT_EQ(s->print_job.lines_on_page, 5 + 3 + 8 + 6 + 8);
  EXPECT_EQ(s->marked.count, 4);
}

TEST_F(PrinterMenu, RangeEntryIsAsWideAsTheHighestRecordNumber) {
  open_file("lists120");
  // 0 and 121 are refused as the start, 4 and 121 as the end after 5;
  // Esc at the instructions abandons the job.
  run("70\r121\r5\r4\r121\r6\rS\x1b\x1b");
  EXPECT_EQ(term.beep_count(), 4);
  const Screen& first = screen(1);
  EXPECT_EQ(first.rows[1], padded(std::string(20, ' ') + "Recipes are numbered from 1 to  120 ", 80));
  expect_role(term, 1, 21, ColourRole::bright);
  EXPECT_EQ(first.rows[6], padded(std::string(20, ' ') + "Start printing with recipe # ***", 80));
  // One screen per key: a refused answer is painted over again.
  EXPECT_EQ(screen(3).rows[6], padded(std::string(20, ' ') + "Start printing with recipe # ***", 80));
  EXPECT_EQ(screen(9).rows[6], padded(std::string(20, ' ') + "Start printing with recipe # 5", 80));
  EXPECT_EQ(screen(9).rows[8], padded(std::string(20, ' ') + "End printing with recipe # ***", 80));
  EXPECT_EQ(screen(15).rows[8], padded(std::string(20, ' ') + "End printing with recipe # ***", 80));
  EXPECT_EQ(screen(17).rows[1], padded(std::string(20, ' ') + "Do you want output sent to the printer", 80));
  EXPECT_TRUE(is_menu(last_screen()));
  EXPECT_EQ(printer.output(), "");
}

TEST_F(PrinterMenu, TwoCopiesOfARangeFollowEachOtherAfterFiveEmptyLines) {
  open_file("lists");
  run("73\r5\r" + printer_options('3', 2, 'N', 'Y') + "\x1b");
  const std::string pass = listed("CHICKEN MARSALA", "4  ", {"4 CHICKEN BREASTS", "1/2 CUP MARSALA WINE"}) +
                           listed("CHICKPEA SALAD", "6  ", {"2 CUPS CHICKPEAS", "1/4 CUP OLIVE OIL"});
  // Record 4 is deleted and passed over; the heading comes once.
  EXPECT_EQ(printer.output(), empties(5) + at(5, "File: LISTS KITCHEN -- Printed in Record Number order.") +
                                  at(5, "Recipes  3  to  5 ") + empties(2) + pass + empties(5) + pass);
  EXPECT_EQ(s->print_job.lines_on_page, 5 + 6 + 6);
  EXPECT_EQ(s->print_job.copy_number, 3);
}

TEST_F(PrinterMenu, FurtherCopiesOfAnIndexListBeginOnANewPage) {
  open_file("lists");
  run("2" + kChickenItalian + printer_options('3', 2) + "\x1b");
  const std::string pass = listed("CHICKEN ALLA ROMANA", "4  ", {"1 CHICKEN", "3 TOMATOES"}) +
                           listed("CHICKEN CACCIATORE", "4  ", kCacciatore) +
                           listed("CHICKEN MARSALA", "4  ", {"4 CHICKEN BREASTS", "1/2 CUP MARSALA WINE"});
  // 5 + 6 + 8 + 6 lines: the rest of the 66 is fed, then a top margin.
  EXPECT_EQ(printer.output(), empties(5) + pass + empties(66 - 25) + empties(5) + pass);
}

TEST_F(PrinterMenu, CopiesOnCardsFollowEachOtherCardByCard) {
  open_file("lists");
  // One recipe per 24-line card, continuous paper, two copies.
  term.type("73\r3\r3PY24\rNN2\rNN\r\x1b");
  printer_menu(*s);
  const std::string card = listed("CHICKEN MARSALA", "4  ", {"4 CHICKEN BREASTS", "1/2 CUP MARSALA WINE"});
  // Four lines counted, no two lines after the recipe, the rest fed.
  const std::string fed = card.substr(0, card.size() - 2 * kEnd.size()) + empties(24 - 4);
  EXPECT_EQ(printer.output(), fed + fed);
}

TEST_F(PrinterMenu, EscWhileAListPrintsFinishesTheRecipeThenShowsTheMenu) {
  open_file("lists");
  // A key other than Esc is taken and ignored before recipe 1; the Esc
  // waits until the test before recipe 2.
  term.press_during_poll("X");
  term.press_during_poll("\x1b");
  run("71\r3\r" + printer_options('3', 2) + "\x1b");
  EXPECT_EQ(printer.output(), empties(5) + listed("COQ AU VIN", "4  ", {"3 LB CHICKEN PIECES", "2 CUPS RED WINE"}));
  EXPECT_EQ(term.polls, 2);
  EXPECT_TRUE(is_menu(last_screen()));
}

TEST_F(PrinterMenu, ScreenOutputShowsOnePass) {
  open_file("lists");
  s->print_job.copies = 2;  // left from a printer job
  run("73\r3\r2S\r\r\x1b");
  ASSERT_GE(term.screens.size(), 3u);
  const Screen& shown = term.screens[term.screens.size() - 2];
  EXPECT_NE(shown.rows[1].find("Recipe #"), std::string::npos);
  EXPECT_EQ(shown.text_at(3, 34, 15), "CHICKEN MARSALA");
  EXPECT_TRUE(std::any_of(shown.rows.begin(), shown.rows.end(), [](const std::string& row) {
    return row.find("Press <RETURN> to continue or <Esc> to cancel: ") != std::string::npos;
  }));
  EXPECT_TRUE(is_menu(last_screen()));
  EXPECT_EQ(printer.output(), "");
}

TEST_F(PrinterMenu, CtrlQCancelsTheCriteriaAndTheRange) {
  open_file("lists");
  run("2\rCHI\x11"
      "7\x11"
      "75\r\x11\x1b");
  EXPECT_EQ(term.beep_count(), 0);
  int menus = 0;
  for (const Screen& sc : term.screens) menus += is_menu(sc) ? 1 : 0;
  EXPECT_EQ(menus, 4);
  EXPECT_EQ(printer.output(), "");
}

TEST_F(PrinterMenu, APrinterThatIsOffIsReportedAndTheMenuComesBack) {
  open_file("lists");
  printer.fail_with(error::printer_timeout);
  run("71\r1\r" + printer_options('3') + " \x1b");
  const Screen& report = term.screens[term.screens.size() - 2];
  EXPECT_EQ(report.rows[1], padded(std::string(25, ' ') + "The printer is not turned on.", 80));
  EXPECT_EQ(report.text_at(14, 27, 27), "Press any key to continue: ");
  EXPECT_TRUE(is_menu(last_screen()));
}

TEST_F(PrinterMenu, AnotherFailureRecoversTheDiskAndLeavesForTheMainMenu) {
  open_file("lists");
  printer.fail_with(error::device_io);
  term.type("71\r1\r" + printer_options('3') + " ");
  // Returns without another key: the menu is not shown again.
  printer_menu(*s);
  EXPECT_FALSE(term.keys_left());
  EXPECT_EQ(last_screen().rows[1], padded(std::string(20, ' ') + "Insert the Recipe disk in DRIVE B:", 80));
}

TEST_F(PrinterMenu, PrinterParametersAreShownAndTheMenuComesBack) {
  open_file("lists");
  run("9N\x1b");
  ASSERT_EQ(term.screens.size(), 3u);
  EXPECT_EQ(screen(1).text_at(8, 22, 37), "Printer does not have auto line feed.");
  EXPECT_TRUE(is_menu(screen(2)));
}

}  // namespace
}  // namespace larder::test
