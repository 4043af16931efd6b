#pragma once
// The part of the program state that the screen framework works on: the
// console, the colour answer, the recipe lines being shown or typed and the
// current view. The program state (state/session.h) joins it with the
// store's state over one recipe table.
#include <array>
#include <string>
#include <string_view>

#include "format/record_format.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "screen/modes.h"

namespace larder {

enum class ColourRole { normal, prompt, banner, bright, alert, menu_prompt, heading, tag, label };

class Ui : public virtual RecipeTableOwner {
 public:
  explicit Ui(Console& console) : con(console) {}
  virtual ~Ui() = default;
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  Console& con;
  char colour_monitor = 'N';
  ColourRole role = ColourRole::normal;
  int centre_column = 0;

  RecipeView view = RecipeView::form;
  ModeLetter mode_letter = ModeLetter::other;
  int current_record = 0;          // the recipe shown; its number heads the form
  char ingredient_search = false;  // "Search by additional ingredients"
  Key ending_key;                  // ending key of the last field entered

  // Facts of the open recipe file that the form needs.
  virtual std::string recipe_title() const { return {}; }
  virtual bool full_layout() const { return true; }
  int last_line() const { return full_layout() ? kFullLastLine : kShortLastLine; }
  int last_ingredient_line() const { return full_layout() ? kLastIngredientLine : kShortLastLine; }
};

}  // namespace larder
