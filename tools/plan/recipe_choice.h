#pragma once
// Which recipes a planning command works on, as its command line names
// them: record numbers, ranges (3-7) and servings (12:8 is recipe 12 made
// for 8; 3-7:8 each of them), and --where FIELD=TEXT criteria that the
// programs' own search matches.
#include <optional>
#include <string>
#include <vector>

#include "store/criteria.h"

namespace larder::tool {

struct RecipeRange {
  int first = 0;
  int last = 0;
  std::optional<int> servings;  // 1-999; nothing: as written
};

// Throws UsageError for anything but N, N-M or either with :S.
RecipeRange parse_recipe_range(const std::string& text);

// A servings count as the Serves field holds one: a whole number 1-999.
// Throws UsageError naming `what`.
int parse_servings(const std::string& text, const std::string& what);

// The criteria of --where FIELD=TEXT, each as the search form would hold
// what was typed there: FIELD is a key of the text source (name,
// key-ingredient, key-word, cuisine, source, food-group, meals, courses,
// temperatures, effort, time, occasion, comments, given twice for both
// comments lines) or ingredient (an additional ingredient, up to sixteen).
// Letters are taken in capitals, as the form types them; the choice
// fields take their codes or their words (meals=DINNER is meals=4).
// Throws UsageError for an unknown field and for text the form would
// refuse.
Criteria where_criteria(const std::vector<std::string>& wheres, bool full_layout);

}  // namespace larder::tool
