#pragma once
// Whether the recipe in slot 1 passes the criteria in slot 2.
#include "state/session.h"

namespace larder {

// 'Y' or 'N'. Reads nothing from disk; uses slot 1, slot 2,
// search.time_limit and ingredient_search.
char record_matches(const Session& s);

}  // namespace larder
