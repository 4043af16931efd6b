#pragma once
// A Ui with a recipe-file title and layout, on the scripted console.
#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "platform/scripted_console.h"
#include "screen/form.h"

namespace larder::test {

class TitledUi : public Ui {
 public:
  using Ui::Ui;
  std::string title = "SOUPS";
  bool full = true;
  std::string recipe_title() const override { return title; }
  bool full_layout() const override { return full; }
};

struct FormTest : ::testing::Test {
  ScriptedConsole con;
  TitledUi ui{con};

  std::string& line(int n) { return ui.table.at(1, n); }
  // The mode that the screens' documentation names by this letter.
  void mode(char letter) {
    for (ModeLetter m : {ModeLetter::search, ModeLetter::print_selection, ModeLetter::index, ModeLetter::amend,
                         ModeLetter::print_from_browse, ModeLetter::other})
      if (letter_of(m) == letter) {
        ui.mode_letter = m;
        return;
      }
    ADD_FAILURE() << "no mode has the letter " << letter;
  }
  void ingredient_view() { ui.view = RecipeView::ingredients; }
  // Fills a row with a mark so that blanks written over it show.
  void mark_row(int row) {
    con.move_cursor(row, 1);
    con.write_text(std::string(79, '#'));
  }
  unsigned char ch(int row, int column) const { return con.cell(row, column).ch; }
};

}  // namespace larder::test
