// Ranking by the pantry: every recipe, fewest missing first, then the most
// used from the pantry, then record order; and its lines and JSON.
#include <gtest/gtest.h>

#include <map>

#include "format/record_bytes.h"
#include "tools/plan/pantry_rank.h"

namespace larder {
namespace {

using tool::AtHand;
using tool::Need;

// Records whose name is all the fake needs look at.
std::string record_named(const std::string& name) {
  RecipeLines lines{};
  lines[1] = name;
  return pack_record(lines, cleared_link_block(), true);
}

TEST(RankByPantry, FewestMissingThenMostUsedThenRecordOrderAndNoneLeftOut) {
  const std::map<std::string, std::vector<Need>> needs = {
      {"A", {{"X", AtHand::none}, {"Y", AtHand::enough}}},
      {"B", {{"X", AtHand::enough}, {"Y", AtHand::enough}}},
      {"C", {{"X", AtHand::too_little}, {"Y", AtHand::enough}, {"Z", AtHand::enough}}},
      {"D", {}},
      {"E", {{"X", AtHand::enough}, {"Y", AtHand::enough}}},
      {"F", {{"X", AtHand::none}, {"Y", AtHand::none}, {"Z", AtHand::none}}},
  };
  std::vector<std::string> records;
  for (const auto& entry : needs) records.push_back(record_named(entry.first));
  std::vector<tool::PantryRecipe> recipes;
  for (std::size_t k = 0; k < records.size(); ++k) recipes.push_back({static_cast<int>(k) + 1, records[k]});
  const auto ranked = tool::rank_by_pantry(recipes, [&](std::string_view record, std::vector<Need>& of) {
    of = needs.at(std::string(stored_field(record, 1).substr(0, 1)));
  });
  std::vector<std::string> order;
  for (const tool::Makeable& m : ranked) order.push_back(m.name);
  // B and E need nothing more and use two; D needs nothing at all; C's X is
  // too little, so missing, not used.
  EXPECT_EQ(order, (std::vector<std::string>{"B", "E", "D", "C", "A", "F"}));
  EXPECT_EQ(ranked[3].missing, std::vector<std::string_view>{"X"});
  EXPECT_EQ(ranked[3].used, (std::vector<std::string_view>{"Y", "Z"}));
}

TEST(MakeableLines, EightyColumnsTheLongListGoingOnUnderItsFirstName) {
  const std::vector<tool::Makeable> ranked = {
      {7, "BUTTERED TOAST", {}, {"BREAD", "BUTTER"}},
      {1, "TOMATO SOUP", {"CANNED TOMATOES"}, {"BUTTER", "ONION", "STOCK"}},
      {12,
       "A RECIPE OF THIRTY CHARACTERS.",
       {"SAFFRON", "SMOKED PAPRIKA", "PRESERVED LEMONS", "FLAT-LEAF PARSLEY"},
       {}},
  };
  EXPECT_EQ(tool::makeable_lines(ranked),
            (std::vector<std::string>{
                "   7  BUTTERED TOAST                  nothing missing (2 at hand)",
                "   1  TOMATO SOUP                     missing CANNED TOMATOES (3 at hand)",
                "  12  A RECIPE OF THIRTY CHARACTERS.  missing SAFFRON, SMOKED PAPRIKA,",
                "                                              PRESERVED LEMONS,",
                "                                              FLAT-LEAF PARSLEY (0 at hand)",
            }));
  for (const std::string& line : tool::makeable_lines(ranked)) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_EQ(tool::makeable_json({ranked[1]}).dump(),
            R"([{"number":1,"name":"TOMATO SOUP","missing":["CANNED TOMATOES"],"used":["BUTTER","ONION","STOCK"]}])");
}

}  // namespace
}  // namespace larder
