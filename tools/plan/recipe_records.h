#pragma once
// The few things the planning commands read of a recipe straight from the
// bytes of its record.
#include <optional>
#include <string>
#include <string_view>

#include "format/record_bytes.h"
#include "kitchen/shopping_list.h"
#include "tools/plan/plan_io.h"

namespace larder::tool {

// Where the ingredient lines begin in a full-layout record.
inline constexpr std::size_t kIngredientsAt =
    kFieldOffsets[kLastFieldLine] + kFormLineWidths[kLastFieldLine] + kServesWidth;

// Record n is there and its status says in use.
bool in_use(const SetView& files, int n);
// A stored line without the empty marker and the padding.
std::string_view stored_text(std::string_view stored);
// Field 1 and line 15 of record n (code page 437).
std::string recipe_name(const SetView& files, int n);
std::string recipe_serves(const SetView& files, int n);

// Record n as a shopping list takes it, made for `servings` (as written
// without); throws ToolError when servings are asked of a recipe whose
// Serves gives no number.
ChosenRecipe chosen_recipe(const SetView& files, int n, std::optional<int> servings = std::nullopt);

}  // namespace larder::tool
