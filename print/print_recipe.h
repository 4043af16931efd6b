#pragma once
// Printing the current recipe from the browse command line.
#include "frame/session.h"

namespace larder {

// The print dialog for the recipe in slot 1.
void print_from_browse(Session& s);

}  // namespace larder
