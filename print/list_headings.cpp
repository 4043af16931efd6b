// The headings that open a printed list.
#include <string>

#include "print/print_recipe.h"
#include "print/printed_lines.h"
#include "screen/form.h"
#include "store/indexes.h"

namespace larder {

// Orders 1 to 5 come from the index lists, 6 from the range list and 7 from the marked list, so
// the last two run opposite to the menu's item numbers.
void print_file_line(Session& s, int order) {
  printed::at(s, 5, "File: " + s.header.title + " -- Printed in " + order_name(order) + " order.");
  printed::end_line(s);
}

namespace {

// A heading line: counted, never checked against the page.
void heading_line(Session& s, int column, const std::string& text) {
  printed::at(s, column, text);
  printed::end_line(s);
  s.print_job.lines_on_page += 1;
}

}  // namespace

void print_criteria_block(Session& s) {
  for (int l = 1; l <= 31; ++l) {
    if (l < 7 || l > 10) s.table.at(kCriteriaSlot, l) = s.table.at(kRecipeSlot, l);
  }
  // The file line before this block counts with it.
  s.print_job.lines_on_page += 1;
  heading_line(s, 5, "Record Selection Criteria");
  heading_line(s, 5, std::string(55, '-'));
  for (int f = 1; f <= 14; ++f) {
    const std::string& criterion = s.table.at(kCriteriaSlot, f);
    if (!criterion.empty()) {
      // The label leaves its line open, so label and criterion count as one line.
      printed::at(s, 5, field_table()[static_cast<std::size_t>(f)].label);
      heading_line(s, 25, criterion);
    }
  }
  bool any_ingredient = false;
  for (int l = 16; l <= 31; ++l) any_ingredient = any_ingredient || !s.table.at(kCriteriaSlot, l).empty();
  if (any_ingredient) {
    heading_line(s, 5, "Ingredients....");
    for (int l = 16; l <= 31; ++l) {
      if (!s.table.at(kCriteriaSlot, l).empty()) heading_line(s, 25, s.table.at(kCriteriaSlot, l));
    }
  }
  printed::empty_lines(s, 2);
  s.print_job.lines_on_page += 2;
}

}  // namespace larder
