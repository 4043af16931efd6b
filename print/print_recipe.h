#pragma once
// What a printed recipe looks like, the headings of a printed list, and
// the print dialog of the browse.
// Implemented in print_recipe.cpp, recipe_parts.cpp and list_headings.cpp.
#include "state/session.h"

namespace larder {

// The parts of slot 1 named by the letter, from column s.left_margin:
// R recipe, X index, L list of ingredients, I instructions, A all. Every
// line is counted and checked (check_page); a job cancelled at a new sheet
// cuts each remaining block to its first line.
void print_recipe_parts(Session& s, char choice);

// The print dialog for the recipe in slot 1 (ModeLetter "F"). Printer
// errors propagate as DeviceError.
void print_from_browse(Session& s);

// "27." from column 6, the line left open: the recipe goes on from
// column 12 of the same line.
void print_recipe_number(Session& s, int n);

// The first heading line of a list in order 1-7 (OrderNames); ended but
// not counted.
void print_file_line(Session& s, int order);

// The selection criteria of an index-order list, printed; the count grows
// by the file line and every line of the block. No page check runs in it.
void print_criteria_block(Session& s, const Criteria& c);

}  // namespace larder
