#pragma once
// How the print room puts lines on paper: every line ends with the line
// terminator of the recipe file and the printer's carriage return.
// Implemented here and in recipe_parts.cpp.
#include <string_view>

#include "state/session.h"

namespace larder::printed {

// Text at a column; a control byte of it goes out as a blank or a glyph,
// never as a printer command.
inline void at(Session& s, int column, std::string_view text) {
  s.printer.tab_to(column);
  s.printer.print_stored_text(text);
}

inline void end_line(Session& s) { s.printer.print_text(s.printer_line_terminator, true); }

// Lines that are not counted on the page.
inline void empty_lines(Session& s, int n) {
  for (int i = 0; i < n; ++i) end_line(s);
}

// Ends a counted line; false when the job was cancelled meanwhile.
bool end_counted_line(Session& s);

}  // namespace larder::printed
