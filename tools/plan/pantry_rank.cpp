/*
 * Asks a callback what each recipe needs, splits the answers into ingredients at hand and
 * ingredients missing, and sorts the recipes by the two counts. The ranking then goes to one of
 * two writers, 80-column text lines or JSON, which keep the order they are given, so the sort in
 * rank_by_pantry alone decides it.
 */
#include "pantry_rank.h"

#include <algorithm>
#include <cstdio>

#include "format/record_bytes.h"
#include "platform/cp437.h"
#include "tools/plan/recipe_records.h"

namespace larder::tool {

std::vector<Makeable> rank_by_pantry(const std::vector<PantryRecipe>& recipes, const NeedsOf& needs) {
  std::vector<Makeable> ranked;
  ranked.reserve(recipes.size());
  std::vector<Need> of_one;
  for (const PantryRecipe& r : recipes) {
    Makeable m;
    m.number = r.number;
    m.name = std::string(stored_text(stored_field(r.record, 1)));
    needs(r.record, of_one);
    // Too little counts as missing: two needs with enough, one with too little and one with none
    // give two names in used and two in missing.
    for (const Need& n : of_one) (n.at_hand == AtHand::enough ? m.used : m.missing).push_back(n.ingredient);
    ranked.push_back(std::move(m));
  }
  // One missing with 3 used comes before one missing with 2 used, and both before two missing with
  // 9 used.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Makeable& a, const Makeable& b) {
    if (a.missing.size() != b.missing.size()) return a.missing.size() < b.missing.size();
    if (a.used.size() != b.used.size()) return a.used.size() > b.used.size();
    return a.number < b.number;
  });
  return ranked;
}

namespace {

constexpr std::size_t kWidth = 80;
constexpr std::size_t kListColumn = 38;  // after the number and the name

}  // namespace

std::vector<std::string> makeable_lines(const std::vector<Makeable>& ranked) {
  std::vector<std::string> lines;
  for (const Makeable& m : ranked) {
    char number[8];
    std::snprintf(number, sizeof number, "%4d", m.number);
    std::string line = std::string(number) + "  " + m.name;
    // Cuts as well as pads: a number of up to four digits and two blanks leave the name 32
    // columns.
    line.resize(kListColumn, ' ');
    // Each name whole: the list wraps after a comma, its later lines under
    // its first name.
    std::vector<std::string> pieces;
    if (m.missing.empty()) pieces.push_back("nothing missing");
    for (std::size_t k = 0; k < m.missing.size(); ++k)
      pieces.push_back((k == 0 ? "missing " : "") + std::string(m.missing[k]) + (k + 1 < m.missing.size() ? "," : ""));
    pieces.push_back("(" + std::to_string(m.used.size()) + " at hand)");
    bool first = true;
    for (const std::string& piece : pieces) {
      // The first piece is never wrapped, so a recipe's name always has something beside it.
      if (!first && line.size() + 1 + piece.size() > kWidth) {
        lines.push_back(line);
        // 45 blanks and the blank put before the piece make 46, the width of the list column plus
        // "missing ".
        line = std::string(kListColumn + 7, ' ');
      }
      line += (first ? "" : " ") + piece;
      first = false;
    }
    lines.push_back(line);
  }
  return lines;
}

nlohmann::ordered_json makeable_json(const std::vector<Makeable>& ranked) {
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  auto names = [](const std::vector<std::string_view>& list) {
    // Starting from an array makes an empty list come out as [] and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (std::string_view n : list) out.push_back(cp437_to_utf8(n));
    return out;
  };
  for (const Makeable& m : ranked)
    all.push_back({{"number", m.number},
                   {"name", cp437_to_utf8(m.name)},
                   {"missing", names(m.missing)},
                   {"used", names(m.used)}});
  return all;
}

}  // namespace larder::tool
