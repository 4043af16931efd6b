// The index menu: the menu and its refusals, the pages of an index in
// order, the listing columns, Forward round the end, printing a page,
// Select into the browse, and files that are empty or damaged.
#include <array>
#include <fstream>
#include <vector>

#include "search/index_menu.h"
#include "search/search_test.h"
#include "store/indexes.h"
#include "store/recipes.h"

namespace larder::test {
namespace {

using Screen = std::array<std::string, 25>;  // rows 1-24 as text

const std::string kHeadingRow = "NO.  NAME                     KEY INGRED.   KEY W'D CUISINE EF'T TIME  SOURCE   ";
const std::string kPrompt = "Recipe Name order.  (S)elect record, (P)rint, (F)orward, (M)enu: ";

// The name of index45's record i: names sort in the reverse of record order.
std::string name_of(int i) {
  if (i == 45) return "AA THIRTY CHARACTERS OF A NAME";
  const int j = 46 - i;
  std::string name = {static_cast<char>('A' + (j - 1) / 5), "AFKPU"[(j - 1) % 5]};
  return name + " DISH NUMBER " + (j < 10 ? "0" : "") + std::to_string(j);
}

class IndexMenu : public SearchTest {
 protected:
  void open(const std::string& fixture) {
    SearchTest::open(fixture);
    watch();
  }
  // Keeps the screen as it stands at every key wait.
  void watch() {
    con->before_wait = [this] {
      Screen screen;
      for (int r = 1; r <= 24; ++r) screen[static_cast<std::size_t>(r)] = con->row_text(r);
      waits.push_back(screen);
    };
  }
  void run_out() { EXPECT_THROW(index_menu(*s), ProgramEnd); }
  const std::string& row(std::size_t wait, int r) const { return waits.at(wait - 1)[static_cast<std::size_t>(r)]; }
  // The record number a listing row begins with, 0 for a blank row.
  int record_on(std::size_t wait, int r) const { return std::atoi(row(wait, r).substr(0, 6).c_str()); }
  std::vector<int> records_listed(std::size_t wait) const {
    std::vector<int> records;
    for (int r = 2; r <= 21; ++r)
      if (const int n = record_on(wait, r); n != 0) records.push_back(n);
    return records;
  }
  bool at_menu(std::size_t wait) const { return row(wait, 3).substr(22, 36) == "INDEX MENU        <Esc> to Main Menu"; }
  void clear_heads(int index) {
    for (int b = index_first(index); b <= index_last(index); ++b) s->heads.head[static_cast<std::size_t>(b)] = 0;
  }

  std::vector<Screen> waits;
};

std::vector<int> descending(int from, int to) {
  std::vector<int> v;
  for (int n = from; n >= to; --n) v.push_back(n);
  return v;
}

TEST_F(IndexMenu, MenuIsDrawnAndEscapeReturnsAfterRefusedKeys) {
  open("index45");
  con->type("06X\r9\x1b");
  index_menu(*s);  // returns: the main menu is due
  ASSERT_EQ(waits.size(), 6u);
  EXPECT_EQ(con->beep_count(), 5);
  for (std::size_t w = 1; w <= 6; ++w) EXPECT_TRUE(at_menu(w)) << w;
  EXPECT_EQ(static_cast<unsigned char>(con->cell(4, 20).ch), 201);
  EXPECT_EQ(static_cast<unsigned char>(con->cell(16, 59).ch), 188);
  EXPECT_EQ(con->text_at(6, 25, 13), "1  NAME Index");
  EXPECT_EQ(con->text_at(8, 25, 23), "2  KEY INGREDIENT Index");
  EXPECT_EQ(con->text_at(10, 25, 17), "3  KEY WORD Index");
  EXPECT_EQ(con->text_at(12, 25, 16), "4  CUISINE Index");
  EXPECT_EQ(con->text_at(14, 25, 15), "5  SOURCE Index");
  EXPECT_EQ(con->text_at(18, 25, 33), "Select a number between 1 and 5: ");
  EXPECT_EQ(con->cursor_row(), 18);
  EXPECT_EQ(con->cursor_column(), 58);
  EXPECT_TRUE(con->cursor_visible());
}

TEST_F(IndexMenu, FortyFiveRecipesMakePagesOfTwentyTwentyAndFiveThenStartAgain) {
  open("index45");
  con->type("1FFF");
  run_out();
  ASSERT_EQ(waits.size(), 5u);
  EXPECT_EQ(records_listed(2), descending(45, 26));
  EXPECT_EQ(records_listed(3), descending(25, 6));
  EXPECT_EQ(records_listed(4), descending(5, 1));
  EXPECT_EQ(records_listed(5), descending(45, 26));
  for (std::size_t w = 2; w <= 5; ++w) {
    EXPECT_EQ(row(w, 1), kHeadingRow) << w;
    EXPECT_EQ(row(w, 22), std::string(80, ' ')) << w;
    EXPECT_EQ(row(w, 23).substr(4, kPrompt.size()), kPrompt) << w;
  }
  // The short last page leaves the rows below it blank.
  EXPECT_EQ(row(4, 6).substr(0, 5), " 1   ");
  EXPECT_EQ(row(4, 7), std::string(80, ' '));
  for (int r = 2; r <= 21; ++r) {
    std::string name = name_of(27 - r);
    name.resize(24, ' ');
    EXPECT_EQ(row(3, r).substr(5, 24), name) << r;
  }
  EXPECT_EQ(con->cursor_row(), 23);
  EXPECT_EQ(con->cursor_column(), 5 + static_cast<int>(kPrompt.size()));
  EXPECT_EQ(con->beep_count(), 0);
}

TEST_F(IndexMenu, ListingRowsCutEachFieldToItsColumns) {
  open("index45");
  con->type("1");
  run_out();
  struct Row {
    int row;
    std::string text;
  };
  const Row rows[] = {
      // A 30-character Name shows its first 24; Effort 1 shows EASY.
      {2, " 45  AA THIRTY CHARACTERS OF  RICE          SIMMERE FRENCH  EASY :45    BISTRO  "},
      // No Effort: four blanks; long Key Ingredient, Cuisine and Source cut.
      {3, " 44  AF DISH NUMBER 02        CHICKEN BREAS ROASTED MEDITER      1:30   THE GRA "},
      {4, " 43  AK DISH NUMBER 03        APPLES        UNCOOKE THAI    DIFF 12:00  MARKET  "},
      // Effort 2 shows AVER; no Time: blanks.
      {5, " 42  AP DISH NUMBER 04        LENTILS       BAKED   ITALIAN AVER        GRANDMA "},
  };
  for (const Row& r : rows) EXPECT_EQ(row(2, r.row), r.text) << r.row;
  // The SOURCE heading starts one column left of the Source text.
  EXPECT_EQ(con->text_at(1, 72, 6), "SOURCE");
  EXPECT_EQ(con->text_at(2, 73, 6), "BISTRO");
  // Heading bar, listing and prompt bar in their roles (monochrome).
  EXPECT_EQ(con->cell(1, 40).bg, 7);
  EXPECT_EQ(con->cell(1, 79).bg, 7);
  EXPECT_EQ(con->cell(2, 10).bg, 0);
  EXPECT_EQ(con->cell(23, 5).bg, 7);
  EXPECT_EQ(con->cell(23, 74).bg, 7);
}

TEST_F(IndexMenu, IndexLinePadsShortLinesAndPassesOverAnEffortCodeWithoutAWord) {
  open("index45");
  read_recipe(*s, 1, 44);
  clear_empty_markers(*s);
  EXPECT_EQ(index_line(*s), "AF DISH NUMBER 02        CHICKEN BREAS ROASTED MEDITER      1:30   THE GRA");
  s->table.at(1, 1) = "PIE";
  s->table.at(1, 10) = "9";
  s->table.at(1, 11).clear();
  EXPECT_EQ(index_line(*s), "PIE                      CHICKEN BREAS ROASTED MEDITER             THE GRA");
}

TEST_F(IndexMenu, IndexThatIsOffIsRefusedWithItsOrderName) {
  open("index45");
  con->type("3X");
  run_out();
  ASSERT_EQ(waits.size(), 3u);
  EXPECT_EQ(row(2, 1).substr(0, 52), "The Key Word Index is not used in this recipe file. ");
  EXPECT_EQ(row(2, 14).substr(26, 27), "Press any key to continue: ");
  EXPECT_EQ(con->beep_count(), 1);
  EXPECT_TRUE(at_menu(3));
}

TEST_F(IndexMenu, IndexThatIsOnButEmptyDrawsTheMenuAgainWithoutAWord) {
  open("index45");
  clear_heads(4);
  con->type("4");
  run_out();
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_TRUE(at_menu(2));
  EXPECT_EQ(row(2, 1), std::string(80, ' '));
  EXPECT_EQ(con->beep_count(), 0);
}

TEST_F(IndexMenu, NoRecipesGivesTheNoticeAndTheMainMenu) {
  open("empty");
  con->type("X");
  index_menu(*s);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(row(1, 1).substr(0, 35), "There are no recipes in this file. ");
  EXPECT_FALSE(at_menu(1));
  EXPECT_EQ(con->beep_count(), 1);
}

TEST_F(IndexMenu, PromptRefusesOtherKeys) {
  open("index45");
  con->type(
      "1X\x1b"
      "7");
  run_out();
  ASSERT_EQ(waits.size(), 5u);
  EXPECT_EQ(con->beep_count(), 3);
  for (std::size_t w = 3; w <= 5; ++w) {
    EXPECT_EQ(row(w, 23).substr(4, kPrompt.size()), kPrompt) << w;
    EXPECT_EQ(records_listed(w), descending(45, 26)) << w;
  }
}

TEST_F(IndexMenu, MenuStartsEveryIndexFromItsBeginning) {
  open("index45");
  con->type("1FM2FM1");
  run_out();
  ASSERT_EQ(waits.size(), 8u);
  EXPECT_TRUE(at_menu(4));
  // KEY INGREDIENT order: the APPLES recipes first, by Name.
  EXPECT_EQ(row(5, 23).substr(4, 24), "Key Ingredient order.  (");
  EXPECT_EQ(records_listed(5).front(), 43);
  EXPECT_EQ(row(5, 2).substr(30, 13), "APPLES       ");
  EXPECT_TRUE(at_menu(7));
  EXPECT_EQ(records_listed(8), descending(45, 26));
}

TEST_F(IndexMenu, SelectRefusesZeroAndNumbersPastTheHighest) {
  open("index45");
  con->type("1S0\rS46\rS\rS4\x11");
  run_out();
  // menu, prompt, "0" Return, prompt, "46" Return, prompt, Return, prompt,
  // "4" Ctrl-Q (cancelled without a beep), prompt
  ASSERT_EQ(waits.size(), 14u);
  EXPECT_EQ(con->beep_count(), 3);
  EXPECT_EQ(row(3, 23).substr(20, 17), "Recipe number: **");
  EXPECT_EQ(row(7, 23).substr(20, 17), "Recipe number: 4*");
  for (std::size_t w : {5u, 9u, 11u, 14u}) {
    EXPECT_EQ(row(w, 23).substr(4, kPrompt.size()), kPrompt) << w;
    EXPECT_EQ(records_listed(w), descending(45, 26)) << w;
  }
}

TEST_F(IndexMenu, SelectShowsTheRecipeWithAnEmptyHistory) {
  open("index45");
  s->history[1] = 2;  // left by an earlier search
  s->history[2] = 3;
  s->search.criteria.index = 3;
  con->type("1S7\rBM");
  index_menu(*s);  // M on the command line: the main menu is due
  // The waits: menu, page prompt, two keys in the number field, the
  // command line before and after Back.
  ASSERT_EQ(waits.size(), 6u);
  const Screen& before_back = waits[4];
  EXPECT_EQ(before_back[3].substr(33, 17), name_of(7));
  EXPECT_EQ(before_back[1].substr(23, 32), "RECIPE  7  IN FILE INDEX KITCHEN");
  EXPECT_EQ(before_back[24].substr(9, 30), "(C)hange Search, (M)ain Menu: ");
  // Back found nothing older: the same recipe and its command line.
  EXPECT_EQ(waits[5], before_back);
  EXPECT_EQ(s->history[1], 7);
  EXPECT_EQ(s->history[2], 0);
  EXPECT_EQ(s->search.criteria.index, 0);
  EXPECT_EQ(con->beep_count(), 0);
}

TEST_F(IndexMenu, PrintGivesTheLinesOfThePageOnScreen) {
  struct Case {
    const char* keys;
    std::string terminator;
    int lines;
  };
  const Case cases[] = {{"1P", "\n", 20}, {"1FFP", "\n", 5}, {"1FFPP", "", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    open("index45");
    waits.clear();
    s->printer_line_terminator = c.terminator;
    const std::size_t printed_before = printer.output().size();
    con->type(c.keys);
    run_out();
    const Screen& page = waits.back();
    std::string expected;
    for (int r = 2; r < 2 + c.lines; ++r)
      expected += page[static_cast<std::size_t>(r)].substr(0, 79) + c.terminator + "\r";
    if (std::string(c.keys).ends_with("PP")) expected += expected;
    EXPECT_EQ(printer.output().substr(printed_before), expected);
    EXPECT_EQ(con->beep_count(), 0);
  }
  EXPECT_EQ(printer.output().substr(0, 81),
            " 45  AA THIRTY CHARACTERS OF  RICE          SIMMERE FRENCH  EASY :45    BISTRO \n\r");
}

TEST_F(IndexMenu, PrintWithoutPrinterBeeps) {
  open("index45");
  s->header.printer = 'N';
  con->type("1P");
  run_out();
  EXPECT_EQ(con->beep_count(), 1);
  EXPECT_EQ(printer.output(), "");
  EXPECT_EQ(waits.back()[23].substr(4, kPrompt.size()), kPrompt);
}

// A printer that is off, or a command that fails at the end of the job:
// the printer's own screen, then the same page and prompt again.
TEST_F(IndexMenu, PrinterFaultShowsThePrinterScreenThenThePageAgain) {
  for (const bool at_end : {false, true}) {
    SCOPED_TRACE(at_end ? "fails at the end" : "fails at once");
    waits.clear();
    printer = ScriptedPrinter{};
    open("index45");
    s->header.printer = 'Y';
    if (at_end)
      printer.fail_at_end_of_job(error::device_fault);
    else
      printer.fail_with(error::printer_timeout);
    con->type("1P F");
    run_out();
    ASSERT_EQ(waits.size(), 5u);
    EXPECT_EQ(row(3, 1).substr(25, 29), "The printer is not turned on.");
    EXPECT_EQ(row(3, 14).substr(26, 27), "Press any key to continue: ");
    EXPECT_EQ(row(4, 1), kHeadingRow);
    EXPECT_EQ(records_listed(4), descending(45, 26));
    EXPECT_EQ(row(4, 23).substr(4, kPrompt.size()), kPrompt);
    // Forward goes on from the page shown, as before the fault.
    EXPECT_EQ(records_listed(5), descending(25, 6));
    EXPECT_EQ(printer.jobs_ended() + printer.jobs_abandoned(), 1);
    EXPECT_EQ(printer.output().empty(), !at_end);
  }
}

// deleted.txt: records 2, 5 and 6 deleted; the NAME index holds
// BAKED BEANS (4), BANANA BREAD (1), BLUEBERRY MUFFINS (3).
TEST_F(IndexMenu, DeletedRecipeInAChainTakesNoLine) {
  open("deleted");
  s->heads.head[1] = 2;  // a damaged pointer file: a deleted recipe heads bucket 1
  con->type("1S2\r");
  run_out();
  EXPECT_EQ(records_listed(2), (std::vector<int>{4, 1, 3}));
  EXPECT_EQ(row(2, 2).substr(0, 17), " 4   BAKED BEANS ");
  EXPECT_EQ(row(2, 5), std::string(80, ' '));
  // Select needs no listed number; a deleted one is not found.
  EXPECT_EQ(con->text_at(22, 21, 32), "Recipe not found. Do you wish to");
}

TEST_F(IndexMenu, PageThatGotNoLinePrintsNothing) {
  open("deleted");
  s->header.printer = 'Y';
  clear_heads(1);
  s->heads.head[1] = 2;
  con->type("1PF");
  run_out();
  ASSERT_EQ(waits.size(), 4u);
  EXPECT_TRUE(records_listed(2).empty());
  EXPECT_TRUE(records_listed(4).empty());
  EXPECT_EQ(row(4, 1), kHeadingRow);
  EXPECT_EQ(printer.output(), "");
  EXPECT_EQ(con->beep_count(), 0);
}

TEST_F(IndexMenu, ChainThatLoopsEndsTheListing) {
  open("deleted");
  clear_heads(1);
  s->heads.head[1] = 2;
  read_links(*s, 1, 2);
  IndexLinks loop = s->links[1];
  loop.next[1] = 2;  // a deleted record that links to itself
  write_links(*s, 2, loop);
  con->type("1F");
  run_out();
  ASSERT_EQ(waits.size(), 3u);
  EXPECT_TRUE(records_listed(2).empty());
  EXPECT_EQ(row(3, 23).substr(4, kPrompt.size()), kPrompt);
}

// A file of 1000 recipes: record 1000 sorts first, record 1 second.
class IndexMenuBig : public IndexMenu {
 protected:
  void SetUp() override {
    std::ofstream src(tmp.path() / "big.txt");
    src << "title: BIG FILE\nprinter: Y\nauto-line-feed: N\nlayout: short\nindexes: 1 1 1 1 1\n";
    for (int i = 1; i <= 1000; ++i) {
      std::string n = i == 1000 ? "AA LAST RECORD" : i == 1 ? "AB FIRST RECORD" : "";
      if (n.empty()) n = std::string{static_cast<char>('B' + i % 25), static_cast<char>('A' + i / 25 % 26)} + " DISH";
      src << "\nrecipe: " << i << "\nname: " << n
          << "\nkey-ingredient: RICE\nkey-word: BOILED\ncuisine: THAI\nsource: MARKET\nfood-group:\n"
             "meals:\ncourses:\ntemperatures:\neffort: 3\ntime: :20\noccasion:\ncomments:\ncomments:\n";
    }
    src.close();
    const ToolResult packed =
        larder_file("pack " + (tmp.path() / "big.txt").string() + " " + (drive_b / "BIG").string());
    ASSERT_EQ(packed.status, 0) << packed.output;
    name = "BIG";
    con = std::make_unique<ProbeConsole>();
    s = std::make_unique<Session>(*con, *disk, printer, Edition::full);
    s->drive_prefix = "B:";
    s->file_name = name;
    read_header(*s);
    open_recipe_files(*s);
    load_bucket_heads(*s);
    watch();
  }
};

TEST_F(IndexMenuBig, FourDigitNumberIsFollowedByItsTextOnTheSameRow) {
  const std::string last = "AA LAST RECORD           RICE          BOILED  THAI    DIFF :20    MARKET ";
  const std::string first = "AB FIRST RECORD          RICE          BOILED  THAI    DIFF :20    MARKET ";
  con->type("1P");
  run_out();
  EXPECT_EQ(row(2, 2), " 1000 " + last);
  EXPECT_EQ(row(2, 3), " 1   " + first + " ");
  EXPECT_EQ(printer.output().substr(0, 6 + 74 + 2 + 5 + 74 + 2), " 1000 " + last + "\n\r" + " 1   " + first + "\n\r");
  EXPECT_EQ(records_listed(2).size(), 20u);
}

}  // namespace
}  // namespace larder::test
