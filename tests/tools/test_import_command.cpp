// larder-file import and export as a user runs them: reports, rejects,
// adding to existing files, the record limit, and round trips.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "platform/disk.h"
#include "support/tool_runner.h"
#include "tools/import/imported.h"
#include "tools/import/recipe_fitting.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::read_file;
using test::run_tool;
using test::TempDir;
using test::write_file;

using test::kSetSuffixes;

std::string collection(const std::string& name) {
  return (fs::path(LARDER_SOURCE_DIR) / "tests" / "fixtures" / "import" / name).string();
}

// The path has no suffix, since the tool takes a set by its common name; tests append .R, .RA,
// .RPO and so on to reach a single file.
std::string set_of(const TempDir& dir, const std::string& name) { return (dir.path() / name).string(); }

test::ToolRun tool(const std::string& arguments) { return run_tool(arguments); }

// EXPECT is used instead of ASSERT because a fatal check can only return from a void function.
// After a failed unpack the caller goes on with whatever text came out.
std::string unpacked(const std::string& set) {
  const test::ToolRun run = tool("unpack " + quoted(set));
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

void expect_check_ok(const std::string& set) {
  const test::ToolRun run = tool("check " + quoted(set));
  EXPECT_EQ(run.status, 0) << run.out;
}

// The recipes of an unpacked set without its header (the title differs).
std::string recipes_only(const std::string& source) { return source.substr(source.find("\nrecipe: 1\n")); }

// One recipe of the source fits and one does not. The run adds the first, ends with status 3
// because of the second, and leaves the refused one in a file beside the set.
TEST(ImportCommand, ReportsEveryRecipeAndWritesTheRefusedOnesWholeToTheRejects) {
  TempDir dir;
  const std::string target = set_of(dir, "CLUB");
  const std::string src = collection("awkward.mmf");
  const test::ToolRun run = tool("import " + quoted(src) + " " + quoted(target));
  EXPECT_EQ(run.status, 3) << run.err;
  // The whole report is compared, so the order of its parts is fixed: the totals, the set with its
  // record range, the rejects file, and then each source with the recipes that need a remark. The
  // 7 after the source is a line number in that source.
  EXPECT_EQ(run.out,
            "read 2, added 1, fitted 0, refused 1\n"
            "added 1 to " +
                target +
                " (records 1-1)\n"
                "refused recipes written to " +
                target + "-rejects.mmf\n" + src + ": 2 recipes (mealmaster, utf-8)\n" + src +
                ":7: refused PARSNIP AND PEAR SOUP: ingredient 3: the text is longer than 28 columns: "
                "LB PARSNIPS, PEELED AND CUT INTO CHUNKS\n");
  // The refused recipe is the first in the collection. It is cut out from its header line to the
  // end of its end line; the 7 is the length of the searched text, the newline before MMMMM and
  // the one after it included.
  const std::string text = read_file(collection("awkward.mmf"));
  const std::size_t from = text.find("MMMMM-----");
  const std::size_t to = text.find("\nMMMMM\n") + 7;
  // The reason after the end line, where it reads as text between recipes.
  EXPECT_EQ(read_file(target + "-rejects.mmf"), text.substr(from, to - from) + "Refused: " + src +
                                                    ":7: ingredient 3: the text is longer than 28 columns: "
                                                    "LB PARSNIPS, PEELED AND CUT INTO CHUNKS\n\n");
  // The set is checked after the refusal as well, since a recipe left out must not leave traces in
  // the files.
  expect_check_ok(target);
  EXPECT_NE(unpacked(target).find("name: QUICK FLATBREAD\n"), std::string::npos);

  // --fit takes it in, cut, and says what it changed.
  const std::string fitted = set_of(dir, "FITTED");
  // With --fit nothing is refused, so the status is 0. The fitted recipe is counted under added
  // too: 2 added, 1 of them fitted.
  const test::ToolRun fit = tool("import --fit --title 'SOUP CLUB' " + quoted(src) + " " + quoted(fitted));
  EXPECT_EQ(fit.status, 0) << fit.err;
  EXPECT_NE(fit.out.find("read 2, added 2, fitted 1, refused 0\n"), std::string::npos) << fit.out;
  EXPECT_NE(fit.out.find(src + ":7: fitted PARSNIP AND PEAR SOUP (FITTED record 1): ingredient 3:"), std::string::npos);
  const std::string source = unpacked(fitted);
  // The 17 is the length of the expected first line with its newline.
  EXPECT_EQ(source.substr(0, 17), "title: SOUP CLUB\n");
  // The unit counts towards the 28 columns: LB PARSNIPS, PEELED AND CUT is 27 characters, and "
  // INTO" would make 32, so the text breaks there.
  EXPECT_NE(source.find("ingredient: 1-1/2 LB PARSNIPS, PEELED AND CUT\ningredient:  -INTO CHUNKS\n"),
            std::string::npos);
  expect_check_ok(fitted);
}

// Adding to a set with deleted records must leave the old records where they are, because a recipe
// is known by its number. The three files are read before the import so that they can be compared
// afterwards.
TEST(ImportCommand, AddingKeepsEveryRecordAndItsNumberAndTakesNoReleasedNumber) {
  TempDir dir;
  test::copy_fixture("deleted", dir.path());
  const std::string target = set_of(dir, "DELETED");
  const std::string before = read_file(target + ".R");
  const std::string instructions = read_file(target + ".RA");
  const std::string available = read_file(target + ".RAV");
  const test::ToolRun run = tool("import " + quoted(collection("page.html")) + " " + quoted(target));
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  // Records 1-6 (6 deleted, above the highest record number 5) keep their
  // text; the new ones are 7 and 8.
  EXPECT_NE(run.out.find("(records 7-8)"), std::string::npos) << run.out;
  const std::string after = read_file(target + ".R");
  // Eight records of 822 bytes each: the six that were there and the two new ones. The loop below
  // cuts pieces out of this text, so a wrong size has to end the test first.
  ASSERT_EQ(after.size(), 8u * 822);
  // The first 41 bytes of each record are left out of the comparison and may change when recipes
  // are added; the other 781 reach to the record's end, 41 + 781 = 822, and must be the same.
  for (int n = 0; n < 6; ++n)
    EXPECT_EQ(after.substr(static_cast<std::size_t>(n) * 822 + 41, 781),
              before.substr(static_cast<std::size_t>(n) * 822 + 41, 781));
  // The old instructions are still the beginning of the file, so new ones were only put after
  // them.
  EXPECT_EQ(read_file(target + ".RA").substr(0, instructions.size()), instructions);
  // The file did not change by a byte, which shows that the import used up none of the released
  // numbers.
  EXPECT_EQ(read_file(target + ".RAV"), available);
  expect_check_ok(target);
  const std::string source = unpacked(target);
  EXPECT_NE(source.find("recipe: 7\nname: GREEN RICE\n"), std::string::npos);
  EXPECT_NE(source.find("recipe: 8\nname: SPICED CHICKPEAS\n"), std::string::npos);
}

// Two ways of building a set must agree: adding recipes to an existing empty one, and writing a
// new one from the same collection. Every file of the set is compared byte for byte.
TEST(ImportCommand, AddingToAnEmptySetThroughTheStoreGivesTheBytesOfANewSet) {
  TempDir dir;
  test::copy_fixture("empty", dir.path());
  const std::string mmf = (dir.path() / "three hundred.mmf").string();
  // The collection is made by a separate program, and both imports below read the same output. The
  // blank in the file name also puts the quoting of paths to the test.
  ASSERT_EQ(std::system((quoted(LARDER_COLLECTION) + " 300 7 " + quoted(mmf)).c_str()), 0);
  const test::ToolRun added = tool("import " + quoted(mmf) + " " + quoted(set_of(dir, "EMPTY")));
  // The title is given here because the header is compared as well, and the other set already has
  // its own title.
  const test::ToolRun made = tool("import --title 'EMPTY FILE' " + quoted(mmf) + " " + quoted(set_of(dir, "NEW")));
  // The statuses are compared with each other and not with 0, since a collection of this size
  // contains recipes that are made not to fit; both runs have to refuse alike.
  ASSERT_EQ(added.status, made.status) << added.err;
  for (const char* suffix : kSetSuffixes)
    EXPECT_EQ(read_file(set_of(dir, "EMPTY") + suffix), read_file(set_of(dir, "NEW") + suffix)) << suffix;
  expect_check_ok(set_of(dir, "EMPTY"));
}

TEST(ImportCommand, TheRecordLimitRefusesTheRestOrSplitsIntoFurtherSets) {
  TempDir dir;
  const std::string full = set_of(dir, "FULL");
  ASSERT_EQ(tool("import " + quoted(collection("page.html")) + " " + quoted(full)).status, 0);
  // As if the file already ended at record 9998.
  std::string pointers = read_file(full + ".RPO");
  // Two bytes in the pointer file are overwritten with the number 9998, which leaves a single
  // number before the limit of 9999 without having to import thousands of recipes.
  pointers.replace(2 * 651, 2, pack_int16(9998));
  write_file(full + ".RPO", pointers);
  const std::string copy = set_of(dir, "SPLIT");
  // The copy is taken after the change and before the next import, so both sets start with one
  // number left and differ only in how the tool is told to go on.
  for (const char* suffix : kSetSuffixes) fs::copy_file(full + suffix, copy + suffix);

  // The order of the sources decides who gets the last number: graph.json brings one recipe and
  // takes 9999, and the two from page.html find no room.
  const std::string sources = quoted(collection("graph.json")) + " " + quoted(collection("page.html"));
  const test::ToolRun refused = tool("import " + sources + " " + quoted(full));
  EXPECT_EQ(refused.status, 3);
  EXPECT_NE(refused.out.find("read 3, added 1, fitted 0, refused 2\n"), std::string::npos) << refused.out;
  EXPECT_NE(refused.out.find("(records 9999-9999)"), std::string::npos) << refused.out;
  EXPECT_NE(refused.out.find(": refused GREEN RICE: no record number is left: FULL would hold more than 9999 records"),
            std::string::npos)
      << refused.out;
  // The recipes of an HTML page are rejected into a JSON file.
  EXPECT_NE(read_file(full + "-rejects.json").find("\"Spiced Chickpeas\""), std::string::npos);

  // With --split the same three recipes all find a place: the first fills the set up and the other
  // two become records 1 and 2 of a new set, named by adding 2 to the old name. Nothing is
  // refused, so the status is 0.
  const test::ToolRun split = tool("import --split " + sources + " " + quoted(copy));
  EXPECT_EQ(split.status, 0) << split.out;
  EXPECT_NE(split.out.find("added 2 to " + copy + "2 (records 1-2)"), std::string::npos) << split.out;
  const std::string second = unpacked(copy + "2");
  EXPECT_NE(second.find("recipe: 1\nname: GREEN RICE\n"), std::string::npos);
  expect_check_ok(copy + "2");
}

// When the encoding is named, bytes that do not fit it are an error for the whole run, not a
// reason to try another encoding.
TEST(ImportCommand, BadBytesNameTheFileLineAndByteAndNothingIsWritten) {
  TempDir dir;
  const std::string src = (dir.path() / "bad.mmf").string();
  write_file(src, "MMMMM----- Recipe\n\n      Title: Caf\xE9 Soup\n");
  const test::ToolRun run = tool("import --encoding utf-8 " + quoted(src) + " " + quoted(set_of(dir, "BAD")));
  EXPECT_EQ(run.status, 1);
  // The column counts bytes from 1: six blanks, Title:, a blank and Caf make 16, so the bad byte
  // is the 17th. It stands on the third line, after the header and an empty line.
  EXPECT_EQ(run.err, src + ":3: byte 0xE9 at column 17 is not valid UTF-8\n");
  // The missing .RNA file stands for the whole set here: the failed run did not begin to create
  // one.
  EXPECT_FALSE(fs::exists(set_of(dir, "BAD") + ".RNA"));
  // The same bytes read as Latin-1.
  const test::ToolRun latin = tool("import --encoding latin-1 " + quoted(src) + " " + quoted(set_of(dir, "BAD")));
  EXPECT_EQ(latin.status, 0) << latin.out << latin.err;
  // In Latin-1 the byte 0xE9 is a small e with an acute accent. The name is held in capitals, so
  // unpack writes the capital letter, as the two UTF-8 bytes C3 89.
  EXPECT_NE(unpacked(set_of(dir, "BAD")).find("name: CAF\xC3\x89 SOUP\n"), std::string::npos);
}

// Each line has one mistake: a missing set or source, an unknown format, layout or option, a
// missing --to, or a range that runs backwards. All of them end with status 2, which sets them
// apart from status 1 for bad input and status 3 for refused recipes.
TEST(ImportCommand, WrongCommandLines) {
  for (const char* args :
       {"import", "import only.mmf", "import --from text a.mmf B/X", "import --layout wide a B/X",
        "import --bogus a B/X", "export B/X", "export --to json", "export --to json --recipes 5-2 B/X"}) {
    const test::ToolRun run = tool(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.err.find("larder-file: try 'larder-file --help'"), std::string::npos) << args;
  }
}

TEST(ImportCommand, StandardInputEncodingsInTheReportAndNothingFoundIsAnError) {
  TempDir dir;
  const std::string page = collection("page.html");
  // A lone hyphen stands for standard input, which has no file name to tell the format from, so
  // --from names it. An HTML page is read as json for the recipe data inside it, and the report
  // says standard input in place of a path.
  const test::ToolRun piped = tool("import --from json - " + quoted(set_of(dir, "WEB")) + " <" + quoted(page));
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_NE(piped.out.find("\nstandard input: 2 recipes (json, utf-8)\n"), std::string::npos) << piped.out;
  EXPECT_NE(unpacked(set_of(dir, "WEB")).find("name: GREEN RICE\n"), std::string::npos);

  const std::string latin = (dir.path() / "latin.mmf").string();
  // These bytes cannot be UTF-8: 0xE2 would have to be followed by continuation bytes, but a plain
  // t comes next. With no encoding named, the import has to settle on latin-1 and say so.
  write_file(latin,
             "MMMMM----- Recipe\n\n      Title: P\xE2t\xE9 Maison\n\n      1 lb Pork\n\n  Bake at 350\xB0.\n\nMMMMM\n");
  const test::ToolRun told = tool("import " + quoted(latin) + " " + quoted(set_of(dir, "LATIN")));
  EXPECT_EQ(told.status, 0) << told.err;
  EXPECT_NE(told.out.find(latin + ": 1 recipe (mealmaster, latin-1)\n"), std::string::npos) << told.out;
  EXPECT_NE(unpacked(set_of(dir, "LATIN")).find("step: Bake at 350\xC2\xB0.\n"), std::string::npos);
  // The same file with the encoding named: the report must show the one asked for and not the one
  // the tool would have found by itself.
  const test::ToolRun forced = tool("import --encoding cp437 " + quoted(latin) + " " + quoted(set_of(dir, "DOS")));
  EXPECT_NE(forced.out.find(latin + ": 1 recipe (mealmaster, cp437)\n"), std::string::npos) << forced.out;

  const std::string empty = (dir.path() / "empty.mmf").string();
  // A source without a recipe is an error of its own: status 1, nothing on standard output, one
  // message for the source and one for the run, and no set created.
  write_file(empty, "no recipes here\n");
  const test::ToolRun none = tool("import " + quoted(empty) + " " + quoted(set_of(dir, "NONE")));
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err,
            empty + ": no recipe found (mealmaster, utf-8)\nlarder-file: no recipe found; nothing was imported\n");
  EXPECT_FALSE(fs::exists(set_of(dir, "NONE") + ".RNA"));
}

// Refused recipes written in their own format import again as the same
// recipes, refused again for the same reasons; links planted where the
// rejects go are replaced, never written through.
TEST(ImportCommand, RejectsImportBackAndAreNeverWrittenThroughALink) {
  TempDir dir;
  const fs::path src = dir.path() / "src";
  fs::create_directories(src);
  const std::string long_text = "1 c  Very finely chopped fresh herbs of the season";
  // The three sources carry the same overlong ingredient in three formats, so each is refused for
  // the same reason and goes to the rejects of its own format.
  write_file(src / "a.mmf", "      Title: Herb Pie\n\n      " + long_text + "\n\n  Bake.\n");
  write_file(src / "b.cook",
             "---\ntitle: Herb Soup\n---\n\nSimmer @very finely chopped fresh herbs of the season{1%cup}.\n");
  write_file(src / "c.json",
             "{\"@type\":\"Recipe\",\"name\":\"Herb Tart\",\"recipeIngredient\":[\"1 cup very finely chopped "
             "fresh herbs of the season\"]}");
  const std::string victim = (dir.path() / "victim.txt").string();
  write_file(victim, "keep me\n");
  const std::string target = set_of(dir, "HERBS");
  // The links take the very names the rejects will be written under. Two of them point at a file
  // whose text is checked afterwards, and the third stands where the directory for Cooklang
  // rejects belongs.
  for (const char* suffix : {"-rejects.mmf", "-rejects.json"}) fs::create_symlink(victim, target + suffix);
  fs::create_symlink(dir.path(), target + "-rejects");
  const test::ToolRun run = tool("import " + quoted(src.string()) + " " + quoted(target));
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.out.find("read 3, added 0, fitted 0, refused 3\n"), std::string::npos) << run.out;
  EXPECT_EQ(read_file(victim), "keep me\n");
  // The link was replaced by a real directory, so the b.cook read next lies inside it and not in
  // the directory the link pointed to.
  EXPECT_FALSE(fs::is_symlink(target + "-rejects"));
  // The reason goes in as a Cooklang comment line right after the front matter. Written as plain
  // text it would become a step when the file is imported again.
  EXPECT_EQ(read_file(target + "-rejects/b.cook"),
            "---\ntitle: Herb Soup\n---\n-- Refused: " + (src / "b.cook").string() +
                ":1: ingredient 1: the text is longer than 28 columns: CUP VERY FINELY CHOPPED FRESH HERBS OF THE "
                "SEASON\n\nSimmer @very finely chopped fresh herbs of the season{1%cup}.\n");
  // JSON has no comments, so the reason is held under a key of its own.
  EXPECT_NE(read_file(target + "-rejects.json").find("\"larderRejected\": \"Refused: "), std::string::npos);

  const std::string again = set_of(dir, "AGAIN");
  // The rejects are used as sources in all three forms, the last one a directory. The recipes must
  // be refused for the first reason again, which shows that the added reason did not become part
  // of them.
  const test::ToolRun back = tool("import " + quoted(target + "-rejects.mmf") + " " + quoted(target + "-rejects.json") +
                                  " " + quoted(target + "-rejects") + " " + quoted(again));
  EXPECT_EQ(back.status, 3) << back.err;
  for (const char* line :
       {"read 3, added 0, fitted 0, refused 3\n", ": refused HERB PIE: ingredient 1: the text",
        ": refused HERB TART: ingredient 1: the text", ": refused HERB SOUP: ingredient 1: the text"})
    EXPECT_NE(back.out.find(line), std::string::npos) << line << "\n" << back.out;
  // With --fit they go in, every word kept.
  const test::ToolRun fit = tool("import --fit " + quoted(target + "-rejects.mmf") + " " + quoted(again));
  EXPECT_EQ(fit.status, 0) << fit.err;
  // The unit takes part in the width: CUP VERY FINELY CHOPPED is 23 characters, and " FRESH" would
  // make 29, one more than the 28 allowed.
  EXPECT_NE(unpacked(again).find("ingredient: 1 CUP VERY FINELY CHOPPED\ningredient:  -FRESH HERBS OF THE SEASON\n"),
            std::string::npos);
  expect_check_ok(again);
}

// Words of a text in capitals, as Larder holds them outside the directions.
std::set<std::string> words_of(const std::string& text) {
  std::set<std::string> out;
  std::string word;
  // The blank added at the end closes the last word; without it a text ending in a letter would
  // lose that word.
  for (char c : text + " ") {
    // The cast is needed because isalnum and toupper are undefined for negative values, which a
    // byte above 0x7F can be where char is signed.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      out.insert(word);
      word.clear();
    }
  }
  return out;
}

// The words are collected from the sources by the parsers and then looked for in each export. Only
// their presence is tested, not their order or how often they occur.
TEST(ImportCommand, ImportThenExportKeepsEveryTitleIngredientAndDirectionWord) {
  TempDir dir;
  const std::string target = set_of(dir, "ALL");
  const std::vector<std::string> names = {"awkward.mmf", "supper.cook", "graph.json", "page.html"};
  std::string sources;
  for (const std::string& n : names) sources += quoted(collection(n)) + " ";
  ASSERT_EQ(tool("import " + sources + quoted(target)).status, 3);  // the parsnip soup is refused
  std::set<std::string> words;
  for (const std::string& n : names) {
    const std::string text = read_file(collection(n));
    // The ending of the name picks the parser, and what is neither .mmf nor .cook goes to the JSON
    // one, the HTML page included.
    std::vector<tool::ImportedRecipe> recipes = n.ends_with(".mmf")    ? tool::parse_mealmaster(text, n)
                                                : n.ends_with(".cook") ? tool::parse_cooklang(text, n)
                                                                       : tool::parse_json_recipes(text, n);
    for (const tool::ImportedRecipe& r : recipes) {
      // A recipe with any fitting problem is refused by an import without --fit, so its words
      // cannot be in the set and must not be asked for.
      if (!tool::fit_recipe(r, true, "").problems.empty()) continue;
      std::string all = r.title;
      for (const tool::ImportedIngredient& i : r.ingredients) all += " " + i.text;
      for (const std::string& p : r.paragraphs) all += " " + p;
      for (const std::string& w : words_of(all)) words.insert(w);
    }
  }
  // Without this the test would pass with nothing compared, should the parsers return no recipes.
  ASSERT_GT(words.size(), 100u);
  for (const char* format : {"mealmaster", "json", "cooklang"}) {
    const std::string out = (dir.path() / format).string();
    ASSERT_EQ(tool(std::string("export --to ") + format + " " + quoted(target) + " " + quoted(out)).status, 0);
    std::string exported;
    // An export may be one file or a directory with a file for each recipe, as Cooklang has it; in
    // both cases all the text is gathered before the words are looked up.
    if (fs::is_directory(out))
      for (const auto& e : fs::directory_iterator(out)) exported += read_file(e.path()) + "\n";
    else
      exported = read_file(out);
    const std::set<std::string> have = words_of(exported);
    for (const std::string& w : words) EXPECT_TRUE(have.count(w)) << format << " lost " << w;
  }
}

TEST(ImportCommand, ExportTheListedRecipesOnly) {
  TempDir dir;
  test::copy_fixture("deleted", dir.path());
  const std::string target = set_of(dir, "DELETED");
  const test::ToolRun one = tool("export --to json --recipes 3 " + quoted(target));
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_NE(one.out.find("\"name\": \"BLUEBERRY MUFFINS\""), std::string::npos) << one.out;
  EXPECT_EQ(one.out.find("BANANA BREAD"), std::string::npos) << one.out;
  // Asking for a deleted record by number is an error and not an empty export. The message names
  // the set and the record.
  const test::ToolRun deleted = tool("export --to json --recipes 2 " + quoted(target));
  EXPECT_EQ(deleted.status, 1);
  EXPECT_EQ(deleted.err, "larder-file: DELETED: record 2 is not a recipe in use\n");
}

TEST(ImportCommand, ExportWritesEachFormatAsDocumented) {
  const std::string set = (test::fixture_dir("deleted") / "DELETED").string();
  // With no output path the export goes to standard output, where it can be compared in full.
  // Larder's own fields follow the directions as lines with a label, since the format has no place
  // for them.
  const test::ToolRun mm = tool("export --to mealmaster --recipes 1 " + quoted(set));
  EXPECT_EQ(mm.status, 0) << mm.err;
  EXPECT_EQ(mm.out,
            "MMMMM----- Recipe via larder-file\n\n"
            "      Title: BANANA BREAD\n"
            " Categories: BREAKFAST, SNACK, DESSERT, ROOM, EASY, BAKED, AMERICAN, FRUIT\n"
            "      Yield: 8\n\n"
            "      3    RIPE BANANAS\n\n"
            "Mash the bananas.\n\n"
            "Key Ingredient: BANANAS\nKey Word: BAKED\nCuisine: AMERICAN\nSource: FAMILY RECIPE\nFood Group: FRUIT\n"
            "Meal(s): BREAKFAST, SNACK\nCourse(s): DESSERT\nTemperature(s): ROOM\nEffort: EASY\nTime: 1:00\n"
            "MMMMM\n\n");
  EXPECT_EQ(mm.err, "");  // it reads back as the same lines

  TempDir dir;
  const std::string out = (dir.path() / "cook").string();
  const test::ToolRun cook = tool("export --to cooklang --recipes 1 " + quoted(set) + " " + quoted(out));
  EXPECT_EQ(cook.out, "exported 1 recipe to " + out + "/\n");
  // The file name is the record number in four digits followed by the recipe's name in small
  // letters with hyphens for blanks: record 1, BANANA BREAD, gives 0001-banana-bread.
  EXPECT_EQ(read_file(fs::path(out) / "0001-banana-bread.cook"),
            "---\ntitle: BANANA BREAD\nservings: 8\nkey ingredient: BANANAS\nkey word: BAKED\ncuisine: AMERICAN\n"
            "source: FAMILY RECIPE\nfood group: FRUIT\nmeals: BREAKFAST, SNACK\ncourses: DESSERT\n"
            "temperatures: ROOM\neffort: EASY\ntime: 1:00\n---\n\n"
            "= Ingredients\n\n@RIPE BANANAS{3}\n\n= Method\n\nMash the bananas.\n\n");

  const test::ToolRun json = tool("export --to json --recipes 1 " + quoted(set));
  // The course alone becomes the category, and the other choices and keys are joined into the
  // keywords. The time 1:00 turns into the ISO 8601 duration PT1H.
  EXPECT_NE(json.out.find("\"recipeCategory\": [\n      \"DESSERT\"\n    ],\n"
                          "    \"keywords\": \"BREAKFAST, SNACK, ROOM, EASY, BAKED, FRUIT\",\n"
                          "    \"totalTime\": \"PT1H\",\n"),
            std::string::npos)
      << json.out;
}

// A collection of 2,000 recipes, each either in the new file
// or in the rejects file with its reason; the file passes check; export and
// import again give the same recipes in every format.
TEST(ImportCommand, TwoThousandRecipesAndBackInEveryFormat) {
  TempDir dir;
  const std::string mmf = (dir.path() / "collection.mmf").string();
  ASSERT_EQ(std::system((quoted(LARDER_COLLECTION) + " 2000 20261222 " + quoted(mmf)).c_str()), 0);
  const std::string target = set_of(dir, "BIG");
  const test::ToolRun run = tool("import " + quoted(mmf) + " " + quoted(target));
  // Status 3 is the expected end here, since the collection contains recipes that are meant to be
  // refused.
  ASSERT_EQ(run.status, 3) << run.err;
  int added = 0, refused = 0;
  // sscanf returns how many numbers it read, so a result of 2 also proves that the fixed words up
  // to the second number match, among them that nothing was fitted.
  ASSERT_EQ(std::sscanf(run.out.c_str(), "read 2000, added %d, fitted 0, refused %d", &added, &refused), 2) << run.out;
  EXPECT_EQ(added + refused, 2000);
  // Only the recipes the collection makes not to fit are refused: those
  // numbered 17 modulo 40 (too many ingredients) or 31 modulo 60 (a text
  // too long); every two-column block, at column 42 or 41, goes in.
  int meant = 0;
  // Each comparison adds 0 or 1. Up to 2000 there are 50 numbers that are 17 modulo 40 and 33 that
  // are 31 modulo 60. None is both, because they leave 17 and 11 modulo 20, so 83 are refused and
  // 1917 added.
  for (int n = 1; n <= 2000; ++n) meant += n % 40 == 17 || n % 60 == 31;
  EXPECT_EQ(refused, meant);
  const std::string rejects = read_file(target + "-rejects.mmf");
  std::size_t reasons = 0;
  // The step at the end of the loop moves past the newline just found; otherwise the same place
  // would be found forever.
  for (std::size_t at = 0; (at = rejects.find("\nRefused: ", at)) != std::string::npos; ++at) ++reasons;
  // A reason on the very first line has no newline before it and would be missed by the search, so
  // it is counted separately.
  EXPECT_EQ(static_cast<int>(reasons) + (rejects.rfind("Refused: ", 0) == 0 ? 1 : 0), refused);
  expect_check_ok(target);
  const std::string original = recipes_only(unpacked(target));
  // The highest record carries the number of added recipes, so refused ones left no gaps in the
  // numbering.
  EXPECT_NE(original.find("\nrecipe: " + std::to_string(added) + "\n"), std::string::npos);
  for (const char* format : {"mealmaster", "json", "cooklang"}) {
    const std::string out = (dir.path() / (std::string("export.") + format)).string();
    const test::ToolRun exported =
        tool(std::string("export --to ") + format + " " + quoted(target) + " " + quoted(out));
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "exported " + std::to_string(added) + " recipes to " + out +
                                (std::string(format) == "cooklang" ? "/" : "") + "\n");
    // The set is named after the first letter of the format, BM, BJ or BC, so the three rounds do
    // not add to one another.
    const std::string back = set_of(dir, std::string("B") + static_cast<char>(std::toupper(format[0])));
    // Status 0 means that nothing was refused: whatever the tool exports it also has to take back
    // without --fit.
    ASSERT_EQ(tool("import " + quoted(out) + " " + quoted(back)).status, 0) << format;
    // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print two texts of
    // nearly two thousand recipes.
    EXPECT_TRUE(recipes_only(unpacked(back)) == original) << format;
  }
}

}  // namespace
}  // namespace larder
