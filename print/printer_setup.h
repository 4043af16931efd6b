#pragma once
// The printer parameters of the open recipe file: whether a printer is
// attached and whether it feeds paper by itself at the end of a line.
#include "state/session.h"

namespace larder {

// Shows the parameters and, when the user asks, changes them and rewrites
// the header file. The caller draws its own screen again afterwards.
void printer_setup(Session& s);

// The two questions; sets both letters and the line terminator.
void ask_printer(Session& s);

}  // namespace larder
