#include <gtest/gtest.h>

#include <string>

#include "platform/scripted_console.h"
#include "screen/line_editors.h"

namespace larder {
namespace {

struct IngredientScreen : ::testing::Test {
  ScriptedConsole con;
  Ui ui{con};
  void SetUp() override {
    ui.colour_monitor = 'Y';  // roles then differ in colour
    ui.table.at(1, 1) = "APPLE PIE";
    con.write_text("stale text that the frame must clear");
    show_ingredient_screen(ui);
  }
};

TEST_F(IngredientScreen, FrameSpansRows2To20AndColumns10To69) {
  const std::string h = std::string(58, static_cast<char>(205));
  EXPECT_EQ(con.text_at(2, 10, 60), static_cast<char>(201) + h + static_cast<char>(187));
  EXPECT_EQ(con.text_at(20, 10, 60), static_cast<char>(200) + h + static_cast<char>(188));
  for (int r = 3; r <= 19; ++r) {
    EXPECT_EQ(con.cell(r, 10).ch, 186) << r;
    EXPECT_EQ(con.cell(r, 69).ch, 186) << r;
  }
  EXPECT_EQ(con.text_at(2, 1, 9), std::string(9, ' '));
  EXPECT_EQ(con.text_at(2, 70, 11), std::string(11, ' '));
  EXPECT_EQ(con.row_text(21), std::string(80, ' '));
}

TEST_F(IngredientScreen, HeaderRowTitleAndLineNumbers) {
  // Comparing all 80 columns also catches leftovers of the old text: 14 + 9 + 26 = 49 columns come
  // first, which puts the label at column 50.
  EXPECT_EQ(con.row_text(1),
            std::string(14, ' ') + "APPLE PIE" + std::string(26, ' ') + "15. Serves: " + std::string(19, ' '));
  EXPECT_EQ(con.cell(1, 15).fg, 12);  // heading
  EXPECT_EQ(con.cell(1, 50).fg, 14);  // label
  EXPECT_EQ(con.text_at(3, 32, 19), "LIST OF INGREDIENTS");
  EXPECT_EQ(con.cell(3, 32).fg, 12);
  for (int line = 16; line <= 31; ++line) {
    const int row = line - 12;
    EXPECT_EQ(con.text_at(row, 11, 5), " " + std::to_string(line) + ". ") << row;
    EXPECT_EQ(con.cell(row, 12).fg, 14) << row;
  }
  EXPECT_EQ(con.text_at(20, 12, 3), std::string(3, static_cast<char>(205)));
  EXPECT_FALSE(con.cursor_visible());
  EXPECT_EQ(ui.role, ColourRole::label);
}

TEST_F(IngredientScreen, EntryHintOnTheBottomRow) {
  show_entry_hint(ui);
  EXPECT_EQ(con.row_text(24), std::string(22, ' ') + "<ESC> when done, <CTRL> Q to cancel" + std::string(23, ' '));
  EXPECT_EQ(con.cell(24, 23).fg, 14);  // prompt
  EXPECT_EQ(ui.role, ColourRole::normal);
}

}  // namespace
}  // namespace larder
