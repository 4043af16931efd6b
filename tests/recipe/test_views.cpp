#include <gtest/gtest.h>

#include <string>

#include "state/session.h"
#include "platform/disk.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/scripted_console.h"
#include "recipe/views.h"

namespace larder {
namespace {

std::string padded(std::string s, std::size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A found recipe brought up in slot 1 with its originals remembered, as the
// browse leaves it.
class ViewTest : public ::testing::Test {
 protected:
  ScriptedConsole con;
  Disk disk{DriveMap{}};
  ScriptedPrinter printer;
  Session s{con, disk, printer, Edition::full};

  void SetUp() override {
    s.header.title = "SOUPS";
    s.current_record = 12;
    set(1, "PEA SOUP");
    set(15, "4");
    set(16, "1-1/2 cups flour");
    set(17, " onion, chopped");
    set(18, "salt and pepper");
    set(19, "12 peas");
    set(20, "3/4 cup sugar");
    // Line 23 unused, the rest of the sixteen too.
    remember_originals(s);
  }
  void set(int line, const std::string& text) {
    s.table.at(1, line) = padded(text, static_cast<std::size_t>(line_width(line)));
  }
  std::string& line(int n) { return s.table.at(1, n); }
  std::string at(int row, int column, int length) const { return con.text_at(row, column, length); }
  // Runs a dialog until the script is used up.
  template <typename F>
  void until_keys_run_out(F f) {
    EXPECT_THROW(f(), ProgramEnd);
  }
};

TEST_F(ViewTest, IngredientViewAlignsQuantitiesAndTexts) {
  show_ingredient_view(s);
  EXPECT_EQ(first_line_of(s.view), 15);
  EXPECT_EQ(last_line_of(s.view), 31);
  EXPECT_EQ(at(1, 50, 16), "15. Serves:  4  ");  // Serves at 63
  EXPECT_EQ(con.cell(1, 63).fg, 15);             // bright
  // Row 4 is line 16: quantity ends at column 29, text from 31.
  EXPECT_EQ(at(4, 12, 3), "16.");
  EXPECT_EQ(at(4, 24, 17), " 1-1/2 cups flour");
  EXPECT_EQ(con.cell(4, 25).fg, 15);
  // Without quantity: its blank at column 30, the text from 31.
  EXPECT_EQ(at(5, 30, 15), " onion, chopped");
  EXPECT_EQ(at(5, 16, 14), blanks(14));
  // A line beginning with a letter stands as it is from column 30.
  EXPECT_EQ(at(6, 30, 15), "salt and pepper");
  EXPECT_EQ(at(7, 28, 7), "12 peas");
  EXPECT_EQ(at(8, 27, 11), "3/4 cup sug");
  // Unused line 23: nothing between the number and the frame.
  EXPECT_EQ(at(11, 12, 3), "23.");
  EXPECT_EQ(at(11, 15, 54), blanks(54));
  EXPECT_TRUE(con.cursor_visible());
}

TEST_F(ViewTest, IngredientViewRightAlignsLinesShorterThanTheirQuantityField) {
  line(16) = "1/2";  // typed without anything after the quantity
  show_ingredient_view(s);
  EXPECT_EQ(at(4, 25, 6), "  1/2 ");
  EXPECT_EQ(at(4, 30, 10), blanks(10));
}

TEST_F(ViewTest, ResizeShowsIngredientViewAdjustsAndScalesFromOriginals) {
  show_form_view(s);
  con.type("6\r");
  resize_recipe(s);

  EXPECT_EQ(first_line_of(s.view), 15);  // switched to the ingredient view
  EXPECT_EQ(at(22, 31, 20), "Adjusting quantities");
  EXPECT_EQ(con.cell(22, 31).fg, 31);  // alert blinks
  EXPECT_EQ(at(22, 1, 30), blanks(30));
  EXPECT_EQ(con.row_text(23).substr(0, 79), blanks(79));
  EXPECT_EQ(con.row_text(24).substr(0, 79), blanks(79));
  EXPECT_EQ(line(15), " 6");
  EXPECT_EQ(s.table.at(3, 15), padded("4", 3));  // originals untouched

  show_ingredient_view(s);
  EXPECT_EQ(at(1, 63, 3), " 6 ");
  EXPECT_EQ(at(4, 25, 5), "2-1/4");
  EXPECT_EQ(at(4, 30, 11), " cups flour");
  EXPECT_EQ(at(5, 30, 15), " onion, chopped");
  EXPECT_EQ(at(6, 30, 15), "salt and pepper");
  EXPECT_EQ(at(7, 28, 7), "18 peas");
  EXPECT_EQ(at(8, 25, 12), "1-1/8 cup su");

  // Again with 2: from the originals, not from 2-1/4.
  con.type("2\r");
  resize_recipe(s);
  EXPECT_EQ(line(15), " 2");
  EXPECT_EQ(line(16).substr(0, 15), "3/4 cups flour ");
  EXPECT_EQ(line(19).substr(0, 8), "6 peas  ");
  EXPECT_EQ(line(17), padded(" onion, chopped", 35));
}

TEST_F(ViewTest, ResizeAnswerOOfEitherCaseRestoresOriginals) {
  const RecipeTable originals = s.table;
  for (const char* answer : {"O\r", "o\r"}) {
    con.type("6\r");
    resize_recipe(s);
    ASSERT_NE(line(16), originals.at(1, 16));
    con.type(answer);
    resize_recipe(s);
    EXPECT_EQ(s.table.slots, originals.slots) << answer;
    // No adjusting for the originals: the prompt stays.
    EXPECT_EQ(at(22, 21, 30), "Enter new number of servings: ") << answer;
    EXPECT_EQ(at(22, 52, 3), "O  ") << answer;
  }
}

TEST_F(ViewTest, ResizeAsksAgainForAnswersBelowOne) {
  show_ingredient_view(s);
  const RecipeTable before = s.table;
  for (const char* answer : {"0\r", "\r", "X\r", ".5\r", "\x1b"}) {
    con.type(answer);
    until_keys_run_out([&] { resize_recipe(s); });
    // The prompt is up again with an empty field, nothing changed.
    // The field stands behind the longer second text, at column 52.
    EXPECT_EQ(at(22, 21, 34), "Enter new number of servings:  ***") << answer;
    EXPECT_EQ(at(23, 21, 31), "(Enter letter 'O' for original)") << answer;
    EXPECT_EQ(con.cursor_row(), 22);
    EXPECT_EQ(con.cursor_column(), 52);
    EXPECT_EQ(s.table.slots, before.slots) << answer;
  }
  // A decimal count of at least 1 is taken.
  con.type("2.5\r");
  resize_recipe(s);
  EXPECT_EQ(line(15), " 2.5");
}

TEST_F(ViewTest, ResizeOfRecipeWithoutServingsLeavesEverythingAsItIs) {
  set(15, "");
  remember_originals(s);
  const RecipeTable before = s.table;
  con.type("6\r");
  resize_recipe(s);
  EXPECT_EQ(s.table.slots, before.slots);
  show_ingredient_view(s);
  EXPECT_EQ(at(4, 25, 16), "1-1/2 cups flour");
}

TEST_F(ViewTest, NoOfferWhenNotResized) {
  show_ingredient_view(s);
  const std::string row23 = con.row_text(23);
  offer_original_servings(s);  // an empty script would end on any key wait
  EXPECT_EQ(con.key_waits(), 0);
  EXPECT_EQ(con.row_text(23), row23);
}

TEST_F(ViewTest, OfferAnsweredNoKeepsResizedQuantities) {
  s.resized = true;
  con.type("6\r");
  resize_recipe(s);
  const RecipeTable resized = s.table;
  con.type("n");
  offer_original_servings(s);
  EXPECT_EQ(at(23, 21, 38), "Go back to original servings? (Y/N): N");
  EXPECT_EQ(at(22, 31, 20), blanks(20));  // rows 21-23 cleared first
  EXPECT_EQ(s.table.slots, resized.slots);
  EXPECT_TRUE(s.resized);
}

TEST_F(ViewTest, OfferAnsweredYesRestoresAndRedrawsIngredientView) {
  s.resized = true;
  con.type("6\r");
  resize_recipe(s);
  show_ingredient_view(s);
  con.type("Y");
  offer_original_servings(s);
  EXPECT_EQ(line(15), padded("4", 3));
  EXPECT_EQ(line(16), padded("1-1/2 cups flour", 35));
  EXPECT_EQ(at(1, 63, 3), "4  ");
  EXPECT_EQ(at(4, 25, 5), "1-1/2");
  EXPECT_EQ(at(23, 21, 10), blanks(10));  // the view was drawn anew
  EXPECT_TRUE(s.resized);
}

TEST_F(ViewTest, OfferAnsweredYesOnFormViewRestoresWithoutRedraw) {
  s.resized = true;
  con.type("6\r");
  resize_recipe(s);
  show_form_view(s);
  con.type("Y");
  offer_original_servings(s);
  EXPECT_EQ(line(15), padded("4", 3));
  EXPECT_EQ(first_line_of(s.view), 1);
  EXPECT_EQ(at(23, 21, 38), "Go back to original servings? (Y/N): Y");
}

TEST_F(ViewTest, FormViewShowsHeaderAndValues) {
  s.mode_letter = ModeLetter::other;
  s.view = RecipeView::ingredients;
  show_form_view(s);
  EXPECT_EQ(first_line_of(s.view), 1);
  EXPECT_EQ(last_line_of(s.view), 14);
  EXPECT_EQ(letter_of(s.mode_letter), 'S');
  EXPECT_NE(con.row_text(1).find("RECIPE  12  IN FILE SOUPS"), std::string::npos);
  EXPECT_EQ(at(3, 10, 8), "1. Name:");
  EXPECT_EQ(at(3, 34, 8), "PEA SOUP");
  EXPECT_TRUE(con.cursor_visible());
}

TEST_F(ViewTest, InstructionViewWithoutLinesShowsOnlyTheTitle) {
  line(32) = "Never shown.";
  s.table.at(1, 1) = "PEA SOUP";  // trimmed, as the browse leaves it
  show_instruction_view(s, 0);
  EXPECT_EQ(first_line_of(s.view), 32);
  EXPECT_EQ(last_line_of(s.view), 50);
  EXPECT_NE(con.row_text(1).find("PEA SOUP -- INSTRUCTIONS"), std::string::npos);
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(con.row_text(row), blanks(80)) << "row " << row;
  EXPECT_TRUE(con.cursor_visible());
}

TEST_F(ViewTest, InstructionViewNumbersLinesUpToCount) {
  s.table.at(1, 1) = "PEA SOUP";  // trimmed, as the browse leaves it
  for (int k = 1; k <= 19; ++k) line(31 + k) = "Step " + std::to_string(k);
  show_instruction_view(s, 12);
  const std::string title = "PEA SOUP -- INSTRUCTIONS";
  EXPECT_EQ(at(1, 29, static_cast<int>(title.size())), title);
  EXPECT_EQ(at(3, 13, 11), " 1   Step 1");
  EXPECT_EQ(con.cell(3, 14).fg, 7);
  EXPECT_EQ(at(14, 13, 12), " 12  Step 12");
  EXPECT_EQ(con.row_text(15), blanks(80));
  // Printing's screen output passes 19: rows 3-21.
  show_instruction_view(s, 19);
  EXPECT_EQ(at(21, 13, 12), " 19  Step 19");
}

}  // namespace
}  // namespace larder
