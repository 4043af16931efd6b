// larder-file export as a user runs it: what it writes reads back to the
// same recipes, is valid in its encoding, replaces an earlier export
// whole, and never writes through a link planted where it writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/utf8.h"
#include "support/tool_runner.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::read_file;
using test::run_tool;
using test::TempDir;
using test::write_file;

constexpr const char* kHeader = "title: AWKWARD\nprinter: N\nauto-line-feed: Y\nlayout: full\nindexes: 1 1 1 1 1\n";

// A recipe block of the text source; `rest` holds its serves, ingredient
// and step lines.
std::string recipe(int n, const std::string& name, const std::string& time, const std::string& comments,
                   const std::string& rest) {
  return "\nrecipe: " + std::to_string(n) + "\nname: " + name +
         "\nkey-ingredient: EGGS\nkey-word: BAKED\ncuisine: FRENCH\nsource: HOME\nfood-group: EGG\nmeals: 4\n"
         "courses: 7\ntemperatures: 1\neffort: 2\ntime: " +
         time + "\noccasion:\ncomments: " + comments + "\ncomments:\n" + rest;
}

// What import read back, without the header (its title differs).
std::string recipes_of(const std::string& set) {
  const std::string text = run_tool("unpack " + quoted(set)).out;
  return text.substr(std::min(text.find("\nrecipe: "), text.size()));
}

bool valid_utf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const Utf8Char c = decode_utf8(bytes);
    if (c.status != Utf8Char::complete) return false;
    bytes.remove_prefix(static_cast<std::size_t>(c.length));
  }
  return true;
}

// The recipes an export once changed on the way back: a Time that is no
// duration, two blanks where MealMaster wraps a paragraph, steps that read
// as a quantity or as a MealMaster end line, accented text past byte 40 of
// a line, an accented one-word line (another program's).
const std::string kAwkward =
    std::string(kHeader) +
    recipe(1, "CR\xC3\x89ME CARAMEL", "1 HR", "BEST COLD",
           "serves: 6\ningredient: 1 CR\xC3\x89ME FRAICHE \xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89 12\n"
           "ingredient: \xC3\x89"
           "CLAIRS\ningredient: 6 EGGS\n"
           "step: Heat the oven to 350 degrees and grease a tin\nstep: generously, then mix it  thoroughly well.\n"
           "step:\nstep: 350\nstep:\nstep: MMMMM\n") +
    recipe(2, "PLAIN OMELETTE", "0:10", "", "serves: 1\ningredient: 2 EGGS\nstep: Beat and fry.\n");

TEST(Export, EveryFormatReadsBackToTheSameRecipesAndIsValidUtf8) {
  TempDir dir;
  const fs::path source = dir.path() / "awkward.txt";
  write_file(source, kAwkward);
  const std::string set = (dir.path() / "AWKWARD").string();
  ASSERT_EQ(run_tool("pack " + quoted(source.string()) + " " + quoted(set)).status, 0);
  const std::string original = recipes_of(set);
  for (const char* format : {"mealmaster", "json", "cooklang"}) {
    SCOPED_TRACE(format);
    const fs::path out = dir.path() / (std::string("out-") + format);
    const test::ToolRun exported =
        run_tool(std::string("export --to ") + format + " " + quoted(set) + " " + quoted(out.string()));
    EXPECT_EQ(exported.status, 0) << exported.err;
    // Nothing said beyond the count: every recipe reads back.
    EXPECT_EQ(exported.out, "exported 2 recipes to " + out.string() + (fs::is_directory(out) ? "/" : "") + "\n");
    if (fs::is_directory(out))
      for (const auto& e : fs::directory_iterator(out)) EXPECT_TRUE(valid_utf8(read_file(e.path()))) << e.path();
    else
      EXPECT_TRUE(valid_utf8(read_file(out)));
    const std::string back = (dir.path() / (std::string("BACK") + static_cast<char>(std::toupper(format[0])))).string();
    const test::ToolRun imported = run_tool("import " + quoted(out.string()) + " " + quoted(back));
    EXPECT_EQ(imported.status, 0) << imported.out << imported.err;
    EXPECT_EQ(recipes_of(back), original);
  }
}

TEST(Export, CodePage437LeavesOutARecipeItCannotWriteAndNamesIt) {
  TempDir dir;
  const fs::path source = dir.path() / "notes.txt";
  // The arrow and the note are stored as the bytes 0x1B and 0x0D, which a
  // code page 437 text would hold as an escape and a line end.
  write_file(source, std::string(kHeader) +
                         recipe(1, "MUSIC CAKE", "", "\xE2\x86\x90 \xE2\x99\xAA", "serves: 8\ningredient: 2 EGGS\n") +
                         recipe(2,
                                "CR\xC3\x89ME BRUL\xC3\x89"
                                "E",
                                "1:00", "", "serves: 4\ningredient: 4 EGGS\nstep: Bake.\n"));
  const std::string set = (dir.path() / "NOTES").string();
  ASSERT_EQ(run_tool("pack " + quoted(source.string()) + " " + quoted(set)).status, 0);
  for (const char* format : {"mealmaster", "json"}) {
    SCOPED_TRACE(format);
    const fs::path out = dir.path() / (std::string("cp437.") + format);
    const test::ToolRun run = run_tool(std::string("export --encoding cp437 --to ") + format + " " + quoted(set) + " " +
                                       quoted(out.string()));
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "exported 1 recipe to " + out.string() +
                           "\nrecord 1 MUSIC CAKE: left out: \xE2\x86\x90 (U+2190) is the control byte 0x1B in code "
                           "page 437 text; export it in UTF-8\n");
    const std::string bytes = read_file(out);
    for (char c : bytes) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << static_cast<int>(c);
    EXPECT_NE(bytes.find("CR\x90"
                         "ME BRUL\x90"
                         "E"),
              std::string::npos);
    const std::string back = (dir.path() / (std::string("BACK") + static_cast<char>(std::toupper(format[0])))).string();
    ASSERT_EQ(run_tool("import --encoding cp437 " + quoted(out.string()) + " " + quoted(back)).status, 0);
    const std::string all = recipes_of(set);
    EXPECT_EQ(recipes_of(back), "\nrecipe: 1" + all.substr(all.find("\nrecipe: 2") + 10));
  }
  // In UTF-8 both go.
  EXPECT_EQ(run_tool("export --to json " + quoted(set) + " " + quoted((dir.path() / "all.json").string())).status, 0);
}

TEST(Export, CooklangIntoAnEarlierExportLeavesOnlyTheRecipesThereNow) {
  TempDir dir;
  const fs::path source = dir.path() / "three.txt";
  const std::string three = std::string(kHeader) + recipe(1, "OMELETTE", "", "", "ingredient: 2 EGGS\n") +
                            recipe(2, "SOUFFLE", "", "", "ingredient: 4 EGGS\n") +
                            recipe(3, "QUICHE", "", "", "ingredient: 3 EGGS\n");
  write_file(source, three);
  const std::string set = (dir.path() / "EGGS").string();
  ASSERT_EQ(run_tool("pack " + quoted(source.string()) + " " + quoted(set)).status, 0);
  const fs::path out = dir.path() / "eggs";
  ASSERT_EQ(run_tool("export --to cooklang " + quoted(set) + " " + quoted(out.string())).status, 0);
  write_file(out / "shopping.txt", "eggs\n");  // the user's own file stays

  // The souffle deleted, then exported again into the same folder.
  std::string two = three;
  two.insert(two.find("\nname: SOUFFLE"), "\nstatus: deleted");
  write_file(source, two);
  ASSERT_EQ(run_tool("pack " + quoted(source.string()) + " " + quoted(set)).status, 0);
  const test::ToolRun again = run_tool("export --to cooklang " + quoted(set) + " " + quoted(out.string()));
  EXPECT_EQ(again.out, "exported 2 recipes to " + out.string() + "/ (1 file of an earlier export removed)\n");
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(out)) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"0001-omelette.cook", "0003-quiche.cook", "shopping.txt"}));
  fs::remove(out / "shopping.txt");
  const std::string back = (dir.path() / "BACK").string();
  const test::ToolRun imported = run_tool("import " + quoted(out.string()) + " " + quoted(back));
  EXPECT_NE(imported.out.find("read 2, added 2"), std::string::npos) << imported.out;
}

TEST(Export, FilesAreWrittenInPlaceOfALinkNeverThroughIt) {
  TempDir dir;
  const std::string set = (test::fixture_dir("deleted") / "DELETED").string();
  const fs::path victim = dir.path() / "victim";
  write_file(victim, "keep me\n");
  const fs::path mmf = dir.path() / "out.mmf";
  const fs::path txt = dir.path() / "out.txt";
  const fs::path cook = dir.path() / "cook";
  fs::create_directory(cook);
  for (const fs::path& link : {mmf, txt, cook / "0001-banana-bread.cook"}) fs::create_symlink(victim, link);
  EXPECT_EQ(run_tool("export --to mealmaster " + quoted(set) + " " + quoted(mmf.string())).status, 0);
  EXPECT_EQ(run_tool("unpack " + quoted(set) + " " + quoted(txt.string())).status, 0);
  EXPECT_EQ(run_tool("export --to cooklang " + quoted(set) + " " + quoted(cook.string())).status, 0);
  EXPECT_EQ(read_file(victim), "keep me\n");
  for (const fs::path& file : {mmf, txt, cook / "0001-banana-bread.cook"}) {
    EXPECT_FALSE(fs::is_symlink(file)) << file;
    EXPECT_NE(read_file(file).find("BANANA BREAD"), std::string::npos) << file;
  }
  // A folder that is a link is refused rather than written into.
  const fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directory(elsewhere);
  fs::create_directory_symlink(elsewhere, dir.path() / "linked");
  const test::ToolRun linked =
      run_tool("export --to cooklang " + quoted(set) + " " + quoted((dir.path() / "linked").string()));
  EXPECT_EQ(linked.status, 1);
  EXPECT_EQ(linked.err,
            "larder-file: " + (dir.path() / "linked").string() + " is a symbolic link; name the folder it points to\n");
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

}  // namespace
}  // namespace larder
