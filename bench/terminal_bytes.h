#pragma once
// Bytes sent to the terminal: screens drawn over a cleared terminal against
// their content and against curses, a redraw of an unchanged screen, and a
// typed character.
#include <vector>

#include "figures.h"

namespace larder::bench {

std::vector<Figure> terminal_figures();

}  // namespace larder::bench
