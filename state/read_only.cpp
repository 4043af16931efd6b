/*
 * Shows a two-line notice and waits for a key, so the caller goes on only after the user has
 * responded.
 */
#include "state/read_only.h"

#include "screen/primitives.h"

namespace larder {

namespace {

void two_lines(Session& s, int row, int column, std::string_view first, std::string_view second) {
  write_at(s, row, column, first, ColourRole::alert);
  write_at(s, row + 1, column, second, ColourRole::normal);
  wait_key(s);
}

}  // namespace

bool refused_read_only(Session& s, int row, int column) {
  if (!s.read_only) return false;
  two_lines(s, row, column, kReadOnlyLine1, kReadOnlyLine2);
  return true;
}

void changed_elsewhere_notice(Session& s, int row, int column, std::string_view second_line) {
  // The count of 2 matches the rows two_lines writes: row and row + 1.
  clear_rows_from(s, row, 2);
  two_lines(s, row, column, kChangedLine1, second_line);
}

}  // namespace larder
