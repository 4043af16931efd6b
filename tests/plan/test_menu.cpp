// Menus: the menu file read against a recipe file, a week to a page on the
// standard output and the printer, JSON, and every bad line reported.
#include <gtest/gtest.h>

#include "plan/held_set.h"
#include "support/tool_runner.h"
#include "tools/plan/menu.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::run_tool;
using test::TempDir;

// Reads the fixture on the first call and keeps it until the process ends, so the tests of this
// file share one set. A test that needs other recipes builds a HeldSet of its own and leaves this
// one as it is.
const test::HeldSet& planning_set() {
  static const test::HeldSet held("tests/fixtures/planning.txt");
  return held;
}
tool::SetView planning() { return planning_set().view(); }

// Gives the lines of the MenuError, or an empty list when the menu is taken, so a bad line let
// through shows up as a mismatch and not as a pass. Other exceptions are not caught and fail the
// test. The menu is passed as text; "week.menu" serves as the name in the messages.
std::vector<std::string> errors_of(const std::string& menu) {
  try {
    tool::read_menu(menu, "week.menu", planning());
  } catch (const tool::MenuError& e) {
    return e.lines;
  }
  return {};
}

TEST(ReadMenu, EveryBadLineIsReportedWithItsNumberAndReason) {
  // Each pair is a menu line and the reason expected after "week.menu:N: ". Several sit just past
  // a limit: 29 February in 2027, which is no leap year, servings of 0 and 1000 around the range 1
  // to 999, recipe 8 of 7. The UTF-8 case must stay last, because the end of the test looks for it
  // as the last error.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2027-02-29 DINNER 1", "2027-02-29 is not a date (YYYY-MM-DD, as 2027-01-04)"},
      {"2027-1-04 DINNER 1", "2027-1-04 is not a date (YYYY-MM-DD, as 2027-01-04)"},
      {"2027-13-01 DINNER 1", "2027-13-01 is not a date (YYYY-MM-DD, as 2027-01-04)"},
      {"2027-01-04 DINNER", "a meal is DATE MEAL RECIPE [SERVINGS], as 2027-01-04 DINNER 12 6"},
      {"2027-01-04 DINNER 4", "recipe 4 was deleted"},
      {"2027-01-04 DINNER 8", "there is no recipe 8: the records go from 1 to 7"},
      {"2027-01-04 DINNER 12345", "there is no recipe 12345: the records go from 1 to 7"},
      {"2027-01-04 DINNER \"SOUP OF THE DAY\"", "no recipe in use is named \"SOUP OF THE DAY\""},
      {"2027-01-04 DINNER \"TOMATO SOUP", "the recipe's name has no closing double quote"},
      {"2027-01-04 DINNER TOMATO", "the recipe is a record number or a name in double quotes, not TOMATO"},
      {"2027-01-04 2ND-DINNER 1", "the meal 2ND-DINNER is not a word of letters (BREAKFAST, LUNCH, DINNER, ...)"},
      {"2027-01-04 AFTERNOONTEA 1", "the meal AFTERNOONTEA is longer than 10 letters"},
      {"2027-01-04 DINNER 1 0", "the servings are a whole number from 1 to 999, not 0"},
      {"2027-01-04 DINNER 1 1000", "the servings are a whole number from 1 to 999, not 1000"},
      {"2027-01-04 DINNER 1 2.5", "the servings are a whole number from 1 to 999, not 2.5"},
      {"2027-01-04 DINNER 1 4 EXTRA", "nothing but a # comment may follow the servings, not EXTRA"},
      {"2027-01-04 DINNER \"SOUP\xff\"", "the line is not UTF-8"},
  };
  for (const auto& [line, reason] : cases)
    EXPECT_EQ(errors_of("# a comment\n\n" + line + "\n"), std::vector<std::string>{"week.menu:3: " + reason}) << line;
  // All of them at once, each with its own line.
  std::string all;
  for (const auto& c : cases) all += c.first + "\n";
  // One error for each case shows that reading goes on after a bad line instead of stopping at the
  // first.
  EXPECT_EQ(errors_of(all).size(), cases.size());
  EXPECT_EQ(errors_of(all).back(), "week.menu:" + std::to_string(cases.size()) + ": the line is not UTF-8");
}

TEST(ReadMenu, MealsComeByDayThenAsTheMealFieldOrdersThemThenInFileOrder) {
  const std::vector<tool::Meal> meals = tool::read_menu(
      "\xEF\xBB\xBF# a byte order mark, CR LF and comments at the end of a line\r\n"
      "2027-01-05 SUPPER 3          # the cook's own word, after the known ones\r\n"
      "2027-01-05 DINNER 1 6\r\n"
      "2027-01-04 DINNER \"parsnip purée\" 2\r\n"
      "   2027-01-05   BREAKFAST   \"Buttered Toast\"   \r\n"
      "2027-01-05 dinner 5\r\n"
      "2027-01-04 LUNCH \"SOUPE AU PISTOU\"\r\n",
      "m", planning());
  std::vector<std::string> got;
  // Puts each meal on one line as date, meal, recipe, servings and @line. A "-" means that the
  // menu gave no servings: the reader leaves them unset, and the pages and JSON show the recipe's
  // own count instead.
  for (const tool::Meal& m : meals)
    got.push_back(tool::date_text(m.date) + " " + m.meal + " " + std::to_string(m.recipe) + " " +
                  (m.servings ? std::to_string(*m.servings) : "-") + " @" + std::to_string(m.line));
  EXPECT_EQ(got, (std::vector<std::string>{"2027-01-04 LUNCH 2 - @7", "2027-01-04 DINNER 5 2 @4",
                                           "2027-01-05 BREAKFAST 7 - @5", "2027-01-05 DINNER 1 6 @3",
                                           "2027-01-05 DINNER 5 - @6", "2027-01-05 SUPPER 3 - @2"}));
}

TEST(ReadMenu, ANameTwoRecipesShareMustBeGivenByNumber) {
  // Works on a copy of the fixture's text, in which recipe 7 takes the name of recipe 3.
  std::string source = test::read_file(std::string(LARDER_SOURCE_DIR) + "/tests/fixtures/planning.txt");
  const std::size_t at = source.find("name: BUTTERED TOAST");
  // 20 is the length of "name: BUTTERED TOAST", 6 for the label and 14 for the name, so exactly
  // that text is replaced. If the fixture's name changes, find gives npos and replace throws,
  // which fails the test at this step.
  source.replace(at, 20, "name: BEEF STEW");
  const test::HeldSet held(source, true);
  const tool::SetView twice = held.view();
  try {
    tool::read_menu("2027-01-04 DINNER \"BEEF STEW\"\n", "m", twice);
    // Reached only if read_menu returns; without it a menu that was wrongly taken would pass
    // unnoticed.
    FAIL() << "a name of two recipes was taken";
  } catch (const tool::MenuError& e) {
    // The message has to name both recipes, since the number is the one way left to tell them
    // apart.
    EXPECT_EQ(e.lines, std::vector<std::string>{"m:1: \"BEEF STEW\" is the name of recipes 3 and 7: give the number "
                                                "of the one meant"});
  }
}

TEST(DateRange, BothEndsOneOrNone) {
  using tool::parse_date_range;
  // Dereferences without a check, so it may be given valid dates only.
  const auto d = [](const char* t) { return *tool::parse_date(t); };
  // ASSERT, because the next lines dereference the same result and must not run on an empty one.
  ASSERT_TRUE(parse_date_range("2027-01-04..2027-01-10"));
  // Both ends belong to the range: 10 January is in and 11 January is out. A side left empty has
  // no limit.
  EXPECT_TRUE(parse_date_range("2027-01-04..2027-01-10")->holds(d("2027-01-10")));
  EXPECT_FALSE(parse_date_range("2027-01-04..2027-01-10")->holds(d("2027-01-11")));
  EXPECT_TRUE(parse_date_range("..2027-01-10")->holds(d("1999-12-31")));
  EXPECT_TRUE(parse_date_range("2027-01-04..")->holds(d("2099-01-01")));
  EXPECT_FALSE(parse_date_range("2027-01-04..")->holds(d("2027-01-03")));
  // In turn: the end before the start, a single date without the two dots, a day that February
  // does not have, words that are no dates, and three dots, which leave a stray dot beside one
  // date wherever the text is split.
  for (const char* bad :
       {"2027-01-10..2027-01-04", "2027-01-04", "2027-01-04..2027-02-30", "a..b", "2027-01-04...2027-01-05"})
    EXPECT_FALSE(parse_date_range(bad)) << bad;
  // Equal ends are a range of one day, so only an end before the start is refused.
  EXPECT_TRUE(parse_date_range("2027-01-04..2027-01-04"));
}

// A week of three meals a day: the most a page holds.
std::string full_week() {
  // Writes 21 lines, 4 to 10 January with three meals each. Dinner comes first in every day, so
  // the pages come out right only if the reader sorts the meals. The meal's first letter picks the
  // rest of the line: breakfast is recipe 7 without servings, lunch recipe 2 for 3, dinner BEEF
  // STEW by name for 12. The zero is added for days below 10 only.
  std::string menu;
  for (int day = 4; day <= 10; ++day)
    for (const char* meal : {"DINNER", "BREAKFAST", "LUNCH"})
      menu += "2027-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " " + meal + " " +
              (meal[0] == 'B'   ? "7"
               : meal[0] == 'L' ? "2 3"
                                : "\"BEEF STEW\" 12") +
              "\n";
  return menu;
}

TEST(MenuPages, AWeekOfThreeMealsADayIsOnePageAndMoreGoesOn) {
  const tool::SetView files = planning();
  const auto pages = tool::menu_pages(tool::read_menu(full_week(), "m", files), files);
  // ASSERT here and on the next line, since the checks after them index into the page.
  ASSERT_EQ(pages.size(), 1u);
  // The heading, an empty line and 21 meals make 23 lines, so index 22 below is Sunday's dinner,
  // the last line of a full page.
  ASSERT_EQ(pages[0].size(), static_cast<std::size_t>(tool::kMenuPageLines));
  EXPECT_EQ(pages[0][0], "WEEK OF MONDAY 2027-01-04                                       PLANNING KITCHEN");
  // The menu gives no servings for breakfast, so this is the recipe's own count, in the singular
  // for 1. The date stands on the first meal of a day only, and the rows after it are indented by
  // its width.
  EXPECT_EQ(pages[0][2], "MON 2027-01-04  BREAKFAST     7  BUTTERED TOAST                  1 serving");
  EXPECT_EQ(pages[0][3], "                LUNCH         2  SOUPE AU PISTOU                 3 servings");
  EXPECT_EQ(pages[0][4], "                DINNER        3  BEEF STEW                       12 servings");
  EXPECT_EQ(pages[0][22], "                DINNER        3  BEEF STEW                       12 servings");
  // A page's text has one byte for each character, as the \x90 for É further down shows, so the
  // size in bytes is the width in columns.
  for (const std::string& line : pages[0]) EXPECT_LE(line.size(), 80u);

  // One more meal on the Sunday: its day goes on over a page of its own,
  // the date said again.
  const auto more = tool::menu_pages(tool::read_menu(full_week() + "2027-01-10 SNACK 5\n", "m", files), files);
  ASSERT_EQ(more.size(), 2u);
  // Only the meal that did not fit moves over; Sunday's other three stay on the first page. The
  // string is split after \x90 because the E that follows is a hexadecimal digit and would be read
  // as part of the escape.
  EXPECT_EQ(more[1], (std::vector<std::string>{
                         "WEEK OF MONDAY 2027-01-04 (CONTINUED)                           PLANNING KITCHEN", "",
                         "SUN 2027-01-10  SNACK         5  PARSNIP PUR\x90"
                         "E                   4 servings"}));
}

// GoogleTest builds a new fixture for every test, so each one gets a temporary directory with its
// own copy of the recipe files and of week.menu, and the files it adds are not seen by the others.
class MenuCommand : public ::testing::Test {
 protected:
  MenuCommand() {
    test::copy_fixture("planning", dir.path());
    // Dinner is written before breakfast on the 6th, to be sorted, and two meals have no servings,
    // to be filled from their recipes. The 10th is a Sunday and the 12th a Tuesday, so the menu
    // touches two weeks.
    test::write_file(dir.path() / "week.menu",
                     "# Two weeks, the second with one meal\n"
                     "2027-01-06 DINNER 1 6\n"
                     "2027-01-06 BREAKFAST \"buttered toast\" 2\n"
                     "2027-01-10 SUPPER 6\n"
                     "2027-01-12 LUNCH 5\n");
  }
  // The set is named as DIR/NAME without an extension, already quoted for the command line.
  std::string set() const { return quoted((dir.path() / "PLANNING").string()); }
  std::string menu() const { return quoted((dir.path() / "week.menu").string()); }
  TempDir dir;
};

// The first page as the command shows it: ten lines, with a day without meals as its bare date.
// The text is plain ASCII, so the same lines serve for the UTF-8 output and for the bytes of code
// page 437.
const char* const kFirstWeek[] = {
    "WEEK OF MONDAY 2027-01-04                                       PLANNING KITCHEN",
    "",
    "MON 2027-01-04",
    "TUE 2027-01-05",
    "WED 2027-01-06  BREAKFAST     7  BUTTERED TOAST                  2 servings",
    "                DINNER        1  TOMATO SOUP                     6 servings",
    "THU 2027-01-07",
    "FRI 2027-01-08",
    "SAT 2027-01-09",
    "SUN 2027-01-10  SUPPER        6  CHICKEN AND DUMPLINGS           4 servings",
};

TEST_F(MenuCommand, ShowsAWeekToAPageMondayFirst) {
  const test::ToolRun run = run_tool("menu " + menu() + " " + set());
  EXPECT_EQ(run.status, 0) << run.err;
  std::string want;
  for (const char* line : kFirstWeek) want += std::string(line) + "\n";
  // An empty line parts the two pages. The second week is shown whole, Monday to Sunday, although
  // it has a single meal.
  want +=
      "\nWEEK OF MONDAY 2027-01-11                                       PLANNING KITCHEN\n\n"
      "MON 2027-01-11\n"
      "TUE 2027-01-12  LUNCH         5  PARSNIP PURÉE                   4 servings\n"
      "WED 2027-01-13\nTHU 2027-01-14\nFRI 2027-01-15\nSAT 2027-01-16\nSUN 2027-01-17\n";
  EXPECT_EQ(run.out, want);

  const test::ToolRun week = run_tool("menu --dates 2027-01-04..2027-01-10 " + menu() + " " + set());
  // The first heading has no line feed before it, so the search finds the gap in front of the
  // second page. The + 1 keeps the line feed that ends Sunday's row and drops the empty line.
  EXPECT_EQ(week.out, want.substr(0, want.find("\n\nWEEK") + 1));
}

TEST_F(MenuCommand, PrintsEachWeekOnASheetOfItsOwnAsTheProgramsPrintLists) {
  const fs::path printed = dir.path() / "printed.txt";
  const test::ToolRun run = run_tool("menu --printer " + quoted(printed.string()) + " " + menu() + " " + set());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // Text mode (a file): UTF-8, a line feed to a line. Five empty lines at
  // the top of each sheet; the first fed out to its 66 lines.
  std::string want(5, '\n');
  for (const char* line : kFirstWeek) want += std::string(line) + "\n";
  // A sheet has 66 lines: 5 empty, 10 of the week, and 66 - 5 - 10 = 51 line feeds to reach the
  // next sheet, which starts with 5 empty lines of its own. The last sheet is not filled up, so
  // nothing follows the second week's Sunday.
  want += std::string(66 - 5 - std::size(kFirstWeek), '\n') + std::string(5, '\n');
  want +=
      "WEEK OF MONDAY 2027-01-11                                       PLANNING KITCHEN\n\n"
      "MON 2027-01-11\n"
      "TUE 2027-01-12  LUNCH         5  PARSNIP PURÉE                   4 servings\n"
      "WED 2027-01-13\nTHU 2027-01-14\nFRI 2027-01-15\nSAT 2027-01-16\nSUN 2027-01-17\n";
  EXPECT_EQ(test::read_file(printed), want);

  // Raw: code page 437, and the line ends of a printer without auto line
  // feed (the file's setting).
  const fs::path raw = dir.path() / "raw.prn";
  ASSERT_EQ(run_tool("menu --printer " + quoted(raw.string()) + " --printer-mode raw " + menu() + " " + set() +
                     " --dates ..2027-01-07")
                .status,
            0);
  // Here each line ends in a line feed and then a carriage return, in that order, the five empty
  // ones at the top included.
  std::string bytes;
  for (int i = 0; i < 5; ++i) bytes += "\n\r";
  // Stops one short of the last row: the range ends on 7 January, so Sunday's supper is left out
  // and its row is the bare date added next. The page still runs to the end of the week.
  for (std::size_t i = 0; i + 1 < std::size(kFirstWeek); ++i) bytes += std::string(kFirstWeek[i]) + "\n\r";
  bytes += "SUN 2027-01-10\n\r";
  EXPECT_EQ(test::read_file(raw), bytes);
}

// Unlike the pages, the JSON holds only days that have meals, with no weeks around them. Servings
// are always filled in: the supper and the lunch have none in the menu and show the 4 of their
// recipes.
TEST_F(MenuCommand, GivesJsonForScripts) {
  const test::ToolRun run = run_tool("menu --to json " + menu() + " " + set());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\n"
            "  \"days\": [\n"
            "    {\n"
            "      \"date\": \"2027-01-06\",\n"
            "      \"meals\": [\n"
            "        {\"meal\": \"BREAKFAST\", \"number\": 7, \"name\": \"BUTTERED TOAST\", \"servings\": 2},\n"
            "        {\"meal\": \"DINNER\", \"number\": 1, \"name\": \"TOMATO SOUP\", \"servings\": 6}\n"
            "      ]\n"
            "    },\n"
            "    {\n"
            "      \"date\": \"2027-01-10\",\n"
            "      \"meals\": [\n"
            "        {\"meal\": \"SUPPER\", \"number\": 6, \"name\": \"CHICKEN AND DUMPLINGS\", \"servings\": 4}\n"
            "      ]\n"
            "    },\n"
            "    {\n"
            "      \"date\": \"2027-01-12\",\n"
            "      \"meals\": [\n"
            "        {\"meal\": \"LUNCH\", \"number\": 5, \"name\": \"PARSNIP PURÉE\", \"servings\": 4}\n"
            "      ]\n"
            "    }\n"
            "  ]\n"
            "}\n");
}

TEST_F(MenuCommand, WrongInputsEndWithTheirMessages) {
  test::write_file(dir.path() / "bad.menu", "2027-01-04 DINNER 1\n2027-02-30 DINNER 1\n2027-01-05 LUNCH \"NOTHING\"\n");
  const std::string bad = (dir.path() / "bad.menu").string();
  const test::ToolRun run = run_tool("menu " + quoted(bad) + " " + set());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, bad + ":2: 2027-02-30 is not a date (YYYY-MM-DD, as 2027-01-04)\n" + bad +
                         ":3: no recipe in use is named \"NOTHING\"\n");

  // The status is 2 when the command line itself is wrong and 1 when a well-formed command fails
  // on its input or its printer.
  struct Case {
    std::string arguments;
    int status;
    std::string err;
  } cases[] = {
      {"menu " + quoted((dir.path() / "none.menu").string()) + " " + set(), 1,
       "larder-file: cannot read the menu " + (dir.path() / "none.menu").string() + "\n"},
      {"menu " + menu(), 2, "larder-file: menu needs the menu file and DIR/NAME\n"},
      {"menu --dates 2027-01-10..2027-01-04 " + menu() + " " + set(), 2,
       "larder-file: --dates takes FROM..TO, two dates such as 2027-01-04..2027-01-10, TO not before FROM\n"},
      {"menu --to json --printer x " + menu() + " " + set(), 2,
       "larder-file: --printer prints the menu's pages; --to json goes to standard output\n"},
      {"menu --printer-mode raw " + menu() + " " + set(), 2, "larder-file: --printer-mode goes with --printer\n"},
      {"menu --printer x --printer-mode cp437 " + menu() + " " + set(), 2,
       "larder-file: --printer-mode wants raw or text\n"},
      {"menu --printer '|exit 3' " + menu() + " " + set(), 1, "larder-file: printer command failed: exit 3"},
  };
  for (const Case& c : cases) {
    const test::ToolRun r = run_tool(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments;
    // Compares only the start of the error output, so text after the expected message does not
    // matter.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.arguments;
  }
  EXPECT_EQ(run_tool("menu --help").status, 0);
}

// A week on the sample disk, a recipe served twice and servings given or
// not: its list is that of its recipes made at those servings.
TEST(ShopMenu, AWeeksListIsThatOfItsRecipesMadeAtThoseServings) {
  TempDir dir;
  const std::string set = quoted((dir.path() / "KITCHEN").string());
  ASSERT_EQ(run_tool("pack " + quoted(std::string(LARDER_SOURCE_DIR) + "/data/disk/kitchen.txt") + " " + set).status,
            0);
  // Recipe 14 is served on the 4th for 6 and on the 9th for 3; recipes 30 and 8 have no servings
  // and are made as written.
  test::write_file(dir.path() / "week.menu",
                   "2027-01-04 BREAKFAST \"Buttermilk pancakes\" 2\n"
                   "2027-01-04 DINNER    14 6\n"
                   "2027-01-05 LUNCH     \"MISO SOUP\"\n"
                   "2027-01-07 DINNER    8\n"
                   "2027-01-09 DINNER    14 3\n"
                   "2027-01-10 SUPPER    53 8\n");
  const std::string menu = quoted((dir.path() / "week.menu").string());
  // Runs the comparison twice, once as text with empty aisle, synonym and density files and once
  // as metric JSON.
  for (const std::string& files : {std::string(" --aisles /dev/null --synonyms /dev/null --density /dev/null"),
                                   std::string(" --to json --units metric")}) {
    // The first five days, each recipe once: the very list of its recipes
    // at the menu's servings, byte for byte.
    const test::ToolRun week = run_tool("shop --menu " + menu + " --dates 2027-01-04..2027-01-08" + files + " " + set);
    EXPECT_EQ(week.status, 0) << week.err;
    // RECIPE:SERVINGS stands for a menu line with servings, a bare number for one without. The
    // range ends on the 8th, so the second soup and recipe 53 are not in this list.
    const test::ToolRun made = run_tool("shop" + files + " " + set + " 2:2 14:6 30 8");
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(week.out, made.out) << files;
    // Two empty lists would be equal as well; this makes sure there is something in them.
    EXPECT_NE(week.out.find("ONION"), std::string::npos);
  }
  // The whole week serves ONION SOUP GRATINEE twice, for 6 and for 3: every
  // total is that of the soup made once for 9.
  const test::ToolRun all = run_tool("shop --menu " + menu + " " + set);
  const test::ToolRun nine = run_tool("shop " + set + " 2:2 14:9 30 8 53:8");
  ASSERT_EQ(all.status, 0) << all.err;
  ASSERT_EQ(nine.status, 0) << nine.err;
  // Compared from the first empty line on, because the part above it names the recipes and must
  // differ: the soup stands there for 6 and for 3 in one list and for 9 in the other.
  EXPECT_EQ(all.out.substr(all.out.find("\n\n")), nine.out.substr(nine.out.find("\n\n")));
  EXPECT_NE(all.out.find("    14  ONION SOUP GRATINEE             for 3 (serves 6)\n"), std::string::npos) << all.out;
}

TEST(ShopMenu, WrongInputsEndWithTheirMessages) {
  TempDir dir;
  test::copy_fixture("planning", dir.path());
  const std::string set = quoted((dir.path() / "PLANNING").string());
  const std::string menu = (dir.path() / "week.menu").string();
  test::write_file(menu, "2027-01-04 DINNER 1\n2027-01-05 DINNER \"NOTHING\"\n");
  const std::string good = (dir.path() / "good.menu").string();
  test::write_file(good, "2027-01-04 DINNER 1\n");
  struct Case {
    std::string arguments;
    int status;
    std::string err;
  } cases[] = {
      {"shop --menu " + quoted(menu) + " " + set, 1, menu + ":2: no recipe in use is named \"NOTHING\"\n"},
      {"shop --menu " + quoted(menu) + " " + set + " 3", 2,
       "larder-file: shop --menu takes its recipes from the menu: DIR/NAME and no RECIPE or --where\n"},
      {"shop --dates 2027-01-04.. " + set + " 3", 2, "larder-file: --dates picks the days of a --menu\n"},
      {"shop --menu " + quoted(good) + " --dates 2027-02-01.. " + set, 1,
       "larder-file: the menu " + good + " has no meals on those days\n"},
      {"shop --menu " + quoted((dir.path() / "none.menu").string()) + " " + set, 1,
       "larder-file: cannot read the menu " + (dir.path() / "none.menu").string() + "\n"},
  };
  for (const Case& c : cases) {
    const test::ToolRun r = run_tool(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments;
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.arguments;
    // A command that fails must leave the standard output empty, so a script never takes half a
    // list for a whole one.
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

}  // namespace
}  // namespace larder
