#pragma once
// Whether the recipe in slot 1 passes the criteria in slot 2.
#include "state/session.h"

namespace larder {

// Reads nothing from disk; uses slot 1, slot 2,
// search.time_limit and ingredient_search.
bool record_matches(const Session& s);

}  // namespace larder
