#pragma once
// The two text viewers of the main menu: the instructions on the program
// disk (TU1.R0, TU1.R1, ...) and the supplementary texts a recipe file may
// bring on its own disk (B:SOUPS.R0, B:SOUPS.R1, ...). A menu file lists
// numbered subjects; a subject's file is shown in pages of 21 lines that
// can be paged forward and printed.
// Implemented in viewer.cpp, viewer_menu.cpp and viewer_page.cpp.
#include <memory>
#include <string>
#include <string_view>

#include "state/session.h"
#include "platform/disk.h"

namespace larder {

enum class ViewerKind { instructions, supplementary };

// Runs the viewer until the last subject is chosen or a failure ends it;
// the files of the recipe file are open again when it returns, and the
// main menu is due. A failure to reopen them is left to the caller's
// disk-missing recovery.
void run_viewer(Session& s, ViewerKind kind);

// What a viewer keeps while it runs.
struct ViewerState {
  ViewerKind kind = ViewerKind::instructions;
  std::unique_ptr<TextReader> menu;  // open from the start until the titles are read
  int subjects = 0;                  // N; the titles are slot 3 lines 1 to N
  int choice = 0;
  std::string typed;         // the text typed for the choice
  std::string subject_name;  // "TU1.R3", "B:SOUPS.R3"
  std::unique_ptr<TextReader> subject;
  bool end_reached = false;
};

struct SubjectChoice {
  int number = 0;
  std::string text;
};

// The most subjects a menu file may list (slot 3 holds their titles).
inline constexpr int max_subjects = 50;

// Draws the subject menu of the open menu file (whose first item has been
// read into v.subjects), reads the titles and closes the menu file, then
// asks until a number from 1 to N is typed.
SubjectChoice show_subject_menu(Session& s, ViewerState& v, std::string_view title);

// Slot 1 lines 1-21 from the open subject file; the line that reaches the
// end of the file is dropped and the file starts again from its beginning.
void read_page(Session& s, ViewerState& v);

// Draws the page and returns 'P', 'F' or 'M'.
char show_page(Session& s, const ViewerState& v);

// The page on the printer, each line from column 5 and ended by the
// printer line terminator.
void print_page(Session& s);

}  // namespace larder
