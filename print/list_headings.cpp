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

void print_criteria_block(Session& s, const Criteria& c) {
  // The file line before this block counts with it.
  s.print_job.lines_on_page += 1;
  heading_line(s, 5, "Record Selection Criteria");
  heading_line(s, 5, std::string(55, '-'));
  for (int f = 1; f <= 14; ++f) {
    // Choice fields are not listed: their codes would mean nothing here.
    if (f >= 7 && f <= 10) continue;
    const std::string& criterion = c.field[static_cast<std::size_t>(f)];
    if (!criterion.empty()) {
      printed::at(s, 5, field_table()[static_cast<std::size_t>(f)].label);
      heading_line(s, 25, criterion);
    }
  }
  if (!c.ingredients.empty()) {
    heading_line(s, 5, "Ingredients....");
    for (const std::string& ingredient : c.ingredients) heading_line(s, 25, ingredient);
  }
  printed::empty_lines(s, 2);
  s.print_job.lines_on_page += 2;
}

}  // namespace larder
