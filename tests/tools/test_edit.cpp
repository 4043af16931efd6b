// larder-file new, add and edit: recipes read as a cook types them, the
// editor's rounds, and the commands as a user runs them (the editor a
// script that types for them).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

#include "store/set_lock.h"
#include "support/tool_runner.h"
#include "tools/edit/editor_session.h"
#include "tools/edit/recipe_entry.h"
#include "tools/set/file_set.h"
#include "tools/set/unpack.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::read_file;
using test::run_tool;
using test::TempDir;
using test::write_file;
using tool::Entries;
using tool::read_entries;

std::string block(const std::string& lines) {
  return "recipe:\nname: apple pie\nkey-ingredient: apples\nkey-word: baked\ncuisine: american\nsource: home\n" + lines;
}

// The one recipe of a block, or its first problem as the test's failure.
RecipeLines read_one(const std::string& text, bool full = true) {
  const Entries e = read_entries(text, full);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(e.problems.empty()) << e.problems.front().line << ": " << e.problems.front().reason;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in a
  // function that returns one. The test runs on after a failure, and the next line guards the
  // index for that case.
  EXPECT_EQ(e.recipes.size(), 1u);
  return e.recipes.empty() ? RecipeLines{} : e.recipes[0].lines;
}

// Joins the problems in the order read_entries lists them, one "line: reason" to a line, so a
// comparison with the result checks their order and number as well as their wording.
std::string problems_of(const std::string& text, bool full = true) {
  std::string out;
  for (const tool::EntryProblem& p : read_entries(text, full).problems)
    out += std::to_string(p.line) + ": " + p.reason + "\n";
  return out;
}

TEST(RecipeEntry, IngredientLinesAreStoredAsTheFormStoresThem) {
  // The first character of a stored line tells the two kinds apart: a line with a quantity starts
  // with it, and a line without one starts with a blank. Whole number and fraction are joined by a
  // hyphen, so "2 ¾ cups sugar" becomes "2-3/4 CUPS SUGAR". Accented letters become single code
  // page 437 bytes. The literals are split after some escapes because a following letter such as c
  // would be read as another hex digit.
  const std::pair<const char*, const char*> cases[] = {
      {"1 1/2 cups flour", "1-1/2 CUPS FLOUR"},
      {"1-1/2 cups flour", "1-1/2 CUPS FLOUR"},
      {"0.5 cup milk", "1/2 CUP MILK"},
      {".25 tsp salt", "1/4 TSP SALT"},
      {"1.125 lb butter", "1-1/8 LB BUTTER"},
      {"\xC2\xBD tsp salt", "1/2 TSP SALT"},
      {"1\xC2\xBD cups stock", "1-1/2 CUPS STOCK"},
      {"2 \xC2\xBE cups sugar", "2-3/4 CUPS SUGAR"},
      {"10/16 oz cream", "10/16 OZ CREAM"},  // the form takes it as typed
      {"3   eggs", "3 EGGS"},
      {"salt and pepper", " SALT AND PEPPER"},     // no quantity
      {" 350 degrees oven", " 350 DEGREES OVEN"},  // a blank first: no quantity
      {"cr\xC3\xA8me fra\xC3\xAE"
       "che",
       " CR\x8A"
       "ME FRA\x8C"
       "CHE"},  // accents keep their case, as the form keeps them
      {"", ""},
  };
  for (const auto& [typed, stored] : cases) {
    const tool::TypedIngredient t = tool::typed_ingredient(typed);
    EXPECT_EQ(t.problem, "") << typed;
    EXPECT_EQ(t.line, stored) << typed;
  }
  // Each entry breaks one rule. A decimal must equal a kitchen fraction, so 0.125 would do and
  // 0.33 does not. The length limit applies to the quantity as it would be stored: "12 5/16"
  // becomes "12-5/16", which is 7 characters against the 6 allowed.
  const std::pair<const char*, const char*> refused[] = {
      {"0 eggs", "a quantity must be more than 0"},
      {"0.33 cup milk", "0.33 is not a kitchen fraction; write it as one (as 1/3)"},
      {"1-2 eggs", "1-2 is not a quantity the form takes (as 2, 3/4, 1-1/2, 0.5 or \xC2\xBD)"},
      {"12 5/16 lb", "the quantity 12-5/16 is longer than the form's 6 characters"},
      {"2", "an ingredient line needs its text after the quantity"},
      {"2 cups of the very finest stoneground flour", "the ingredient text is longer than 28 characters"},
      {"2 \xE2\x82\xAC", "U+20AC has no code page 437 form"},
  };
  for (const auto& [typed, reason] : refused) EXPECT_EQ(tool::typed_ingredient(typed).problem, reason) << typed;
}

TEST(RecipeEntry, FieldsInAnyCaseAndOrderChoicesAsWordsOrDigits) {
  // Keys match whether their words are joined by a hyphen, a blank or an underscore, and in either
  // case. Comment lines and blank lines are skipped, and the number after "recipe:" is accepted
  // without a problem.
  const RecipeLines l = read_one(
      "# a comment\n\nrecipe: 12\nSource: Home\nname: apple pie\nKey Ingredient: apples\nkey_word: baked\n"
      "cuisine: american\nmeals: lunch, DINNER\ncourses: hors d'oeuvre main\ntemperatures: 41\neffort: easy\n"
      "time: 1 hr\ncomments: serve warm\ncomments: keeps two days\nserves: 2-3\n"
      "ingredient: 6 apples\ningredient:\ningredient: pastry\nstep: Heat the oven.\nstep:  Indented stays.\n");
  const std::vector<std::string> want = {
      "",  "APPLE PIE", "APPLES", "BAKED",      "AMERICAN",       "HOME", "",         "34", "13",     "41",
      "1", "1 HR",      "",       "SERVE WARM", "KEEPS TWO DAYS", "2-3",  "6 APPLES", "",   " PASTRY"};
  // Starts at 1 because the form's lines are numbered from 1; slot 0 of the list is only a filler.
  for (std::size_t n = 1; n < want.size(); ++n) EXPECT_EQ(l[n], want[n]) << "line " << n;
  EXPECT_EQ(l[32], "Heat the oven.");
  EXPECT_EQ(l[33], " Indented stays.");

  // Several recipes; a template left empty is no recipe.
  const Entries two = read_entries(block("") + block("meals: 7\n") + "recipe:\nname:\nsource:\n", true);
  // The third block has only empty values. It must give neither a recipe nor complaints about
  // missing keys, otherwise a template saved untouched would be refused.
  EXPECT_TRUE(two.problems.empty());
  ASSERT_EQ(two.recipes.size(), 2u);
  EXPECT_EQ(two.recipes[1].lines[7], "7");
  EXPECT_EQ(two.recipes[1].line, 7);
}

TEST(RecipeEntry, WhatTheFormRefusesIsNamedByItsLine) {
  EXPECT_EQ(problems_of("name: soup\n"),
            "1: a recipe begins with a \"recipe:\" line\n"
            "1: key-ingredient is needed: an index is built on it\n"
            "1: key-word is needed: an index is built on it\n"
            "1: cuisine is needed: an index is built on it\n"
            "1: source is needed: an index is built on it\n");
  // The added lines run from 7 to 17, and one bad line does not stop the reading of the next. The
  // third comments line is the one named, at 16, and the step is 48 characters, one over the
  // limit.
  EXPECT_EQ(problems_of(block("title: MINE\nmeals: supper\ncourses: 123\neffort: 4\nserves: 0\nname: again\n"
                              "frobs: 2\ncomments: a\ncomments: b\ncomments: c\nstep: " +
                              std::string(48, 'x') + "\n")),
            "7: title belongs to the header, which larder-file new writes\n"
            "8: meals: SUPPER is not one of BREAKFAST, BRUNCH, LUNCH, DINNER, SNACK, PARTY, PICNIC\n"
            "9: courses holds at most 2 choices\n"
            "10: effort takes the codes 1 to 3 or the words EASY, AVERAGE, DIFFICULT\n"
            "11: serves must begin with a number of 1 or more\n"
            "12: name is given twice\n"
            "13: unknown key frobs\n"
            "16: more than two comments lines\n"
            "17: step is longer than 47 characters\n");
  // "1 pie" fails on its first character and "a1" on its second. The one-letter values b, c and d
  // pass, so a key may be a single letter.
  EXPECT_EQ(problems_of("recipe:\nname: 1 pie\nkey-ingredient: a1\nkey-word: b\ncuisine: c\nsource: d\n"),
            "2: name must begin with a letter A-Z, followed by a letter or a blank\n"
            "3: key-ingredient must begin with a letter A-Z, followed by a letter or a blank\n");
  // Passing false reads the text for the short layout, where lines that are valid in the full
  // layout become problems.
  EXPECT_EQ(problems_of(block("serves: 4\ningredient: 2 eggs\n"), false),
            "7: the short layout has no serves, ingredient or step lines\n"
            "8: the short layout has no serves, ingredient or step lines\n");
  std::string many = block("");
  for (int k = 0; k < 17; ++k) many += "ingredient: 1 egg\n";
  EXPECT_EQ(problems_of(many), "23: more than 16 ingredient lines\n");
}

// What edit writes for a recipe reads back to the same lines: every
// recipe of the fixtures, and lines that only another program stores.
TEST(RecipeEntry, AnEditedRecipeReadsBackToItsLines) {
  std::vector<RecipeLines> all;
  for (const char* fixture : {"small", "deleted", "lists"}) {
    tool::SetName set{test::fixture_dir(fixture), ""};
    // The fixture folders are in lower case while the sets inside them are named in capitals. The
    // cast is needed because toupper is undefined for a negative char.
    for (char c : std::string(fixture)) set.name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const tool::SourceRecipe& r : tool::source_of(tool::load_file_set(set)).recipes) all.push_back(r.lines);
  }
  RecipeLines odd = all.front();
  odd[12] = "  TWO BLANKS FIRST";
  odd[11] = "ABC";
  odd[16] = " 350 DEGREES";  // no quantity, though it reads like one
  odd[17] = "";
  odd[18] = "  A BLANK BEFORE";
  odd[32] = "  Indented.";
  all.push_back(odd);
  for (const RecipeLines& lines : all) {
    const std::string text = tool::entry_text(lines, true, 7);
    const RecipeLines back = read_one(text);
    // Compares all 50 lines of the full layout: the fields, the ingredients from 16 and the steps
    // from 32.
    for (int n = 1; n <= 50; ++n)
      EXPECT_EQ(back[static_cast<std::size_t>(n)], lines[static_cast<std::size_t>(n)]) << text;
  }
  // The text for the editor spells choices as words, unlike unpack, which prints the stored digits
  // ("meals: 4"). The round trip above therefore also covers turning the words back into digits.
  EXPECT_NE(tool::entry_text(all.front(), true, 1).find("\nmeals: DINNER\n"), std::string::npos);
}

TEST(EditorSession, ProblemsComeBackAtTheTopUntilTheTextChecks) {
  std::vector<std::string> seen;
  int round = 0;
  // Stands in for the editor program: it gets the path of the file to edit, changes that file in
  // place and returns an exit status, where 0 means success.
  auto editor = [&](const fs::path& file) {
    seen.push_back(read_file(file));
    std::string text = seen.back();
    // The first save leaves a key out; the second puts it in.
    if (round++ == 0)
      text += block("").substr(0, block("").find("cuisine:")) + "source: home\n";
    else
      text.insert(text.find("source: home"), "cuisine: french\n");
    write_file(file, text);
    return 0;
  };
  const tool::EditOutcome out = tool::edit_until_checked(
      "# start\n", "T", editor, [](const std::string& t) { return read_entries(t, true).problems; });
  ASSERT_EQ(out.kind, tool::EditOutcome::accepted);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].substr(0, seen[1].find("# start")),
            "#! larder-file: 1 problem; mend and save, or save the text unchanged to give up:\n"
            "#! line 4: cuisine is needed: an index is built on it\n");
  // The line named is the "recipe:" line in the file as it opened again.
  EXPECT_EQ(seen[1].substr(seen[1].find("# start") + 8, 8), "recipe:\n");
  // rfind with position 0 tests for a prefix: the accepted text begins with the original first
  // line, so the "#!" notice lines have been taken out again.
  EXPECT_EQ(out.text.rfind("# start\nrecipe:\n", 0), 0u);
  EXPECT_EQ(read_entries(out.text, true).recipes.at(0).lines[4], "FRENCH");

  // Saved as it came: nothing; saved unchanged after problems: given up,
  // the text kept for the cook.
  auto unchanged = [](const fs::path&) { return 0; };
  // The check reports no problems here, so only the comparison with the starting text can lead to
  // this outcome rather than to accepted.
  EXPECT_EQ(tool::edit_until_checked("recipe:\n", "T", unchanged,
                                     [](const std::string&) { return std::vector<tool::EntryProblem>{}; })
                .kind,
            tool::EditOutcome::unchanged);
  int calls = 0;
  // The first call saves a recipe that lacks its keys, which brings a second round. The second
  // call leaves the file as it was opened, and that is the sign for giving up.
  auto breaks_once = [&](const fs::path& file) {
    if (calls++ == 0) write_file(file, "recipe:\nname: x\n");
    return 0;
  };
  const tool::EditOutcome given = tool::edit_until_checked(
      "", "T", breaks_once, [](const std::string& t) { return read_entries(t, true).problems; });
  EXPECT_EQ(given.kind, tool::EditOutcome::given_up);
  EXPECT_NE(read_file(given.kept).find("recipe:\nname: x\n"), std::string::npos);
  // The kept file outlives the session by design, so the test has to delete it.
  fs::remove(given.kept);

  // An editor that cannot start leaves no file behind.
  TempDir tmp;
  const char* had = std::getenv("TMPDIR");
  // Copied before setenv is called, since the pointer from getenv may no longer be valid once the
  // variable changes. Afterwards `had` serves only to tell whether the variable was set at all.
  const std::string before = had ? had : "";
  ::setenv("TMPDIR", tmp.path().c_str(), 1);
  // The return type is written out because a body that only throws would be deduced as returning
  // void.
  auto missing = [](const fs::path&) -> int { throw tool::ToolError("cannot start the editor nano"); };
  EXPECT_THROW(
      tool::edit_until_checked("", "T", missing, [](const std::string&) { return std::vector<tool::EntryProblem>{}; }),
      tool::ToolError);
  // The environment belongs to the whole test process, so TMPDIR is put back for the tests that
  // follow. The check above is an EXPECT, which lets this run even when it fails.
  if (had)
    ::setenv("TMPDIR", before.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

// ---- the commands ----

class EditCommands : public ::testing::Test {
 protected:
  // The path without a suffix, as the commands take it; the tests append .R, .RPO and the like to
  // reach single files.
  std::string set() const { return (dir.path() / "MINE").string(); }
  // The editor the tool runs from now: a script that runs `body` (sh)
  // with the file as $1. Returns nothing, to stand before a command line.
  std::string editor(const std::string& body) {
    // The counter gives each script a name of its own, so a test can change editors between
    // commands without overwriting an earlier script.
    const fs::path script = dir.path() / ("editor" + std::to_string(++editors) + ".sh");
    write_file(script, "#!/bin/sh\n" + body + "\n");
    fs::permissions(script, fs::perms::owner_all);
    ::setenv("EDITOR", script.c_str(), 1);
    // The empty string lets the call be the first operand of a command line. The whole argument is
    // built before run_tool is entered, so EDITOR is already set when the tool starts.
    return "";
  }
  // By common convention VISUAL is preferred to EDITOR, so a value from the developer's own
  // environment could keep the script from being run.
  void SetUp() override { ::unsetenv("VISUAL"); }
  void TearDown() override { ::unsetenv("EDITOR"); }
  std::string unpacked() { return run_tool("unpack " + quoted(set())).out; }
  std::string checked() { return run_tool("check " + quoted(set())).out; }

  TempDir dir;
  int editors = 0;
};

TEST_F(EditCommands, NewMakesAnEmptyRecipeFileAndNeverOneThatIsThere) {
  const test::ToolRun made = run_tool("new --title 'SUNDAY, MOSTLY' --printer Y --auto-line-feed N " + quoted(set()));
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "made " + set() + ": an empty recipe file, full layout\n");
  EXPECT_EQ(unpacked(), "title: SUNDAY, MOSTLY\nprinter: Y\nauto-line-feed: N\nlayout: full\nindexes: 1 1 1 1 1\n");
  EXPECT_EQ(checked(), "OK: 0 recipes\n");
  // Taken before the second `new`, so that the comparison below shows the refused command left the
  // pointer file as it was.
  const std::string records = read_file(set() + ".RPO");
  const test::ToolRun again = run_tool("new " + quoted(set()));
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err,
            "larder-file: " + set() + " is there already (MINE.RNA); new makes only a recipe file that is not\n");
  EXPECT_EQ(read_file(set() + ".RPO"), records);

  // A journal left beside the name is not taken over by the new set.
  const std::string other = (dir.path() / "SHORT").string();
  write_file(other + ".RJN", "stale journal bytes");
  EXPECT_EQ(run_tool("new --layout short " + quoted(other)).out,
            "made " + other + ": an empty recipe file, short layout\n");
  EXPECT_FALSE(fs::exists(other + ".RJN"));
  // A short set is made without an .RA file, and check still accepts it as complete.
  EXPECT_FALSE(fs::exists(other + ".RA"));
  EXPECT_EQ(run_tool("check " + quoted(other)).out, "OK: 0 recipes\n");
  // Status 2 marks a command line that is wrong in itself: no name, an unknown layout, a printer
  // value other than Y or N, a title starting with a blank. A correct command that is refused, as
  // above, ends with 1.
  for (const char* bad : {"new", "new --layout wide X/Y", "new --printer maybe X/Y", "new --title ' lead' X/Y"})
    EXPECT_EQ(run_tool(bad).status, 2) << bad;
}

TEST_F(EditCommands, AddFromASourceOrStandardInputReportsTheRecordNumbers) {
  ASSERT_EQ(run_tool("new " + quoted(set())).status, 0);
  const fs::path source = dir.path() / "pies.txt";
  write_file(source,
             block("meals: dinner\nserves: 8\ningredient: 6 apples\ningredient: 1 1/2 cups flour\nstep: Bake.\n") +
                 "recipe:\nname: pear tart\nkey-ingredient: pears\nkey-word: baked\ncuisine: french\nsource: book\n");
  const test::ToolRun added = run_tool("add " + quoted(set()) + " " + quoted(source.string()));
  EXPECT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "added 2 recipes to " + set() + ":\nrecord 1: APPLE PIE\nrecord 2: PEAR TART\n");
  // The same source goes in three times, by file name, by "-" and by leaving the source out.
  // Numbering continues after the records already there, so the three runs give records 1 and 2, 3
  // and 4, then 5 and 6.
  const test::ToolRun piped = run_tool("add " + quoted(set()) + " - < " + quoted(source.string()));
  EXPECT_EQ(piped.out, "added 2 recipes to " + set() + ":\nrecord 3: APPLE PIE\nrecord 4: PEAR TART\n");
  const test::ToolRun stdin_only = run_tool("add " + quoted(set()) + " < " + quoted(source.string()));
  EXPECT_NE(stdin_only.out.find("record 5: APPLE PIE"), std::string::npos) << stdin_only.err;
  EXPECT_EQ(checked(), "OK: 6 recipes\n");
  // The stored form is checked through another command: dinner has become 4, the typed "1 1/2" has
  // become 1-1/2, and fields that were not given appear with empty values.
  EXPECT_NE(unpacked().find("recipe: 1\nname: APPLE PIE\nkey-ingredient: APPLES\nkey-word: BAKED\ncuisine: AMERICAN\n"
                            "source: HOME\nfood-group:\nmeals: 4\ncourses:\ntemperatures:\neffort:\ntime:\noccasion:\n"
                            "comments:\ncomments:\nserves: 8\ningredient: 6 APPLES\ningredient: 1-1/2 CUPS FLOUR\n"
                            "step: Bake.\n"),
            std::string::npos);

  // A text with problems adds nothing at all.
  write_file(source, block("") + "recipe:\nname: x\n");
  const std::string before = read_file(set() + ".R");
  const test::ToolRun refused = run_tool("add " + quoted(set()) + " " + quoted(source.string()));
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, source.string() + ":7: key-ingredient is needed: an index is built on it\n" + source.string() +
                             ":7: key-word is needed: an index is built on it\n" + source.string() +
                             ":7: cuisine is needed: an index is built on it\n" + source.string() +
                             ":7: source is needed: an index is built on it\nlarder-file: nothing was added\n");
  EXPECT_EQ(read_file(set() + ".R"), before);
  EXPECT_EQ(
      run_tool("add " + quoted((dir.path() / "NONE").string()) + " " + quoted(source.string())).err,
      "larder-file: " + (dir.path() / "NONE").string() + " is not there; larder-file new makes an empty recipe file\n");
}

TEST_F(EditCommands, EditSavesThroughTheStoreAndRelinksChangedKeys) {
  test::copy_fixture("small", dir.path());
  const std::string small = (dir.path() / "SMALL").string();
  const std::string before = run_tool("unpack " + quoted(small)).out;
  // Record 2 is APPLE PIE; its key ingredient and occasion change.
  const test::ToolRun saved = run_tool(editor("sed -i 's/^key-ingredient: .*/key-ingredient: quinces/; "
                                              "s/^occasion:.*/occasion: autumn/' \"$1\"") +
                                       "edit " + quoted(small) + " 2");
  EXPECT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, "saved record 2: APPLE PIE (its keys changed: linked anew in the indexes)\n");
  EXPECT_EQ(run_tool("check " + quoted(small)).out, "OK: 8 recipes\n");
  const std::string after = run_tool("unpack " + quoted(small)).out;
  std::string want = before;
  const std::size_t at = want.find("recipe: 2\n");
  // Builds the expected text from the earlier unpack. The search starts at `at`, so the lines of
  // record 1 are not touched, and 22 is the length of "key-ingredient: APPLES". Comparing the
  // whole text afterwards also shows that no other recipe changed.
  want.replace(want.find("key-ingredient: APPLES", at), 22, "key-ingredient: QUINCES");
  want.replace(want.find("occasion:", at), want.find('\n', want.find("occasion:", at)) - want.find("occasion:", at),
               "occasion: AUTUMN");
  EXPECT_EQ(after, want);

  // A change that leaves the keys rewrites the record in place.
  const test::ToolRun serves =
      run_tool(editor("sed -i 's/^serves:.*/serves: 12/' \"$1\"") + "edit " + quoted(small) + " 2");
  EXPECT_EQ(serves.out, "saved record 2: APPLE PIE\n");
  EXPECT_EQ(run_tool("check " + quoted(small)).out, "OK: 8 recipes\n");

  // Unchanged, nothing is written; an editor that fails keeps the text.
  const std::string files = read_file(small + ".R");
  EXPECT_EQ(run_tool(editor("true") + "edit " + quoted(small) + " 2").out, "nothing was changed\n");
  // The editor's own status 3 is not passed on; the command ends with 1.
  const test::ToolRun failed = run_tool(editor("exit 3") + "edit " + quoted(small) + " 2");
  EXPECT_EQ(failed.status, 1);
  // Cuts the path out of the message: 11 characters are the phrase "text is in ", and the twelfth
  // is the newline that ends the message.
  const std::string kept =
      failed.err.substr(failed.err.find("text is in ") + 11, failed.err.size() - failed.err.find("text is in ") - 12);
  EXPECT_NE(read_file(kept).find("recipe: 2\nname: APPLE PIE\n"), std::string::npos) << failed.err;
  fs::remove(kept);
  // One comparison covers both runs above, the unchanged text and the failed editor.
  EXPECT_EQ(read_file(small + ".R"), files);
  EXPECT_EQ(run_tool(editor("true") + "edit " + quoted(small) + " 99").err,
            "larder-file: SMALL: record 99 is not a recipe in use\n");
}

TEST_F(EditCommands, AddAndEditRefuseWhileAProgramHasTheFileOpen) {
  test::copy_fixture("small", dir.path());
  const std::string small = (dir.path() / "SMALL").string();
  DriveMap drives;
  drives.set_drive('B', dir.path());
  Disk disk(drives);
  StoreState program(disk);
  program.file_name = "SMALL";
  read_header(program);
  // The test process plays the other program and holds the lock while larder-file runs. This is an
  // ASSERT because, without the lock, the refusals expected below would prove nothing.
  ASSERT_TRUE(lock_recipe_file(program));
  const fs::path source = dir.path() / "pie.txt";
  write_file(source, block(""));
  const std::string files = read_file(small + ".R");
  // Both commands are built before the loop starts, so the editor script exists from the first
  // pass on. It adds a line to the text, so edit cannot end early with "nothing was changed".
  for (const std::string& command : {"add " + quoted(small) + " " + quoted(source.string()),
                                     editor("echo typed >>\"$1\"") + "edit " + quoted(small) + " 1"}) {
    const test::ToolRun run = run_tool(command);
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.err, "larder-file: SMALL is in use by another program\n") << command;
  }
  EXPECT_EQ(read_file(small + ".R"), files);
  // With the lock released the same add goes through, so it was the lock that stopped it. The new
  // recipe follows the fixture's 8 as record 9.
  unlock_recipe_file(program);
  EXPECT_EQ(run_tool("add " + quoted(small) + " " + quoted(source.string())).out,
            "added 1 recipe to " + small + ":\nrecord 9: APPLE PIE\n");
}

}  // namespace
}  // namespace larder
