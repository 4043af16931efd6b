#pragma once
// The part of the program state that the screen framework works on: the
// console, the colour answer, the recipe lines being shown or typed and the
// current view. The store and the session extend it (store/recipe_file.h,
// frame/session.h), so one object travels through every layer.
#include <array>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/keys.h"

namespace larder {

enum class ColourRole { normal, prompt, banner, bright, alert, menu_prompt, heading, tag, label };

// Stored widths of recipe lines 0-50 (0 is the 41-byte link block).
int line_width(int line);

// Recipe lines by slot (1 current recipe, 2 search criteria, 3 save area)
// and line number 0-50.
struct RecipeTable {
  std::array<std::array<std::string, 51>, 4> slots{};
  std::string& at(int slot, int line) { return slots.at(slot).at(line); }
  const std::string& at(int slot, int line) const { return slots.at(slot).at(line); }
};

class Ui {
 public:
  explicit Ui(Console& console) : con(console) {}
  virtual ~Ui() = default;
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  Console& con;
  char colour_monitor = 'N';
  ColourRole role = ColourRole::normal;
  int centre_column = 0;

  RecipeTable table;
  int view_first_line = 1;
  int view_last_line = 14;
  char mode_letter = 'X';
  int current_record = 0;       // the recipe shown; its number heads the form
  char ingredient_search = 'N';  // "Search by additional ingredients"
  Key ending_key;               // ending key of the last field entered

  // Facts of the open recipe file that the form needs.
  virtual std::string recipe_title() const { return {}; }
  virtual bool full_layout() const { return true; }
  int last_line() const { return full_layout() ? 50 : 14; }
  int last_ingredient_line() const { return full_layout() ? 31 : 14; }
};

}  // namespace larder
