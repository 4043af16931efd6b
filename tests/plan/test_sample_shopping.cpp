// The shopping list of six recipes of the sample disk, each made for other
// servings, checked against sums made here from the text source with
// rationals: every total exact unless marked, no decimal anywhere, sums
// written as sums where no one measure holds them, and every ingredient
// line in an item, among the lines not summed, or covered.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "kitchen/rational.h"
#include "support/tool_runner.h"

namespace larder {
namespace {

using test::quoted;
using test::run_tool;

struct SourceRecipe {
  Rational serves = 0;
  std::vector<std::string> ingredients;  // every ingredient line, empty ones too
};

// The recipes of the text source, by record number.
std::map<int, SourceRecipe> read_source(const std::string& text) {
  std::map<int, SourceRecipe> recipes;
  std::istringstream in(text);
  std::string line;
  int current = 0;
  while (std::getline(in, line)) {
    if (line.rfind("recipe: ", 0) == 0) current = std::stoi(line.substr(8));
    if (line.rfind("serves: ", 0) == 0) recipes[current].serves = Rational(std::stoi(line.substr(8)));
    if (line.rfind("ingredient:", 0) == 0)
      recipes[current].ingredients.push_back(line.size() > 12 ? line.substr(12) : std::string());
  }
  return recipes;
}

// "3", "3/4", "1-1/2", without the program's own reader.
std::optional<Rational> fraction(const std::string& text) {
  static const std::regex form(R"(^(?:(\d+)-)?(\d+)(?:/(\d+))?$)");
  std::smatch m;
  if (!std::regex_match(text, m, form)) return std::nullopt;
  if (!m[3].matched) {
    if (m[1].matched) return std::nullopt;  // "1-2" is no amount
    return Rational(std::stoll(m[2]));
  }
  return Rational(m[1].matched ? std::stoll(m[1]) : 0) + Rational(std::stoll(m[2]), std::stoll(m[3]));
}

// The measures a family is summed in: TSP, OZ, ML, G, or a count of anything.
enum Family { kVolume, kWeight, kMetricVolume, kMetricWeight, kCount };

struct Measure {
  Family family;
  Rational size;
};

Measure measure_of(const std::string& unit) {
  static const std::map<std::string, Measure> units = {
      {"TSP", {kVolume, 1}},     {"TBSP", {kVolume, 3}},       {"CUP", {kVolume, 48}},     {"CUPS", {kVolume, 48}},
      {"PINT", {kVolume, 96}},   {"QUART", {kVolume, 192}},    {"GALLON", {kVolume, 768}}, {"FL OZ", {kVolume, 6}},
      {"OZ", {kWeight, 1}},      {"LB", {kWeight, 16}},        {"ML", {kMetricVolume, 1}}, {"L", {kMetricVolume, 1000}},
      {"G", {kMetricWeight, 1}}, {"KG", {kMetricWeight, 1000}}};
  const auto it = units.find(unit);
  return it == units.end() ? Measure{kCount, 1} : it->second;
}

using Sums = std::map<Family, Rational>;

// What one ingredient line adds, scaled: its quantity (a whole number may
// be followed by a fraction) in the measure of its first word.
void add_line(Sums& sums, const std::string& line, Rational scale) {
  std::istringstream words(line);
  std::string first, second, unit;
  words >> first >> second;
  std::optional<Rational> amount = fraction(first);
  ASSERT_TRUE(amount) << line;
  if (std::optional<Rational> more = fraction(second); more && *more < 1 && first.find('/') == std::string::npos) {
    *amount += *more;
    words >> second;
  }
  unit = second == "FL" ? "FL OZ" : second;
  const Measure m = measure_of(unit);
  sums[m.family] += *amount * m.size * scale;
}

// Half the step a family is rounded to.
Rational half_step(Family f) {
  switch (f) {
    case kVolume: return Rational(1, 16);
    case kWeight: return Rational(1, 8);
    case kCount: return Rational(1, 4);
    default: return Rational(1, 2);
  }
}

TEST(SampleShopping, SixRecipesAtOtherServingsSumExactly) {
  test::TempDir tmp;
  const std::string source = std::string(LARDER_SOURCE_DIR) + "/data/disk/kitchen.txt";
  ASSERT_EQ(run_tool("pack " + quoted(source) + " " + quoted((tmp.path() / "KITCHEN").string())).status, 0);
  test::write_file(tmp.path() / "none.txt", "");
  const std::string none = quoted((tmp.path() / "none.txt").string());
  const std::map<int, Rational> servings = {{1, 9}, {2, 6}, {3, 8}, {4, 12}, {5, 4}, {6, 10}};
  std::string chosen;
  for (const auto& [n, s] : servings) chosen += " " + std::to_string(n) + ":" + std::to_string(s.numerator());
  const std::string command = "shop " + quoted((tmp.path() / "KITCHEN").string()) + " --aisles " + none +
                              " --synonyms " + none + " --density " + none + chosen;
  const test::ToolRun json_run = run_tool(command + " --to json");
  ASSERT_EQ(json_run.status, 0) << json_run.err;
  const test::ToolRun text_run = run_tool(command);
  ASSERT_EQ(text_run.status, 0) << text_run.err;
  const std::regex decimal(R"(\d\.\d)");
  EXPECT_FALSE(std::regex_search(json_run.out, decimal));
  EXPECT_FALSE(std::regex_search(text_run.out, decimal));

  const std::map<int, SourceRecipe> recipes = read_source(test::read_file(source));
  const nlohmann::json list = nlohmann::json::parse(json_run.out);
  ASSERT_EQ(list["recipes"].size(), 6u);
  for (const auto& r : list["recipes"]) {
    const int n = r["number"];
    EXPECT_EQ(r["servings"], servings.at(n).numerator());
    EXPECT_EQ(r["serves"], recipes.at(n).serves.numerator());
  }

  // Every line that is not empty is accounted for exactly once.
  std::map<std::pair<int, int>, int> seen;
  auto count_lines = [&](const nlohmann::json& entries) {
    for (const auto& e : entries)
      for (const auto& ref : e["lines"]) seen[{ref[0].get<int>(), ref[1].get<int>()}]++;
  };
  count_lines(list["items"]);
  count_lines(list["unsummed"]);
  count_lines(list["covered"]);
  std::size_t lines = 0;
  for (const auto& [n, s] : servings)
    for (std::size_t k = 0; k < recipes.at(n).ingredients.size(); ++k) {
      if (recipes.at(n).ingredients[k].empty()) continue;
      ++lines;
      EXPECT_EQ((seen[{n, static_cast<int>(k) + 1}]), 1) << "recipe " << n << " line " << k + 1;
    }
  EXPECT_EQ(seen.size(), lines);

  int sums_written_as_sums = 0, exact_items = 0;
  for (const auto& item : list["items"]) {
    const std::string name = item["ingredient"];
    SCOPED_TRACE(name);
    Sums expected;
    for (const auto& ref : item["lines"]) {
      const int n = ref[0];
      const std::string& line = recipes.at(n).ingredients.at(ref[1].get<std::size_t>() - 1);
      add_line(expected, line, servings.at(n) / recipes.at(n).serves);
    }
    Sums listed;
    std::map<Family, int> parts;
    for (const auto& a : item["amounts"]) {
      const std::optional<Rational> q = fraction(a["quantity"]);
      ASSERT_TRUE(q) << a.dump();
      const Measure m = measure_of(a["unit"]);
      listed[m.family] += *q * m.size;
      parts[m.family]++;
    }
    bool all_equal = true;
    for (const auto& [family, value] : expected) {
      const Rational got = listed[family];
      const Rational off = got > value ? got - value : value - got;
      all_equal = all_equal && off == 0;
      // Rounded to the nearest step, or up to the least step for less.
      EXPECT_TRUE(off <= half_step(family) || (value < half_step(family) && got == half_step(family) * 2))
          << "family " << family << " listed " << item["amounts"].dump();
    }
    EXPECT_EQ(listed.size(), expected.size()) << item["amounts"].dump();
    EXPECT_EQ(item["approximate"].get<bool>(), !all_equal) << item["amounts"].dump();
    if (all_equal) ++exact_items;
    for (const auto& [family, n] : parts)
      if (n > 1 && family == kVolume && all_equal) ++sums_written_as_sums;
  }
  EXPECT_GT(exact_items, 15);
  EXPECT_GT(sums_written_as_sums, 3);
  EXPECT_NE(text_run.out.find("1 CUP + 1 TBSP"), std::string::npos) << text_run.out;
}

}  // namespace
}  // namespace larder
