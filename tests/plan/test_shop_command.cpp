// larder-file shop and show as a user runs them, on the fixture SHOP:
// the text and JSON lists, the printed job, the small files, the errors,
// and reading a set a program holds or a save left cut short.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "format/record_bytes.h"
#include "platform/file_lock.h"
#include "platform/journal.h"
#include "support/tool_runner.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::read_file;
using test::run_tool;
using test::write_file;

// Google Test builds a new object, and so a new folder and a new copy of the set, for each test. A
// test may therefore alter records, add files or take away modes without touching the next one.
class ShopCommand : public ::testing::Test {
 protected:
  ShopCommand() {
    test::copy_fixture("shop", drive());
    // No file of the user's own, and none installed, unless a test puts one.
    setenv("XDG_CONFIG_HOME", (tmp.path() / "config").c_str(), 1);
    // What neither line names, FLOUR for one, has to end up under OTHER. The file says EGG where
    // the list prints EGGS, so singular and plural must meet.
    write_file(file("aisles.txt"), "DAIRY AND EGGS: BUTTER, EGG, GRUYERE\nPRODUCE: ONION\n");
    write_file(file("empty.txt"), "");
  }
  fs::path drive() const { return tmp.path() / "B"; }
  fs::path file(const std::string& name) const { return tmp.path() / name; }
  // A set is named by its folder and base name, without an extension.
  std::string set() const { return quoted((drive() / "SHOP").string()); }
  // The small files named, so that no installed file applies.
  std::string files() const {
    // Each option starts with a blank and the last one ends without, which is why shop() puts a
    // blank of its own before args.
    return " --aisles " + quoted(file("aisles.txt").string()) + " --synonyms " + quoted(file("empty.txt").string()) +
           " --density " + quoted(file("empty.txt").string());
  }
  // A test that wants a file from the config folder to apply cannot go through here, as these
  // options name others in its place; it calls run_tool itself.
  test::ToolRun shop(const std::string& args) { return run_tool("shop " + set() + files() + " " + args); }

  test::TempDir tmp;
};

// What "1:8 2" must give. Recipe 1 is written for 4, so its amounts double: 2 TBSP of butter
// become 4, or 12 TSP, and recipe 2 adds 1/3 CUP, or 16 TSP. The 28 TSP are written as 1/2 CUP
// (24) + 1 TBSP (3) + 1 TSP (1). Onions are 2 + 3 = 5. Several tests compare with this text byte
// for byte, so a change to recipe 1 or 2 of the fixture must be worked out here too.
constexpr const char* kList =
    "Shopping list from SHOP TESTS (SHOP), 2 recipes:\n"
    "     1  TOMATO SOUP                     for 8 (serves 4)\n"
    "     2  ONION TART                      serves 6\n"
    "\n"
    "DAIRY AND EGGS\n"
    "[ ] BUTTER                        1/2 CUP + 1 TBSP + 1 TSP  (MELTED)\n"
    "[ ] EGGS                          2\n"
    "[ ] GRUYERE                       100 G  (GRATED)\n"
    "\n"
    "PRODUCE\n"
    "[ ] ONION                         5  (CHOPPED; LG; SLICED)\n"
    "\n"
    "OTHER\n"
    "[ ] CANNED TOMATOES               3-1/2 LB\n"
    "[ ] FLOUR                         1 CUP + 1 TBSP\n"
    "[ ] STOCK                         3 CUP\n"
    "\n"
    "Listed as written, not summed:\n"
    "[ ] SALT AND PEPPER  (recipe 1)\n"
    "[ ] FOR THE TOPPING:  (recipe 2)\n";

TEST_F(ShopCommand, TheTextListSumsByAisleWithTheRecipesOnTop) {
  const test::ToolRun run = shop("1:8 2");
  EXPECT_EQ(run.status, 0) << run.err;
  // Checked apart from the status, since a run can succeed and still print a notice, as it does
  // for a set held elsewhere.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, kList);
}

TEST_F(ShopCommand, JsonHasTheShapeScriptsRead) {
  // Recipe 4 brings two cases that 1 and 2 lack: no servings, which must come out as null, and
  // flour by weight.
  const test::ToolRun run = shop("--to json 1:8 2 4");
  ASSERT_EQ(run.status, 0) << run.err;
  // ordered_json keeps the keys in the order of the text. Plain json would sort them, and the key
  // lists and dump() texts below would no longer show what the tool wrote.
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(run.out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : j.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"recipes", "items", "unsummed", "covered"}));
  EXPECT_EQ(j["recipes"][0].dump(), R"({"number":1,"name":"TOMATO SOUP","serves":4,"servings":8})");
  EXPECT_EQ(j["recipes"][2].dump(), R"({"number":4,"name":"PANTRY BREAD","serves":null,"servings":null})");
  const auto& butter = j["items"][0];
  std::vector<std::string> item_keys;
  for (const auto& [key, value] : butter.items()) item_keys.push_back(key);
  // Just the first six keys are held to an order; "lines" comes after them and is looked up by
  // name.
  EXPECT_EQ(std::vector<std::string>(item_keys.begin(), item_keys.begin() + 6),
            (std::vector<std::string>{"ingredient", "aisle", "notes", "from", "amounts", "approximate"}));
  EXPECT_EQ(butter["ingredient"], "BUTTER");
  EXPECT_EQ(butter["aisle"], "DAIRY AND EGGS");
  EXPECT_EQ(butter["from"].dump(), "[1,2]");
  // The same 28 TSP as in kList. Quantities are strings, so a fraction such as 1/2 stays exact.
  EXPECT_EQ(
      butter["amounts"].dump(),
      R"([{"quantity":"1/2","unit":"CUP","approximate":false},{"quantity":"1","unit":"TBSP","approximate":false},)"
      R"({"quantity":"1","unit":"TSP","approximate":false}])");
  EXPECT_EQ(butter["approximate"], false);
  EXPECT_EQ(butter["lines"].dump(), "[[1,1],[2,1]]");
  // Flour by volume and by weight: no density is named, so side by side.
  const auto flour =
      std::find_if(j["items"].begin(), j["items"].end(), [](const auto& i) { return i["ingredient"] == "FLOUR"; });
  ASSERT_NE(flour, j["items"].end());
  // 1 CUP and 1 TBSP come from recipe 2, and 500 G from recipe 4.
  EXPECT_EQ((*flour)["amounts"].size(), 3u);
  EXPECT_EQ((*flour)["amounts"][2].dump(), R"({"quantity":"500","unit":"G","approximate":false})");
  EXPECT_EQ(j["unsummed"][0].dump(), R"({"text":"SALT AND PEPPER","from":[1],"lines":[[1,5]]})");
  EXPECT_EQ(j["covered"].dump(), "[]");
  // Nothing in it is a decimal.
  EXPECT_EQ(run.out.find('.'), std::string::npos);
}

TEST_F(ShopCommand, ThePantryAndTheUsersOwnFilesApply) {
  fs::create_directories(tmp.path() / "config" / "larder");
  write_file(tmp.path() / "config" / "larder" / "aisles.txt", "BAKING: FLOUR, YEAST\n");
  write_file(file("pantry.txt"), "# at hand\nSALT\nFLOUR 2 CUPS\nWATER\n");
  // --aisles is left out so that the file just written under config applies. It replaces the
  // fixture's aisles rather than adding to them, which is why BUTTER and GRUYERE land under OTHER.
  // --density stays named and empty, so that flour by weight and by volume are kept apart.
  const test::ToolRun run = run_tool("shop " + set() + " --density " + quoted(file("empty.txt").string()) +
                                     " --pantry " + quoted(file("pantry.txt").string()) + " 2 4");
  EXPECT_EQ(run.status, 0) << run.err;
  // SALT and WATER stand in the pantry without an amount and cover whatever is asked. FLOUR 2 CUPS
  // covers the 1 CUP + 1 TBSP of recipe 2 but not the 500 G of recipe 4, as no density turns one
  // into the other. Flour is therefore both on the list and in the pantry part.
  EXPECT_EQ(run.out,
            "Shopping list from SHOP TESTS (SHOP), 2 recipes:\n"
            "     2  ONION TART                      serves 6\n"
            "     4  PANTRY BREAD                    as written\n"
            "\n"
            "BAKING\n"
            "[ ] FLOUR                         500 G\n"
            "[ ] YEAST                         1 PKG\n"
            "\n"
            "OTHER\n"
            "[ ] BUTTER                        1/3 CUP  (MELTED)\n"
            "[ ] EGG                           2\n"
            "[ ] GRUYERE                       100 G  (GRATED)\n"
            "[ ] ONIONS                        3  (LG; SLICED)\n"
            "\n"
            "Listed as written, not summed:\n"
            "[ ] FOR THE TOPPING:  (recipe 2)\n"
            "\n"
            "In the pantry:\n"
            "    FLOUR                         1 CUP + 1 TBSP\n"
            "    SALT                          1 TSP\n"
            "    WATER                         300 ML\n");
}

TEST_F(ShopCommand, UnitsBothShowsMetricBeside) {
  const test::ToolRun run = shop("--units both 1");
  EXPECT_EQ(run.status, 0) << run.err;
  // 2 TBSP are 29.6 ML, shown as 30; 1-3/4 LB are 793.8 G, shown as 794; 1-1/2 CUP are 354.9 ML,
  // shown as 355.
  EXPECT_NE(run.out.find("[ ] BUTTER                        2 TBSP (~30 ML)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("[ ] CANNED TOMATOES               1-3/4 LB (~794 G)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("[ ] STOCK                         1-1/2 CUP (~355 ML)\n"), std::string::npos) << run.out;
}

TEST_F(ShopCommand, WhereFindsWhatTheSearchFinds) {
  // Written in lower case here and as BAKED further down: both must find the same two recipes.
  const test::ToolRun run = shop("--to json --where key-word=baked");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  ASSERT_EQ(j["recipes"].size(), 2u);
  EXPECT_EQ(j["recipes"][0]["number"], 2);
  EXPECT_EQ(j["recipes"][1]["number"], 4);
  // Recipe 3 is deleted: its key ingredient matches, yet it is no recipe.
  const test::ToolRun tomatoes = shop("--to json --where key-ingredient=TOMATOES --where ingredient=STOCK");
  ASSERT_EQ(tomatoes.status, 0) << tomatoes.err;
  EXPECT_EQ(nlohmann::json::parse(tomatoes.out)["recipes"].size(), 1u);
  // A recipe named too is listed once, with the servings named.
  const test::ToolRun both = shop("--to json --where key-word=BAKED 2:12");
  ASSERT_EQ(both.status, 0) << both.err;
  const nlohmann::json b = nlohmann::json::parse(both.out);
  ASSERT_EQ(b["recipes"].size(), 2u);
  // The 12 of "2:12" wins over the 6 that the recipe is written for, although the search finds
  // that recipe as well.
  EXPECT_EQ(b["recipes"][0]["servings"], 12);
}

// A command line that must fail. The message is compared with the beginning of the error text, so
// a row ending in a line feed fixes the whole first line and a row without one just its start.
// Status 2 means that the command line itself is wrong, status 1 that the set or a file does not
// allow what was asked.
struct ErrorCase {
  const char* args;
  int status;
  const char* message;
};

TEST_F(ShopCommand, ErrorsStopWithTheReasonAndWriteNothing) {
  write_file(file("bad-pantry.txt"), "SALT\nFLOUR 2 BUCKETS\n");
  write_file(file("bad-aisles.txt"), "PRODUCE ONION\n");
  const std::string pantry = quoted(file("bad-pantry.txt").string());
  const std::string aisles = quoted(file("bad-aisles.txt").string());
  // In "1 5" the good recipe comes first, and still nothing of it may be printed before 5 is
  // refused. In "1 1-2" the range takes in recipe 1 a second time. Recipe 4 has no servings, so
  // "4:8" has nothing to work out a factor from.
  const std::vector<ErrorCase> cases = {
      {"3", 1, "larder-file: SHOP: record 3 is not a recipe in use\n"},
      {"1 5", 1, "larder-file: SHOP: record 5 is not a recipe in use\n"},
      {"4:8", 1, "larder-file: SHOP: record 4 gives no servings to make it for 8 from\n"},
      {"1:x", 2, "larder-file: the servings in '1:x' must be a whole number of servings from 1 to 999, not 'x'\n"},
      {"1:", 2, "larder-file: the servings in '1:' must be a whole number of servings from 1 to 999, not ''\n"},
      {"1 1-2", 2, "larder-file: recipe 1 is named twice\n"},
      {"--where name=ZZ", 1, "larder-file: no recipe of SHOP matches the --where criteria\n"},
      {"--where colour=RED", 2, "larder-file: --where: no field 'colour'"},
      {"--units imperial 1", 2, "larder-file: --units wants as-written, us, metric or both, not 'imperial'\n"},
      {"--printer-mode raw 1", 2, "larder-file: --printer-mode goes with --printer\n"},
      {"", 2, "larder-file: shop needs the recipes"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.args);
    const test::ToolRun run = shop(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, std::string(c.message).size()), c.message);
    if (c.status == 2) {
      EXPECT_NE(run.err.find("try 'larder-file shop --help'"), std::string::npos);
    }
  }
  const test::ToolRun bad_pantry = run_tool("shop " + set() + " --pantry " + pantry + " 1");
  EXPECT_EQ(bad_pantry.status, 1);
  EXPECT_EQ(bad_pantry.out, "");
  EXPECT_EQ(bad_pantry.err, "larder-file: " + file("bad-pantry.txt").string() + ":2: \"BUCKETS\" is no unit\n");
  const test::ToolRun bad_aisles = run_tool("shop " + set() + " --aisles " + aisles + " 1");
  EXPECT_EQ(bad_aisles.err,
            "larder-file: " + file("bad-aisles.txt").string() + ":1: an aisle is written AISLE: NAME, NAME, ...\n");
  // A file named on the command line must exist. One that is neither named nor present in the
  // config folder is no error: the pantry test runs without any synonyms file.
  const test::ToolRun missing = run_tool("shop " + set() + " --synonyms " + quoted(file("none.txt").string()) + " 1");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "larder-file: " + file("none.txt").string() + ": cannot be read\n");
}

TEST_F(ShopCommand, PrintingIsAJobOfItsOwnPaginatedLikeTheProgramsLists) {
  const std::string printed = file("printer.txt").string();
  const test::ToolRun run = shop("--printer " + quoted(printed) + " 1:8 2");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // Five line feeds go ahead of the list; after them the page holds the same text as the screen
  // would.
  EXPECT_EQ(read_file(printed), std::string(5, '\n') + kList);
  // Raw, as a printer of the code page takes it: the file's line end (a
  // line feed, its printer setup does not feed by itself) and the return.
  const std::string raw = file("raw.prn").string();
  ASSERT_EQ(shop("--printer " + quoted(raw) + " --printer-mode raw 1:8 2").status, 0);
  std::string expected = kList;
  std::string crlf;
  // Despite the name, the line feed comes first and the return after it, for each line end.
  for (char c : expected) crlf += c == '\n' ? std::string("\n\r") : std::string(1, c);
  EXPECT_EQ(read_file(raw), std::string("\n\r\n\r\n\r\n\r\n\r") + crlf);
  // A command that fails is a printer fault; its log goes to the current
  // folder, here the test's own.
  const fs::path was = fs::current_path();
  // The current folder belongs to the whole process, so it is put back right after the run, before
  // anything is checked.
  fs::current_path(tmp.path());
  const test::ToolRun failed = shop("--printer '|exit 3' 1");
  fs::current_path(was);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  // rfind with position 0 can match only at the very start, so this asks how the text begins.
  EXPECT_EQ(failed.err.rfind("larder-file: ", 0), 0u) << failed.err;
  EXPECT_TRUE(fs::exists(file("printer-errors.log")));
}

TEST_F(ShopCommand, ItReadsASetAProgramHoldsAndFinishesASaveCutShort) {
  // A program has the file open for writing: the list is made all the same.
  FileLock program;
  ASSERT_TRUE(program.acquire(drive() / "SHOP.RPO", LockByte::session, true, LockWait::no));
  const test::ToolRun held = shop("1:8 2");
  EXPECT_EQ(held.status, 0) << held.err;
  EXPECT_EQ(held.out, kList);
  EXPECT_EQ(held.err, "larder-file: SHOP is open for writing elsewhere\n");
  // Released before the second half, because the notice of a held set would otherwise join the
  // error text that is compared in full below.
  program.release();

  // Recipe 1's butter doubled by a save whose journal is whole.
  const std::string records = read_file(drive() / "SHOP.R");
  std::string after = records.substr(0, kFullRecordLength);
  const std::size_t at = after.find("2 TBSP BUTTER");
  ASSERT_NE(at, std::string::npos);
  // Both texts are 13 characters long, so the record keeps its length and what follows the butter
  // keeps its place.
  after.replace(at, 13, "4 TBSP BUTTER");
  // Only the journal is written. SHOP.R still says 2 TBSP, as after a save stopped before it
  // reached the records. The entry gives the file, the record length, the record number and the
  // new bytes.
  write_file(drive() / "SHOP.RJN",
             encode_journal({{".R", kFullRecordLength, 1, after}}, test::stamp_of(drive() / "SHOP.RNA")));
  const test::ToolRun finished = shop("1");
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_EQ(finished.err, "larder-file: SHOP: finished a save that was cut short, from SHOP.RJN\n");
  // 4 TBSP are printed as 1/4 CUP; 2 TBSP here would mean that the journal had been passed over.
  EXPECT_NE(finished.out.find("[ ] BUTTER                        1/4 CUP\n"), std::string::npos) << finished.out;
}

TEST_F(ShopCommand, ItReadsASetItMayNotWrite) {
  for (const auto& entry : fs::directory_iterator(drive()))
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const test::ToolRun run = shop("1:8 2");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kList);
}

// Recipe 1 made for 6 instead of 4, so each amount is taken 1-1/2 times. Tomatoes go from 1-3/4 LB
// to 2-5/8, written 2-1/2 LB + 2 OZ, and their 1190.7 G are written 1 KG + 191 G. SALT AND PEPPER
// has no amount and stays as it is. The label of an empty field ends at its colon, with no blanks
// after it.
constexpr const char* kShown =
    "Recipe 1 of SHOP TESTS (SHOP)\n"
    "\n"
    " 1. Name:           TOMATO SOUP\n"
    " 2. Key Ingred:     TOMATOES\n"
    " 3. Key Word:       SIMMERED\n"
    " 4. Cuisine:        AMERICAN\n"
    " 5. Source:         FAMILY RECIPE\n"
    " 6. Food Group:     VEGETABLE\n"
    " 7. Meal(s):        LUNCH, DINNER\n"
    " 8. Course(s):      SOUP\n"
    " 9. Temperature(s): HOT\n"
    "10. Effort:         EASY\n"
    "11. Time:           :40\n"
    "12. Occasion:\n"
    "13. Comments:       GOOD WITH GRILLED CHEESE\n"
    "14. Comments:\n"
    "\n"
    "15. Serves:         6 (written for 4)\n"
    "\n"
    "Ingredients:\n"
    "  3 TBSP (~44 ML) BUTTER\n"
    "  1-1/2 ONION, CHOPPED\n"
    "  2-1/2 LB + 2 OZ (~1 KG + 191 G) CANNED TOMATOES\n"
    "  2-1/4 CUP (~532 ML) STOCK\n"
    "  SALT AND PEPPER\n"
    "\n"
    "Instructions:\n"
    "  Soften the onion in the butter, 5 minutes.\n"
    "  Add the tomatoes and stock; simmer 20 minutes.\n"
    "\n"
    "  Blend smooth and season to taste.\n";

TEST_F(ShopCommand, ShowWritesOneRecipeRescaledInKitchenMeasures) {
  const test::ToolRun run = run_tool("show --servings 6 --units both " + set() + " 1");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kShown);
  // "1:6" means the same as --servings 6, and an option may follow the recipe or take its value
  // after an equals sign.
  EXPECT_EQ(run_tool("show " + set() + " 1:6 --units=both").out, kShown);
  const std::string printed = file("show.txt").string();
  ASSERT_EQ(run_tool("show --servings 6 --units both --printer " + quoted(printed) + " " + set() + " 1").status, 0);
  EXPECT_EQ(read_file(printed), std::string(5, '\n') + kShown);
  // As written, the amounts still pass through the one formatter.
  const test::ToolRun written = run_tool("show " + set() + " 2");
  // The leading line feed ties the match to the start of a line, and two lines in one search text
  // prove that they follow each other.
  EXPECT_NE(written.out.find("\n  1/3 CUP BUTTER, MELTED\n  3 LG ONIONS, SLICED\n"), std::string::npos) << written.out;
  EXPECT_NE(written.out.find("\n  FOR THE TOPPING:\n  100 G GRUYERE, GRATED\n"), std::string::npos) << written.out;
}

TEST_F(ShopCommand, ShowErrors) {
  // SET stands for the fixture's set.
  const std::vector<ErrorCase> cases = {
      {"SET 3", 1, "larder-file: SHOP: record 3 is not a recipe in use\n"},
      {"--servings 8 SET 4", 1, "larder-file: SHOP: record 4 gives no servings to make it for 8 from\n"},
      {"--servings 0 SET 1", 2, "larder-file: --servings must be a whole number of servings from 1 to 999, not '0'\n"},
      {"SET 1-3", 2, "larder-file: show shows one recipe, not the range 1-3\n"},
      {"SET", 2, "larder-file: show needs DIR/NAME and one record number\n"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.args);
    std::string args = c.args;
    // Every row must hold the word SET, 3 characters long: without it find() returns npos and
    // replace() throws.
    args.replace(args.find("SET"), 3, set());
    const test::ToolRun run = run_tool("show " + args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, std::string(c.message).size()), c.message);
  }
}

}  // namespace
}  // namespace larder
