/*
 * Turns the typed form into a Criteria value, chooses the index to walk for it, and tests recipes
 * against it. criteria_from_form copies the text out of the table slot, so the slot can be reused
 * for candidates. search_index works from that copy and returns its choice, which the caller
 * stores in the value. During a walk keys_rule_out rejects records from their stored keys alone,
 * and record_matches gives the full answer on the lines once read.
 */
#include "store/criteria.h"

#include "format/record_bytes.h"
#include "format/time_field.h"
#include "platform/numbers.h"

namespace larder {

namespace {

std::size_t at(int line) { return static_cast<std::size_t>(line); }

// Byte by byte: asked of every candidate of a walk, and most differ early.
bool begins_with(std::string_view line, std::string_view criterion) {
  if (line.size() < criterion.size()) return false;
  for (std::size_t i = 0; i < criterion.size(); ++i)
    if (line[i] != criterion[i]) return false;
  return true;
}

bool occurs_in(std::string_view line, std::string_view criterion) {
  return line.find(criterion) != std::string_view::npos;
}

// The order and number of codes do not matter; an empty recipe line shares none and fails.
bool shares_a_code(std::string_view line, std::string_view criterion) {
  return criterion.find_first_of(line) != std::string_view::npos;
}

}  // namespace

bool Criteria::has_key_criteria() const {
  for (int line = 1; line <= kLastKeyLine; ++line)
    if (!field[at(line)].empty()) return true;
  return false;
}

// The index stays 0 here. With last at 14 the second loop does not run and ingredients stays
// empty.
Criteria criteria_from_form(const RecipeLines& form, int last, bool ingredient_search) {
  Criteria c;
  for (int line = 1; line <= kLastFieldLine && line <= last; ++line) c.field[at(line)] = form[at(line)];
  for (int line = kFirstIngredientLine; line <= kLastIngredientLine && line <= last; ++line)
    if (!form[at(line)].empty()) c.ingredients.push_back(form[at(line)]);
  c.ingredient_search = ingredient_search;
  // Converted once here, so that record_matches need not convert the criterion again for every
  // candidate.
  if (!c.field[11].empty()) c.time_limit = time_to_hours(c.field[11]);
  return c;
}

// With all indexes on and only field 4 typed, the answer is 4. If index 4 is off and index 1 on,
// it is 1: that walk has no cut-off and covers the whole index, and field 4 is left to the tests
// of each record.
int search_index(const Criteria& c, const std::array<int, 6>& index_on) {
  for (int k = 1; k <= kLastKeyLine; ++k)
    if (index_on[at(k)] && !c.field[at(k)].empty()) return k;
  // Stops short of kLastKeyLine because the return below gives that value anyway, whether or not
  // that index is on.
  for (int k = 1; k < kLastKeyLine; ++k)
    if (index_on[at(k)]) return k;
  return kLastKeyLine;
}

bool keys_rule_out(const Criteria& c, std::string_view record) {
  for (int line = 1; line <= kLastKeyLine; ++line) {
    const std::string_view criterion = c.field[at(line)];
    // as_read comes first so that the stored bytes are compared in the form record_matches will
    // see; otherwise the two could disagree.
    if (!criterion.empty() && !begins_with(as_read(stored_field(record, line)), criterion)) return true;
  }
  return false;
}

bool record_matches(const RecipeLines& recipe, const Criteria& c) {
  auto line_of = [&](int line) -> std::string_view { return recipe[at(line)]; };
  auto criterion = [&](int line) -> std::string_view { return c.field[at(line)]; };

  // The cheap prefix tests first: most candidates fail there.
  for (int line = 1; line <= 6; ++line)
    if (!criterion(line).empty() && !begins_with(line_of(line), criterion(line))) return false;
  for (int line = 7; line <= 9; ++line)
    if (!criterion(line).empty() && !shares_a_code(line_of(line), criterion(line))) return false;
  if (!criterion(10).empty() && text_value(line_of(10)) > text_value(criterion(10))) return false;
  if (!criterion(11).empty() && time_to_hours(line_of(11)) > c.time_limit) return false;
  if (!criterion(12).empty() && !occurs_in(line_of(12), criterion(12))) return false;
  for (int line = 13; line <= 14; ++line)
    if (!criterion(line).empty() && !occurs_in(line_of(13), criterion(line)) &&
        !occurs_in(line_of(14), criterion(line)))
      return false;
  if (c.ingredient_search) {
    // With the flag set but no ingredient typed, the loop has nothing to check and the recipe
    // passes.
    for (const std::string& wanted : c.ingredients) {
      bool found = false;
      for (int line = kFirstIngredientLine; line <= kLastIngredientLine && !found; ++line)
        found = occurs_in(line_of(line), wanted);
      if (!found) return false;
    }
  }
  return true;
}

}  // namespace larder
