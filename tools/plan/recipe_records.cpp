/*
 * Picks names, servings and ingredient lines out of a record's bytes, trimming the stored padding,
 * and builds from them the ChosenRecipe that a shopping list is made of.
 */
#include "tools/plan/recipe_records.h"

#include "format/record_bytes.h"

namespace larder::tool {

bool in_use(const SetView& files, int n) {
  // The range is tested first, then the status byte, '1' for a record in use.
  if (n < 1 || n > files.record_count()) return false;
  const std::string_view record = files.record(n);
  return !record.empty() && record[0] == '1';
}

// Returns a view, not a copy, so it lasts no longer than the record's bytes.
std::string_view stored_text(std::string_view stored) {
  stored = as_read(stored);
  while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
  return stored;
}

std::string recipe_name(const SetView& files, int n) {
  return std::string(stored_text(stored_field(files.record(n), 1)));
}

std::string recipe_serves(const SetView& files, int n) {
  // The short layout has no Serves line to read.
  if (!files.full()) return {};
  std::string_view serves = stored_text(stored_field(files.record(n), kServesLine));
  while (!serves.empty() && serves.front() == ' ') serves.remove_prefix(1);
  return std::string(serves);
}

// Expects a full-layout set and a record in use; neither is tested here. Without servings asked
// for, r.servings stays unset and the recipe counts as written.
ChosenRecipe chosen_recipe(const SetView& files, int n, std::optional<int> servings) {
  ChosenRecipe r;
  r.number = n;
  r.name = recipe_name(files, n);
  r.serves = servings_of(recipe_serves(files, n));
  if (servings) {
    if (!r.serves)
      throw ToolError("record " + std::to_string(n) + " gives no servings to make it for " + std::to_string(*servings) +
                      " from");
    r.servings = Rational(*servings);
  }
  const std::string_view record = files.record(n);
  // All the ingredient lines are taken, empty ones too, and their trailing blanks are left on.
  for (int line = kFirstIngredientLine; line <= kLastIngredientLine; ++line)
    r.ingredient_lines.emplace_back(as_read(stored_field(record, line)));
  return r;
}

}  // namespace larder::tool
