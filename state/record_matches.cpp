/*
 * Tests the recipe in one slot of the session's table against the criteria in another. The
 * criteria are joined by "and": an empty one is skipped, and the first that fails settles the
 * answer. keys_rule_out applies just the key criteria to a record's stored bytes, so it can reject
 * a recipe before it is read into the slot, while record_matches needs the recipe there already.
 */
#include "state/record_matches.h"

#include <string_view>

#include "platform/numbers.h"
#include "screen/form.h"
#include "format/record_bytes.h"

namespace larder {

namespace {

// Byte by byte: asked of every candidate of a walk, and most differ early.
bool begins_with(std::string_view line, std::string_view criterion) {
  // Also keeps line[i] below within the line.
  if (line.size() < criterion.size()) return false;
  for (std::size_t i = 0; i < criterion.size(); ++i)
    if (line[i] != criterion[i]) return false;
  return true;
}

bool occurs_in(std::string_view line, std::string_view criterion) {
  return line.find(criterion) != std::string_view::npos;
}

// One character in common is enough: "BD" passes the criterion "AD" through the D.
bool shares_a_code(std::string_view line, std::string_view criterion) {
  return criterion.find_first_of(line) != std::string_view::npos;
}

}  // namespace

bool keys_rule_out(const Session& s, std::string_view record) {
  for (int line = 1; line <= kLastKeyLine; ++line) {
    const std::string_view criterion = s.table.at(kCriteriaSlot, line);
    if (!criterion.empty() && !begins_with(as_read(stored_field(record, line)), criterion)) return true;
  }
  return false;
}

bool has_key_criteria(const Session& s) {
  for (int line = 1; line <= kLastKeyLine; ++line)
    if (!s.table.at(kCriteriaSlot, line).empty()) return true;
  return false;
}

bool record_matches(const Session& s) {
  auto recipe = [&](int line) -> std::string_view { return s.table.at(kRecipeSlot, line); };
  auto criterion = [&](int line) -> std::string_view { return s.table.at(kCriteriaSlot, line); };

  // The cheap prefix tests first: most candidates fail there.
  for (int line = 1; line <= 6; ++line)
    if (!criterion(line).empty() && !begins_with(recipe(line), criterion(line))) return false;
  for (int line = 7; line <= 9; ++line)
    if (!criterion(line).empty() && !shares_a_code(recipe(line), criterion(line))) return false;
  // The criterion is a ceiling: with 4 typed, a recipe of 4 passes and one of 6 fails.
  if (!criterion(10).empty() && text_value(recipe(10)) > text_value(criterion(10))) return false;
  if (!criterion(11).empty() && time_to_hours(recipe(11)) > s.search.time_limit) return false;
  if (!criterion(12).empty() && !occurs_in(recipe(12), criterion(12))) return false;
  // Both criteria are looked for in both recipe lines, so it does not matter which of the two a
  // word was typed on.
  for (int line = 13; line <= 14; ++line)
    if (!criterion(line).empty() && !occurs_in(recipe(13), criterion(line)) &&
        !occurs_in(recipe(14), criterion(line)))
      return false;
  if (s.ingredient_search) {
    // Each wanted ingredient may stand on any line from 16 to 31, and one recipe line may satisfy
    // several of them.
    for (int c = 16; c <= 31; ++c) {
      if (criterion(c).empty()) continue;
      bool found = false;
      for (int line = 16; line <= 31 && !found; ++line) found = occurs_in(recipe(line), criterion(c));
      if (!found) return false;
    }
  }
  return true;
}

}  // namespace larder
