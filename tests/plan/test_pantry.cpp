// larder-file pantry: what can I make with what I have, on a fixture and a
// pantry written for it and on the sample disk, each missing ingredient
// checked against the recipe's own lines apart from the tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/tool_runner.h"

namespace larder {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::run_tool;
using test::TempDir;

// What the tests' pantry holds: amounts of one family as the recipes'
// own, or a metric weight or volume beside their US one, and one weight
// against a volume with no density to weigh it.
constexpr const char* kPantry =
    "# The test kitchen's cupboard\n"
    "SALT\nPEPPER\nBAKING POWDER\n"
    "BUTTER 1/2 CUP\nONIONS 3\nSTOCK 1 QUART\nFLOUR 1 CUP\nMILK 1 CUP\nBREAD 4 SLICES\n"
    "CARROTS 2\nBEEF 1 LB\nCHICKEN 1\nCREAM 1 CUP\nPARSNIPS 1 KG\nCANNED TOMATOES 14 OZ\n"
    "WHITE BEANS 1 LB\nOLIVE OIL 500 ML\n";

// Gives every test a temporary directory with the recipe files and a small pantry, plus synonym
// and density files that hold just a comment. Names therefore have to match by themselves, and a
// weight cannot be turned into a volume.
class PantryCommand : public ::testing::Test {
 protected:
  PantryCommand() {
    test::copy_fixture("planning", dir.path());
    test::write_file(dir.path() / "pantry.txt", kPantry);
    test::write_file(dir.path() / "synonyms.txt", "# none\n");
    test::write_file(dir.path() / "density.txt", "# none\n");
    fs::create_directories(dir.path() / "config");
  }
  // The command with the test's own small files, and no user's.
  test::ToolRun pantry(const std::string& options, const std::string& set = "") const {
    // Without a set the command runs on PLANNING. A set passed in must be quoted already, as
    // file() does for the default.
    return run_tool("pantry --pantry " + file("pantry.txt") + " --synonyms " + file("synonyms.txt") + " --density " +
                    file("density.txt") + " " + options + " " + (set.empty() ? file("PLANNING") : set));
  }
  std::string file(const std::string& name) const { return quoted((dir.path() / name).string()); }
  TempDir dir;
};

// Recipes 6, 2 and 3 each miss two ingredients: CHICKEN AND DUMPLING is one name. Recipe 6 leads
// them because it uses four things at hand against three, and 2 and 3, equal on both counts, come
// by number. Within the recipes that miss nothing, 5 with three at hand comes before 7 with two.
TEST_F(PantryCommand, RanksEveryRecipeByWhatIsMissingThenByWhatItUses) {
  const test::ToolRun run = pantry("");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "   5  PARSNIP PURÉE                   nothing missing (3 at hand)\n"
            "   7  BUTTERED TOAST                  nothing missing (2 at hand)\n"
            "   1  TOMATO SOUP                     missing CANNED TOMATOES (3 at hand)\n"
            "   6  CHICKEN AND DUMPLINGS           missing FLOUR, CHICKEN AND DUMPLING\n"
            "                                              (4 at hand)\n"
            "   2  SOUPE AU PISTOU                 missing WHITE BEANS, BASIL (3 at hand)\n"
            "   3  BEEF STEW                       missing BEEF, CARROTS (3 at hand)\n");

  // The limit is inclusive: recipes that miss none or one are listed, and those that miss two are
  // gone.
  const test::ToolRun one = pantry("--missing 1 --to json");
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out,
            "[\n"
            "  {\"number\": 5, \"name\": \"PARSNIP PURÉE\", \"missing\": [], \"used\": [\"PARSNIPS\", \"BUTTER\", "
            "\"CREAM\"]},\n"
            "  {\"number\": 7, \"name\": \"BUTTERED TOAST\", \"missing\": [], \"used\": [\"BREAD\", \"BUTTER\"]},\n"
            "  {\"number\": 1, \"name\": \"TOMATO SOUP\", \"missing\": [\"CANNED TOMATOES\"], \"used\": [\"BUTTER\", "
            "\"ONION\", \"STOCK\"]}\n"
            "]\n");

  // TOMATO SOUP misses one ingredient, so a limit of 0 must drop it.
  const test::ToolRun none = pantry("--missing 0 --to json", file("PLANNING"));
  EXPECT_EQ(none.out.find("TOMATO"), std::string::npos);
}

// The recipes of the fixture read from its text, apart from the tool: the
// quantified ingredient lines (quantity, unit word, name before a comma)
// and the key ingredient of each recipe in use.
struct PlainLine {
  double quantity = 0;
  std::string unit;  // "" for a count
  std::string name;
};
struct PlainRecipe {
  // May name something that no line of the recipe has, in which case there is no quantity to
  // compare.
  std::string key;
  std::vector<PlainLine> lines;
};

// Reads "3", "1/2" and "1-1/2". For the last, the dash splits off the whole 1 and the rest gives 1
// / 2, together 1.5. A word that starts with no number makes stod throw, which fails the test.
double number(const std::string& q) {
  const std::size_t dash = q.find('-'), slash = q.find('/');
  if (slash == std::string::npos) return std::stod(q);
  const double whole = dash == std::string::npos ? 0 : std::stod(q.substr(0, dash));
  const std::string f = dash == std::string::npos ? q : q.substr(dash + 1);
  return whole + std::stod(f.substr(0, f.find('/'))) / std::stod(f.substr(f.find('/') + 1));
}

// An amount in its base measure: teaspoons, ounces, or a count in a unit
// of its own; none for a unit the test does not know.
using Measure = std::optional<std::pair<std::string, double>>;

// The measures the fixture and the pantry write.
Measure in_base(const std::string& unit, double q) {
  // The first part is the family, the second the size in its base measure: a QUART is 192
  // teaspoons, four CUPs of 48. Only amounts of one family can be compared, so slices and plain
  // counts are kept apart. The empty unit is a count.
  static const std::map<std::string, std::pair<std::string, double>> units = {
      {"TSP", {"volume", 1}},   {"TBSP", {"volume", 3}},    {"CUP", {"volume", 48}},
      {"CUPS", {"volume", 48}}, {"QUART", {"volume", 192}}, {"ML", {"volume", 1 / 4.92892159375}},
      {"OZ", {"weight", 1}},    {"LB", {"weight", 16}},     {"KG", {"weight", 35.27396194958}},
      {"SLICE", {"slice", 1}},  {"SLICES", {"slice", 1}},   {"", {"count", 1}}};
  const auto it = units.find(unit);
  // plain_recipes relies on this empty result to tell a unit word from the first word of a name.
  if (it == units.end()) return std::nullopt;
  return std::make_pair(it->second.first, q * it->second.second);
}

// Goes through the "key: value" lines once, with current as the recipe they belong to: 0 before
// the first one and -1 after a status line. Entries are made when a key ingredient or an
// ingredient line is met, so a recipe with neither would not appear.
std::map<int, PlainRecipe> plain_recipes(const std::string& text) {
  std::map<int, PlainRecipe> out;
  std::istringstream in(text);
  int current = 0;
  for (std::string line; std::getline(in, line);) {
    const std::size_t colon = line.find(": ");
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon), value = line.substr(colon + 2);
    if (key == "recipe") current = std::stoi(value);
    // Any status line takes the recipe out, with what was read of it so far, and -1 makes the loop
    // skip its other lines until the next recipe begins.
    if (key == "status") out.erase(current), current = -1;
    if (current <= 0) continue;
    if (key == "key-ingredient") out[current].key = value;
    // An ingredient line that starts with a space has no quantity, and number() could not read it.
    if (key != "ingredient" || value.empty() || value[0] == ' ') continue;
    std::istringstream words(value.substr(0, value.find(',')));
    std::string q, w, name;
    words >> q;
    PlainLine l{number(q), "", ""};
    while (words >> w) {
      // Only a word right after the quantity can be the unit. "1/2 CUP BUTTER" gives the unit CUP
      // and the name BUTTER; "3 ONIONS" gives a count, since ONIONS is no unit. A unit missing
      // from in_base stays in the name, so "2 CLOVES GARLIC" becomes two of CLOVES GARLIC.
      if (name.empty() && l.unit.empty() && in_base(w, 1) && w != "") {
        l.unit = w;
        continue;
      }
      name += (name.empty() ? "" : " ") + w;
    }
    l.name = name;
    out[current].lines.push_back(l);
  }
  return out;
}

// The pantry as written: a name alone, or a name and its amount.
std::map<std::string, Measure> plain_pantry(const std::string& text) {
  std::map<std::string, Measure> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    // Finds the first word that starts with a digit. The words before it are the name; if there is
    // none, the whole line is.
    std::size_t q = 0;
    while (q < w.size() && !std::isdigit(static_cast<unsigned char>(w[q][0]))) ++q;
    std::string name;
    for (std::size_t k = 0; k < q; ++k) name += (k ? " " : "") + w[k];
    // An empty amount means that the thing is there without a limit. "OLIVE OIL 500 ML" is stored
    // as about 101.4 teaspoons, "ONIONS 3" as a count of 3 because no unit follows.
    out[name] = q == w.size() ? std::nullopt : in_base(q + 1 < w.size() ? w[q + 1] : "", number(w[q]));
  }
  return out;
}

// Takes a plural in S or ES on either side as the same name, as in ONION and ONIONS or TOMATO and
// TOMATOES. The tool reports ONION where the pantry says ONIONS, so equality alone would not do.
// Plurals that change the word, such as BERRY and BERRIES, do not match.
bool one_ingredient(const std::string& a, const std::string& b) {
  return a == b || a + "S" == b || b + "S" == a || a + "ES" == b || b + "ES" == a;
}

TEST_F(PantryCommand, EachMissingIngredientIsReallyMissingAndEachUsedOneReallyThere) {
  const auto recipes = plain_recipes(test::read_file(std::string(LARDER_SOURCE_DIR) + "/tests/fixtures/planning.txt"));
  const auto cupboard = plain_pantry(kPantry);
  // 16 is high enough here to let every recipe through, which the comparison of seen with in_use
  // at the end depends on.
  const test::ToolRun run = pantry("--missing 16 --to json");
  ASSERT_EQ(run.status, 0) << run.err;
  std::set<int> seen;
  std::size_t last_missing = 0;
  for (const nlohmann::json& entry : nlohmann::json::parse(run.out)) {
    const int n = entry["number"];
    // ASSERT, because recipes.at() below would throw for a number that the fixture does not have
    // in use.
    ASSERT_TRUE(recipes.count(n)) << n;
    seen.insert(n);
    const PlainRecipe& r = recipes.at(n);
    // What the recipe needs of a name, from its own lines: nothing when
    // only its key ingredient names it, in the one measure its lines give.
    auto need_of = [&r, n](const std::string& name) {
      // Stays empty if no line names the ingredient, and then its presence in the pantry is all
      // that counts.
      Measure need;
      bool named = one_ingredient(r.key, name);
      for (const PlainLine& l : r.lines)
        if (one_ingredient(l.name, name)) {
          named = true;
          const Measure base = in_base(l.unit, l.quantity);
          // Adds up lines of the same name: 2 TBSP and 1/4 CUP would make 6 + 12 = 18 teaspoons.
          // The lines must share a family, since only the first one's is kept. base has a value
          // here, because plain_recipes keeps only units that in_base knows.
          need = need ? std::make_pair(need->first, need->second + base->second) : *base;
        }
      // EXPECT and not ASSERT, which returns without a value and so does not compile in a lambda
      // that gives one back.
      EXPECT_TRUE(named) << "recipe " << n << " needs no " << name;
      return need;
    };
    // Has three answers: null if the pantry lacks the name, a pointer to an empty Measure if it is
    // there without an amount, and a pointer to an amount otherwise. The pointer leads into
    // cupboard itself, so the loop must bind by reference; a copy would be gone on return.
    auto held = [&cupboard](const std::string& name) -> const Measure* {
      for (const auto& [have, amount] : cupboard)
        if (one_ingredient(have, name)) return &amount;
      return nullptr;
    };
    const std::vector<std::string> missing = entry["missing"], used = entry["used"];
    for (const std::string& name : missing) {
      const Measure need = need_of(name);
      const Measure* have = held(name);
      // Not there, or less than the lines need (a weight against a
      // volume, without a density, holds none of it).
      const bool short_of =
          !have || (*have && need && ((*have)->first != need->first || (*have)->second < need->second - 1e-9));
      // Something in the pantry without an amount is never short, and neither is something of
      // which the recipe gives no quantity. The 1e-9 absorbs the rounding of the conversions.
      EXPECT_TRUE(short_of) << "recipe " << n << ": " << name << " is at hand";
    }
    for (const std::string& name : used) {
      const Measure need = need_of(name);
      const Measure* have = held(name);
      ASSERT_TRUE(have) << "recipe " << n << ": " << name << " is not in the pantry";
      if (*have && need) {
        // Something counted as used must be in the same family as the need and cover it: BUTTER
        // 1/2 CUP is 24 teaspoons, enough for 8 TBSP but not for 9.
        EXPECT_EQ((*have)->first, need->first) << name;
        EXPECT_GE((*have)->second + 1e-9, need->second) << "recipe " << n << ": too little " << name;
      }
    }
    // Fewest missing first.
    EXPECT_GE(missing.size(), last_missing) << n;
    // Carried to the next entry, so the number missing may stay equal or rise down the list but
    // never fall.
    last_missing = missing.size();
  }
  // Every recipe in use, none passed over.
  std::set<int> in_use;
  for (const auto& [n, r] : recipes) in_use.insert(n);
  EXPECT_EQ(seen, in_use);
}

TEST_F(PantryCommand, OnTheSampleDiskWhatNeedsNothingMoreComesFirst) {
  const fs::path set = dir.path() / "KITCHEN";
  ASSERT_EQ(
      run_tool("pack " + quoted(std::string(LARDER_SOURCE_DIR) + "/data/disk/kitchen.txt") + " " + quoted(set.string()))
          .status,
      0);
  // Replaces the fixture's pantry with names alone. Without amounts, being there is enough, so the
  // checks below compare names and no quantities.
  test::write_file(dir.path() / "pantry.txt",
                   "SALT\nPEPPER\nBLACK PEPPER\nEGGS\nEGG\nBUTTER\nFLOUR\nSUGAR\nMILK\nGARLIC\nOLIVE OIL\nONION\n"
                   "WATER\nRICE\nLEMON\nTOMATOES\nBAKING POWDER\nBAKING SODA\nVEGETABLE OIL\nSOY SAUCE\nBUTTERMILK\n");
  const test::ToolRun run = pantry("--missing 16 --to json", quoted(set.string()));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto recipes = plain_recipes(test::read_file(std::string(LARDER_SOURCE_DIR) + "/data/disk/kitchen.txt"));
  const auto cupboard = plain_pantry(test::read_file(dir.path() / "pantry.txt"));
  auto in_cupboard = [&cupboard](const std::string& name) {
    return std::any_of(cupboard.begin(), cupboard.end(), [&](const auto& c) { return one_ingredient(c.first, name); });
  };
  std::set<int> seen;
  std::size_t last = 0;
  const nlohmann::json ranked = nlohmann::json::parse(run.out);
  // The next line reads the first entry, which an empty list does not have.
  ASSERT_FALSE(ranked.empty());
  EXPECT_TRUE(ranked[0]["missing"].empty()) << ranked[0];
  for (const nlohmann::json& entry : ranked) {
    const int n = entry["number"];
    // insert reports whether the number was new, so a recipe listed twice fails here.
    EXPECT_TRUE(seen.insert(n).second) << n;
    const PlainRecipe& r = recipes.at(n);
    for (const std::string name : entry["missing"]) {
      // Named by one of its lines with a quantity (or its key ingredient),
      // and not in the pantry.
      const bool named = std::any_of(r.lines.begin(), r.lines.end(),
                                     [&](const PlainLine& l) { return l.name.find(name) != std::string::npos; }) ||
                         one_ingredient(r.key, name);
      // A part of the line's name is enough above, because plain_recipes leaves the units it does
      // not know in front of the name: GARLIC has to be found in CLOVES GARLIC.
      EXPECT_TRUE(named) << "recipe " << n << " needs no " << name;
      EXPECT_FALSE(in_cupboard(name)) << "recipe " << n << ": " << name << " is at hand";
    }
    for (const std::string name : entry["used"]) EXPECT_TRUE(in_cupboard(name)) << "recipe " << n << ": " << name;
    EXPECT_GE(entry["missing"].size(), last) << n;
    last = entry["missing"].size();
  }
  // Every recipe of the sample, none passed over.
  EXPECT_EQ(seen.size(), recipes.size());
}

TEST_F(PantryCommand, ShopListsWhatTheRecipesShownMissAsShopItselfWould) {
  // The density file has nothing but a comment in it, so it serves as an empty aisle file too,
  // here and in the shop command it is compared with.
  const test::ToolRun list = pantry("--shop --missing 1 --aisles " + file("density.txt"));
  EXPECT_EQ(list.status, 0) << list.err;
  // 5, 7 and 1 are the recipes that --missing 1 shows, in the order of their rank.
  const test::ToolRun shop =
      run_tool("shop --pantry " + file("pantry.txt") + " --synonyms " + file("synonyms.txt") + " --density " +
               file("density.txt") + " --aisles " + file("density.txt") + " " + file("PLANNING") + " 5 7 1");
  EXPECT_EQ(shop.status, 0) << shop.err;
  EXPECT_EQ(list.out, shop.out);
  EXPECT_NE(list.out.find("CANNED TOMATOES"), std::string::npos);
  const test::ToolRun json = pantry("--shop --missing 1 --to json --aisles " + file("density.txt"));
  // The first 13 characters are the brace, the line feed, two spaces and "recipes" in its quotes:
  // the shopping list's JSON is an object, where the ranking is an array.
  EXPECT_EQ(json.out.substr(0, 13), "{\n  \"recipes\"");
}

TEST_F(PantryCommand, WrongInputsEndWithTheirMessages) {
  test::write_file(dir.path() / "bad.txt", "SALT\nFLOUR 5 BUCKETS\n");
  // These cases call the tool directly and not through pantry(), as some leave out --pantry or the
  // set and others name another pantry. Status 2 is for a wrong command line, 1 for a file that
  // cannot be used.
  struct Case {
    std::string arguments;
    int status;
    std::string err;
  } cases[] = {
      {"pantry " + file("PLANNING"), 2, "larder-file: pantry needs --pantry FILE: what is at hand\n"},
      {"pantry --pantry " + file("pantry.txt"), 2, "larder-file: pantry needs DIR/NAME\n"},
      {"pantry --pantry " + file("bad.txt") + " " + file("PLANNING"), 1,
       "larder-file: " + (dir.path() / "bad.txt").string() + ":2: \"BUCKETS\" is no unit\n"},
      {"pantry --pantry " + file("none.txt") + " " + file("PLANNING"), 1,
       "larder-file: " + (dir.path() / "none.txt").string() + ": cannot be read\n"},
      {"pantry --missing few --pantry " + file("pantry.txt") + " " + file("PLANNING"), 2,
       "larder-file: --missing takes a number of ingredients from 0 to 99, not 'few'\n"},
      {"pantry --units metric --pantry " + file("pantry.txt") + " " + file("PLANNING"), 2,
       "larder-file: --aisles and --units are for the shopping list of --shop\n"},
      {"pantry --to json --printer x --pantry " + file("pantry.txt") + " " + file("PLANNING"), 2,
       "larder-file: --printer prints the text list; --to json goes to standard output\n"},
      {"pantry --pantry " + file("pantry.txt") + " " +
           quoted((fs::path(LARDER_FIXTURE_DIR) / "short" / "SHORT").string()),
       1, "larder-file: SHORT has the short layout: its recipes hold no ingredient lines\n"},
  };
  for (const Case& c : cases) {
    const test::ToolRun r = run_tool(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments;
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
  // Nothing to show is said, not an error.
  test::write_file(dir.path() / "empty.txt", "# nothing in\n");
  // With nothing at hand and a limit of 0 no recipe qualifies. The status stays 0 and the hint
  // goes to the error output, so a script reads an empty list.
  const test::ToolRun bare = run_tool("pantry --missing 0 --pantry " + file("empty.txt") + " " + file("PLANNING"));
  EXPECT_EQ(bare.status, 0);
  EXPECT_EQ(bare.out, "");
  EXPECT_EQ(bare.err,
            "larder-file: every recipe of PLANNING misses more than 0 of what it needs; --missing N shows more\n");
  EXPECT_EQ(run_tool("pantry --help").status, 0);
}

}  // namespace
}  // namespace larder
