// larder-file find: words anywhere, on the sample disk and on a fixture
// made for its edge cases, through find_recipes and as a user runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "plan/held_set.h"
#include "support/tool_runner.h"
#include "tools/plan/find.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::run_tool;
using test::TempDir;
using tool::FindQuery;
using tool::Found;

std::string source_path(const std::string& relative) { return (fs::path(LARDER_SOURCE_DIR) / relative).string(); }

// Keeps the order of the results, so comparing the numbers also checks the order in which recipes
// are listed.
std::vector<int> numbers(const std::vector<Found>& found) {
  std::vector<int> out;
  for (const Found& f : found) out.push_back(f.number);
  return out;
}

// The sample disk read as plain text, apart from the tool: each recipe in
// use with the text of its four parts, the choice fields as their words.
struct PlainRecipe {
  int number = 0;
  // Keyed by the part names the tool prints: name, fields, ingredients and instructions.
  std::map<std::string, std::string> parts;
};

// A second reader of the source text that shares no code with the tool, so the expected output
// does not depend on what it checks. It reads "key: value" lines, starts a recipe at each recipe
// key and files the other values under the part they are searched in.
std::vector<PlainRecipe> plain_recipes(const std::string& text) {
  // The order matters: a choice field stores digits, and digit 1 stands for the first word of its
  // list.
  static const std::map<std::string, std::vector<std::string>> words = {
      {"meals", {"BREAKFAST", "BRUNCH", "LUNCH", "DINNER", "SNACK", "PARTY", "PICNIC"}},
      {"courses", {"HORS D'OEUVRE", "APPETIZER", "MAIN", "SALAD", "SIDE", "SOUP", "DESSERT"}},
      {"temperatures", {"HOT", "COLD", "ROOM", "FROZEN"}},
      {"effort", {"EASY", "AVERAGE", "DIFFICULT"}}};
  std::vector<PlainRecipe> out;
  std::istringstream in(text);
  // Refers to the last recipe in out and is cleared when the next one starts.
  bool deleted = false;
  for (std::string line; std::getline(in, line);) {
    const std::size_t colon = line.find(": ");
    // The separator includes the blank, so a key with nothing after its colon is skipped along
    // with comments and empty lines.
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon), value = line.substr(colon + 2);
    if (key == "recipe") {
      // A deleted recipe is removed only when the next one begins, because its remaining lines
      // still have to be attached to something.
      if (!out.empty() && deleted) out.pop_back();
      out.push_back({std::stoi(value), {}});
      deleted = false;
    } else if (out.empty()) {
      // Lines ahead of the first recipe belong to none.
      continue;
    } else if (key == "status") {
      // The value is not read: a status line of any kind counts as deleted.
      deleted = true;
    } else if (key == "name") {
      // The line end keeps a search word from matching across two values.
      out.back().parts["name"] += value + "\n";
    } else if (key == "ingredient") {
      out.back().parts["ingredients"] += value + "\n";
    } else if (key == "step") {
      // Steps are joined with a blank instead, so a phrase can run on from one instruction line to
      // the next.
      out.back().parts["instructions"] += value + " ";
    } else if (words.count(key)) {
      // With meals, the value 14 adds BREAKFAST and DINNER. A character outside the list's range
      // makes at() throw, so a bad code in the data stops the test.
      for (char c : value) out.back().parts["fields"] += words.at(key).at(static_cast<std::size_t>(c - '1')) + "\n";
    } else if (key != "serves") {
      // Keys not named above count as fields. Serves is left out because the tool does not search
      // it.
      out.back().parts["fields"] += value + "\n";
    }
  }
  // No further recipe line follows the last one, so its deletion is settled here.
  if (!out.empty() && deleted) out.pop_back();
  return out;
}

// Works on its own copies and folds both to capitals, which makes the search independent of case.
// Taking each character as unsigned char is needed because toupper is undefined for negative
// values.
bool holds(std::string text, std::string word) {
  for (std::string* s : {&text, &word})
    std::transform(s->begin(), s->end(), s->begin(), [](unsigned char c) { return std::toupper(c); });
  return text.find(word) != std::string::npos;
}

// What find should print for one word, worked out from the plain text.
std::string expected_lines(const std::string& text, const std::string& word, const std::vector<std::string>& in) {
  std::string out;
  for (const PlainRecipe& r : plain_recipes(text)) {
    std::string where;
    // The parts are named in the order of in, so callers must pass them in the order the tool
    // prints them.
    for (const std::string& part : in) {
      const auto it = r.parts.find(part);
      if (it != r.parts.end() && holds(it->second, word)) where += (where.empty() ? "" : ", ") + part;
    }
    if (where.empty()) continue;
    char number[8];
    // Right-aligned to four places, as in the tool's first column.
    std::snprintf(number, sizeof number, "%4d", r.number);
    std::string name = r.parts.at("name");
    // Removes the line end that plain_recipes put after the name; resize then pads or cuts it to
    // the 30-character column.
    name.pop_back();
    name.resize(30, ' ');
    out += std::string(number) + "  " + name + "  (" + where + ")\n";
  }
  return out;
}

TEST(FindOnTheSampleDisk, SoupListsEverySoupAndSimmerEveryRecipeThatSimmers) {
  TempDir dir;
  const std::string set = (dir.path() / "KITCHEN").string();
  // The later searches need the packed set, so a failure here ends the test.
  ASSERT_EQ(run_tool("pack " + quoted(source_path("data/disk/kitchen.txt")) + " " + quoted(set)).status, 0);
  const std::string text = test::read_file(source_path("data/disk/kitchen.txt"));
  const std::vector<std::string> all = {"name", "fields", "ingredients", "instructions"};

  const test::ToolRun soup = run_tool("find " + quoted(set) + " SOUP");
  EXPECT_EQ(soup.status, 0) << soup.err;
  EXPECT_EQ(soup.out, expected_lines(text, "SOUP", all));
  // Every recipe of the course SOUP is there, whatever its name.
  int soups = 0;
  // The line ends around SOUP make the whole entry match, not a longer text that contains the
  // word. The one in front also requires another field's entry before it.
  for (const PlainRecipe& r : plain_recipes(text))
    if (holds(r.parts.at("fields"), "\nSOUP\n")) {
      ++soups;
      char number[8];
      std::snprintf(number, sizeof number, "%4d  ", r.number);
      EXPECT_NE(soup.out.find(number), std::string::npos) << r.parts.at("name");
    }
  // Guards against the loop passing because it found no soups to check.
  EXPECT_GE(soups, 6);

  const test::ToolRun simmer = run_tool("find --in instructions " + quoted(set) + " SIMMER");
  EXPECT_EQ(simmer.status, 0) << simmer.err;
  EXPECT_EQ(simmer.out, expected_lines(text, "SIMMER", {"instructions"}));
  // Two empty outputs would also be equal, so a minimum number of lines is required.
  EXPECT_GT(std::count(simmer.out.begin(), simmer.out.end(), '\n'), 10);
}

// By default every word must be found, nothing is excluded and all parts are searched; a case
// states only what differs.
FindQuery q(std::vector<std::string> words, std::vector<std::string> excluded = {}, bool any = false,
            unsigned parts = tool::kAllParts) {
  FindQuery query;
  query.words = std::move(words);
  query.excluded = std::move(excluded);
  query.any = any;
  query.parts = parts;
  return query;
}

struct FindCase {
  // Printed when the case fails. A leading "..." continues the case above it.
  const char* what;
  FindQuery query;
  std::vector<int> found;
};

TEST(FindRecipes, WordsAnywhereInAnyCaseInTheChosenParts) {
  // The view is taken from held, which therefore has to live as long as files is used.
  const test::HeldSet held("tests/fixtures/planning.txt");
  const tool::SetView files = held.view();
  using namespace tool;
  // Exclusion looks at the chosen parts only: with ingredients alone, recipes 1 and 2 stay in the
  // ONION result although SOUP appears elsewhere in them. With no words at all, what remains is
  // each recipe in use without an excluded word.
  const std::vector<FindCase> cases = {
      {"a substring, in any case; the deleted soup never", q({"soup"}), {1, 2}},
      {"the course's word: BEEF STEW is a main dish", q({"MAIN"}, {}, false, kFields), {3, 6}},
      {"the effort's word", q({"difficult"}), {6}},
      {"a choice word is not in the name", q({"SOUP"}, {}, false, kName | kIngredients), {1, 2}},
      {"a phrase runs on past an instruction line's end", q({"olive oil"}), {1, 2}},
      {"...but not past an empty line", q({"pistou. stir"}), {}},
      {"...and only in the instructions", q({"olive oil"}, {}, false, kInstructions), {1}},
      {"accented letters in both cases", q({"PURÉE"}), {5}},
      {"...typed small", q({"purée"}), {5}},
      {"a field that fills its width does not run into the next", q({"DUMPLINGST"}), {}},
      {"every word, each in a part of its own", q({"BEEF", "hours"}), {3}},
      {"every word: one missing leaves it out", q({"BEEF", "BASIL"}), {}},
      {"any word", q({"BEEF", "BASIL"}, {}, true), {2, 3}},
      {"--not leaves out", q({"ONION"}, {"SOUP"}), {3, 6}},
      {"--not in the searched parts only", q({"ONION"}, {"SOUP"}, false, kIngredients), {1, 2, 3, 6}},
      {"--not alone: every recipe but those", q({}, {"BUTTER"}), {2, 3, 6}},
      {"a heading line without a quantity", q({"for the dumplings"}), {6}},
      {"an empty line's marker is no text", q({"\\"}), {}},
      {"the codes of a choice field and Serves are no text", q({"6"}, {}, false, kFields), {}},
      {"...but the words of the codes are", q({"dinner"}, {}, false, kFields), {1, 2, 3, 5, 6}},
      {"a character no recipe file holds", q({"SOUP€"}), {}},
      {"a quantity is text too", q({"1-1/2"}), {1}},
  };
  for (const FindCase& c : cases) EXPECT_EQ(numbers(find_recipes(files, c.query)), c.found) << c.what;
}

TEST(FindRecipes, SaysWhereEachWordWasFound) {
  const test::HeldSet held("tests/fixtures/planning.txt");
  const tool::SetView files = held.view();
  using namespace tool;
  // Both words must be found, and matched collects the parts of either one, so it does not tell
  // which word was where.
  const std::vector<Found> found = find_recipes(files, q({"TOMATO", "simmer"}));
  ASSERT_EQ(numbers(found), std::vector<int>{1});
  // TOMATO in the name, the key ingredient and an ingredient; simmer in the
  // key word (SIMMERED) and the instructions.
  EXPECT_EQ(found[0].matched, unsigned{kName | kFields | kIngredients | kInstructions});
  EXPECT_EQ(found[0].name, "TOMATO SOUP");
  // find_recipes returns the name in the file's own bytes, with É as the single byte 0x90,
  // although the word was given in UTF-8. The literal is split because the E after \x90 would
  // otherwise be read as a further hex digit.
  EXPECT_EQ(find_recipes(files, q({"PURÉE"}))[0].name,
            "PARSNIP PUR\x90"
            "E");
}

TEST(FindRecipes, AShortLayoutFileHasOnlyNamesAndFields) {
  const test::HeldSet held("tests/fixtures/short.txt");
  const tool::SetView files = held.view();
  const std::vector<Found> all = find_recipes(files, q({"E"}, {}, false, tool::kName | tool::kFields));
  // Without a hit in the names and fields, the two comparisons below would prove nothing.
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(numbers(find_recipes(files, q({"E"}, {}, false, tool::kIngredients | tool::kInstructions))),
            std::vector<int>{});
  // Searching every part gives the same recipes, so the missing ingredients and instructions are
  // passed over without an error.
  EXPECT_EQ(numbers(find_recipes(files, q({"E"}))), numbers(all));
}

class FindCommand : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the directory is there to copy into. Each test
  // gets a fixture object of its own and so a fresh copy.
  FindCommand() { test::copy_fixture("planning", dir.path()); }
  // Quoted because the path becomes part of a shell command line.
  std::string set() const { return quoted((dir.path() / "PLANNING").string()); }
  TempDir dir;
};

TEST_F(FindCommand, PrintsOneLineARecipeWithinEightyColumnsAndJsonForScripts) {
  const test::ToolRun text = run_tool("find " + set() + " onion");
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out,
            "   1  TOMATO SOUP                     (ingredients, instructions)\n"
            "   2  SOUPE AU PISTOU                 (ingredients)\n"
            "   3  BEEF STEW                       (ingredients)\n"
            "   6  CHICKEN AND DUMPLINGS           (ingredients, instructions)\n");
  EXPECT_EQ(text.err, "");

  const test::ToolRun all = run_tool("find " + set() + " tomato simmer");
  EXPECT_EQ(all.out, "   1  TOMATO SOUP                     (name, fields, ingredients, instructions)\n");
  // 81 is eighty columns and the line end. This line names all four parts and comes to 79 columns:
  // 38 up to the bracket and 41 for the list.
  EXPECT_LE(all.out.size(), 81u);

  // Options are accepted before and after the words, and their values with an equals sign or as
  // the next argument. The JSON gives the name in UTF-8, unlike the stored bytes.
  const test::ToolRun json = run_tool("find --to=json --in name,fields " + set() + " PURÉE SOUP --any");
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out,
            "[\n"
            "  {\"number\": 1, \"name\": \"TOMATO SOUP\", \"matched\": [\"name\", \"fields\"]},\n"
            "  {\"number\": 2, \"name\": \"SOUPE AU PISTOU\", \"matched\": [\"name\", \"fields\"]},\n"
            "  {\"number\": 5, \"name\": \"PARSNIP PURÉE\", \"matched\": [\"name\"]}\n"
            "]\n");

  // With exclusions alone no word was matched, so the lines carry no list of parts.
  const test::ToolRun only_not = run_tool("find " + set() + " --not butter");
  EXPECT_EQ(only_not.out,
            "   2  SOUPE AU PISTOU\n"
            "   3  BEEF STEW\n"
            "   6  CHICKEN AND DUMPLINGS\n");
}

// The status is 0 when something is found, 1 when nothing is and 2 for a wrong call or an
// unreadable set. After a bare -- the rest are words: "-- --not" looks for the text --not, and "--
// soup --to=json" needs both words and finds none.
TEST_F(FindCommand, ExitsAsGrepDoes) {
  struct Case {
    std::string arguments;
    int status;
    std::string err;  // the start of the message, "" for none
  } cases[] = {
      {"find " + set() + " TRUFFLE", 1, ""},
      {"find --to json " + set() + " TRUFFLE", 1, ""},
      {"find " + set() + " -- --not", 1, ""},
      {"find " + set() + " -- soup --to=json", 1, ""},
      {"find", 2, "larder-file: find needs DIR/NAME and the words to look for\n"},
      {"find " + set(), 2, "larder-file: find needs at least one WORD (or --not WORD)\n"},
      {"find " + set() + " ''", 2, "larder-file: an empty WORD would be found everywhere\n"},
      {"find --in steps " + set() + " SOUP", 2,
       "larder-file: --in takes name, fields, ingredients and instructions, not 'steps'\n"},
      {"find --to xml " + set() + " SOUP", 2, "larder-file: find writes --to text or json\n"},
      {"find --fuzzy " + set() + " SOUP", 2, "larder-file: unknown option --fuzzy for find\n"},
      {"find " + set() + " --not", 2, "larder-file: --not needs a value\n"},
      {"find " + set() + " \"$(printf '\\377')\"", 2, "larder-file: the WORD '\xff' is not UTF-8\n"},
      {"find " + quoted((dir.path() / "NONE").string()) + " SOUP", 2, "larder-file: cannot open "},
  };
  for (const Case& c : cases) {
    const test::ToolRun run = run_tool(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    // Nothing found still has to be valid output: empty as text, an empty array as JSON.
    if (c.status == 1) {
      EXPECT_TRUE(run.out == "" || run.out == "[]\n") << run.out;
    }
    // Only the start is compared, since a message such as "cannot open" goes on with a path that
    // differs from run to run.
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.arguments;
    // An empty expected start matches any message, so silence has to be checked separately.
    if (c.err.empty()) {
      EXPECT_EQ(run.err, "") << c.arguments;
    }
  }
  const test::ToolRun help = run_tool("find --help");
  EXPECT_EQ(help.status, 0);
  // 26 is the length of the expected text; the option list after it is left free to change.
  EXPECT_EQ(help.out.substr(0, 26), "usage: larder-file find [-");
}

}  // namespace
}  // namespace larder
