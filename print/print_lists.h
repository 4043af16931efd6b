#pragma once
// The three kinds of list the printer menu prints. Each runs one print job
// from its own questions to the end of its last copy, or until the user
// abandons it, and returns to the menu. Printer errors propagate as
// DeviceError to the menu, which reports them.
#include "state/session.h"

namespace larder {

// Items 1-5: the recipes meeting criteria typed on the form, in the order
// of index k.
void print_index_list(Session& s, int k);
// Item 6: the marked recipes in marking order, each at its marked servings.
void print_marked_list(Session& s);
// Item 7: the recipes of a range of record numbers.
void print_range_list(Session& s);

}  // namespace larder
