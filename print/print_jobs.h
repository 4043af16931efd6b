#pragma once
// Print jobs: the options dialog, the page count and its page breaks and
// new sheets, one listed recipe printed or shown, and the printer-fault
// screen. The printer menu drives a job with these; the recipe formats
// (print/print_recipe.h) call check_page after every counted line.
#include "frame/session.h"
#include "platform/errors.h"

namespace larder {

// The print options dialog. False: Esc, the job is abandoned; true: the
// job starts (with the top margin already printed in page mode P).
bool print_options(Session& s);

// After every counted printed line. Finishes the page when fewer than six
// lines are left (printer output, several recipes per page). False when the
// job was cancelled at a new-sheet prompt: the block being printed ends.
// Returns true at once in the reduced edition.
bool check_page(Session& s);

// Fills the rest of the page (continuous paper) or asks for a new sheet,
// then prints the top margin. False when Esc was pressed at the new sheet.
bool page_break(Session& s);

// The new-sheet prompt: the count goes to 0; false on Esc (cancelled).
bool new_sheet(Session& s);

// A fresh page: the count goes to 0, or to 5 after a five-line top margin
// on printer output.
void begin_page(Session& s);

// Recipe n, just read into slot 1, printed or shown with the job's
// settings. False when the user abandoned the job (Esc at a new-sheet or
// pause prompt): nothing more is printed, the printer menu comes back.
bool print_listed_recipe(Session& s, int n);

// Before each recipe of a list: true when the job is to stop (cancelled
// at a new sheet, or Esc waiting at the keyboard). Any other waiting key
// is taken and ignored.
bool stop_before_recipe(Session& s);

// At the end of a pass: true when another copy is due (printer output,
// copy number not yet above the copies asked for); the caller begins it
// with page_break or begin_page.
bool another_copy(Session& s);

// Errors 24, 25 and 27: the printer, not a disk.
bool is_printer_error(const DeviceError& e);

// "The printer is not turned on." on a cleared screen, then a key.
void printer_not_on(Session& s);

// The handler of the printer menu. Printer errors (24, 25, 27): "The
// printer is not turned on." and a key, then true (the printer menu is
// shown again, the job is lost). Any other error: the disk-missing
// recovery, then false (the main menu is due).
bool printer_fault(Session& s, const DeviceError& e);

}  // namespace larder
