// A viewer's run: its start, the subject menu, the page loop, the way back
// to the main menu and the failure handling of each kind. Going back to the
// menu from a page starts the viewer again in the same loop.
#include <string>

#include "frame/data_folders.h"
#include "frame/viewers.h"
#include "platform/errors.h"
#include "print/print_jobs.h"
#include "screen/primitives.h"

namespace larder {

namespace {

constexpr const char* no_feature = "This data disk does not contain this feature.";

enum class Pass { leave, again };

bool instructions(const ViewerState& v) { return v.kind == ViewerKind::instructions; }

std::string menu_file(const Session& s, const ViewerState& v) {
  return instructions(v) ? std::string("TU1.R0") : s.file_named(".R0");
}

std::string subject_file(const Session& s, const ViewerState& v) {
  return (instructions(v) ? std::string("TU1.R") : s.file_named(".R")) + v.typed;
}

// Opens the menu file and reads its first item; false when it lists
// nothing (the message has been acknowledged).
bool start(Session& s, ViewerState& v) {
  set_role(s, ColourRole::normal);
  if (instructions(v)) {
    s.disk.close_all();
  } else {
    s.con.clear_screen();
    close_record_file(s);
  }
  v.menu = s.disk.open_document(menu_file(s, v));
  const double n = v.menu->read_number();
  // A count below 1 would leave no number to type that the menu accepts.
  if (n < 1) {
    v.menu.reset();
    if (instructions(v)) {
      s.con.clear_screen();
      write_at(s, 1, 1, "The Instruction file is missing from the disk.");
    } else {
      s.con.write_text(no_feature);
    }
    pause_any_key(s);
    return false;
  }
  // The titles have 50 lines of slot 3 to go to, no more.
  if (n > max_subjects) throw DeviceError(error::device_io, menu_file(s, v) + " lists too many subjects");
  v.subjects = static_cast<int>(n);
  return true;
}

void page_to_printer(Session& s, const ViewerState& v) {
  if (s.header.printer != 'Y') {
    s.con.beep();
    return;
  }
  // The supplementary viewer ends on any failure; the instructions viewer
  // tells the user and shows the page again.
  if (!instructions(v)) return print_page(s);
  try {
    print_page(s);
  } catch (const DeviceError& e) {
    if (!is_printer_error(e)) throw;
    printer_fault(s, e);
  }
}

// From the start of the viewer to the last subject (leave) or to Menu on
// a page (again).
Pass run_pass(Session& s, ViewerState& v) {
  if (!start(s, v)) return Pass::leave;
  const SubjectChoice choice =
      show_subject_menu(s, v, instructions(v) ? "INSTRUCTIONS AND PRODUCT INFORMATION" : "SUPPLEMENTARY INFORMATION");
  v.choice = choice.number;
  v.typed = choice.text;
  if (v.choice == v.subjects) return Pass::leave;
  v.subject_name = subject_file(s, v);
  v.subject = s.disk.open_document(v.subject_name);
  v.end_reached = false;
  read_page(s, v);
  for (;;) {
    switch (show_page(s, v)) {
      case 'F': read_page(s, v); break;
      case 'M': v.subject.reset(); return Pass::again;
      default: page_to_printer(s, v); break;
    }
  }
}

// True when Return asks to try again.
bool program_disk_prompt(Session& s) {
  set_role(s, ColourRole::normal);
  s.con.clear_screen();
  s.con.move_cursor(1, 1, true);
  s.con.write_text("Insert the ");
  set_role(s, ColourRole::alert);
  s.con.write_text("PROGRAM DISK ");
  set_role(s, ColourRole::normal);
  s.con.write_text("in the default drive", true);
  write_at(s, 3, 1, "and press <Return> to try again,");
  // Where it looked and how to point it elsewhere, below the prompt's text.
  write_at(s, 7, 1, folder_line("Looked in ", s.disk.drives().program_disk(), "; --program-disk DIR names another."));
  write_at(s, 5, 1, "any other key for the Main Menu: ");
  return is_key(wait_key(s), kReturn);
}

}  // namespace

void run_viewer(Session& s, ViewerKind kind) {
  ViewerState v;
  v.kind = kind;
  for (;;) {
    try {
      while (run_pass(s, v) == Pass::again) {
      }
      break;
    } catch (const DeviceError&) {
      v.menu.reset();
      v.subject.reset();
      if (!instructions(v)) {
        set_role(s, ColourRole::normal);
        s.con.write_text(no_feature);
        pause_any_key(s);
        break;
      }
      if (!program_disk_prompt(s)) break;
    }
  }
  v.menu.reset();
  v.subject.reset();
  if (instructions(v))
    open_recipe_files(s);
  else
    reopen_record_file(s);
}

}  // namespace larder
