#pragma once
// From where the shared screens were reached, and which view of a recipe
// is shown. The form, its header row and the print jobs behave by the
// first; the view decides which recipe lines are on the screen.
#include "format/record_format.h"

namespace larder {

enum class ModeLetter {
  search,             // the search screen and the browse of a found recipe
  print_selection,    // the printer menu and the criteria of a printed list
  index,              // the index menu
  amend,              // an edit of the shown recipe
  print_from_browse,  // a found recipe drawn as its form, or printed from the browse
  other,              // every other main-menu item
};

// The one letter by which the screens' documentation names a mode.
constexpr char letter_of(ModeLetter mode) {
  switch (mode) {
    case ModeLetter::search: return 'S';
    case ModeLetter::print_selection: return 'P';
    case ModeLetter::index: return 'I';
    case ModeLetter::amend: return 'A';
    case ModeLetter::print_from_browse: return 'F';
    case ModeLetter::other: break;
  }
  return 'X';
}

// The three views of a recipe, each a run of its lines.
enum class RecipeView { form, ingredients, instructions };

constexpr int first_line_of(RecipeView view) {
  switch (view) {
    case RecipeView::form: return kFirstFieldLine;
    case RecipeView::ingredients: return kServesLine;
    case RecipeView::instructions: break;
  }
  return kFirstInstructionLine;
}

constexpr int last_line_of(RecipeView view) {
  switch (view) {
    case RecipeView::form: return kLastFieldLine;
    case RecipeView::ingredients: return kLastIngredientLine;
    case RecipeView::instructions: break;
  }
  return kLastInstructionLine;
}

}  // namespace larder
