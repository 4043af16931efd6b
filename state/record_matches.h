#pragma once
// Whether the recipe in slot 1 passes the criteria in slot 2.
#include "state/session.h"

namespace larder {

// Reads nothing from disk; uses slot 1, slot 2,
// search.time_limit and ingredient_search.
bool record_matches(const Session& s);
// True when the keys of a record (lines 1-5 of its stored bytes, or of its
// head) already fail the criteria, so that record_matches would say false
// once it is read.
bool keys_rule_out(const Session& s, std::string_view record);
// Whether any key criterion (lines 1-5) is given.
bool has_key_criteria(const Session& s);

}  // namespace larder
