#include "print/print_recipe.h"

namespace larder {

// The print formats come with the printing work; until then (P)rint
// returns at once, printing nothing.
void print_from_browse(Session&) {}

}  // namespace larder
