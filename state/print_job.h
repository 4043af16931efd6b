#pragma once
// The settings of the last print job and the line count of its page. One
// record lives for the whole run; each job's dialog overwrites only what
// it asks, so a job printed later (or the browse print dialog) works with
// what the last one left.
namespace larder {

struct PrintJob {
  // Letters are 0 until a dialog sets them.
  char parts = 0;          // R, X, L, I, A
  char destination = 0;    // P printer, S screen
  char page_mode = 0;      // P several recipes per page, I one per page or card
  double page_length = 0;  // lines from the top of one page to the next
  bool single_sheets = false;
  bool pause_each = false;
  int copies = 0;
  int copy_number = 0;
  bool print_number = false;
  bool print_heading = false;
  double lines_on_page = 0;
  // The last key read was Esc at a new-sheet prompt; any later key read
  // clears it.
  bool cancelled = false;
};

}  // namespace larder
