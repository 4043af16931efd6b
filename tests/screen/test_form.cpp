/*
 * Checks what the recipe form puts on the screen, and the text rules for quantities, times and
 * trailing blanks. The screen tests set the mode letter and the table lines, call a drawing
 * function and read the scripted console's cells back. Several first fill a row with # through
 * mark_row, so that a cell the function did not write can be told from one it blanked.
 */
#include <string>

#include "test_form_fixture.h"

namespace larder::test {
namespace {

TEST_F(FormTest, FormShowsNumberedLabelsRulesAndFrame) {
  mode('S');
  show_form(ui);
  EXPECT_EQ(con.text_at(3, 10, 8), "1. Name:");
  EXPECT_EQ(con.text_at(4, 10, 14), "2. Key Ingred:");
  EXPECT_EQ(con.text_at(9, 10, 14), "6. Food Group:");
  EXPECT_EQ(con.text_at(12, 10, 18), "9. Temperature(s):");
  EXPECT_EQ(con.text_at(13, 9, 11), "10. Effort:");
  EXPECT_EQ(con.text_at(13, 50, 9), "11. Time:");
  EXPECT_EQ(con.text_at(15, 9, 13), "12. Occasion:");
  EXPECT_EQ(con.text_at(17, 9, 13), "14. Comments:");
  EXPECT_EQ(con.cell(3, 10).fg, 7);  // label role on a monochrome monitor
  // The rules span columns 6 to 73, and the frame's own character still stands at both ends, in
  // columns 5 and 74.
  for (int row : {8, 14}) {
    EXPECT_EQ(ch(row, 5), 186);
    EXPECT_EQ(ch(row, 6), 196);
    EXPECT_EQ(ch(row, 73), 196);
    EXPECT_EQ(ch(row, 74), 186);
  }
  EXPECT_EQ(ch(2, 5), 201);
  EXPECT_EQ(ch(18, 74), 188);
  EXPECT_EQ(con.text_at(1, 1, 25), std::string(25, ' '));
  EXPECT_EQ(con.text_at(1, 26, 27), "Search for Recipes in SOUPS");
  EXPECT_TRUE(con.cursor_visible());
}

TEST_F(FormTest, FieldPositionGivesInputPlaceAndWidth) {
  struct Case {
    int f, row, column, width;
  };
  // One call does two things: it returns the width that can be typed and leaves the cursor at the
  // field's first column. Fields 10 and 11 share row 13 and differ in column.
  for (Case c : {Case{1, 3, 34, 30}, Case{5, 7, 34, 30}, Case{7, 10, 34, 3}, Case{10, 13, 34, 1}, Case{11, 13, 60, 5},
                 Case{14, 17, 34, 32}}) {
    EXPECT_EQ(field_position(ui, c.f), c.width) << c.f;
    EXPECT_EQ(con.cursor_row(), c.row) << c.f;
    EXPECT_EQ(con.cursor_column(), c.column) << c.f;
  }
  EXPECT_EQ(field_table()[1].width, 31);  // Name is stored one wider than typed
}

TEST_F(FormTest, HeaderLineByMode) {
  struct Case {
    char mode;
    int record;
    const char* title;
    int column;
    const char* text;
  };
  for (Case c : {Case{'F', 12, "SOUPS", 28, "RECIPE  12  IN FILE SOUPS"},
                 Case{'P', 12, "SOUPS", 28, "RECIPE  12  IN FILE SOUPS"},
                 Case{'P', 7, "SOUPS", 28, "RECIPE  7  IN FILE SOUPS"},  // 28.5 rounds down
                 Case{'A', 12, "SOUPS", 10, "Recipe #  12  in File SOUPS"},
                 Case{'S', 0, "DESSERTS", 25, "Search for Recipes in DESSERTS"},
                 Case{'I', 0, "SOUPS", 26, "Search for Recipes in SOUPS"}}) {
    con.clear_screen();
    mode(c.mode);
    ui.current_record = c.record;
    ui.title = c.title;
    draw_header_line(ui);
    const std::string text = c.text;
    // Blanks are checked before the heading and directly after it, so a wrong start column or
    // stray text behind it fails.
    EXPECT_EQ(con.text_at(1, 1, c.column - 1), std::string(static_cast<std::size_t>(c.column - 1), ' ')) << c.mode;
    EXPECT_EQ(con.text_at(1, c.column, static_cast<int>(text.size()) + 1), text + " ") << c.mode;
    EXPECT_EQ(con.cell(1, c.column).fg, 15) << c.mode;  // heading
  }
}

TEST_F(FormTest, HeaderLineOfALongTitleEndsAtColumn80) {
  // The first 100 characters are T and the rest U. A T in column 80 therefore shows that the
  // title's beginning is kept, and the marks on row 2 show that nothing wrapped round.
  const std::string title = std::string(100, 'T') + std::string(100, 'U');
  for (char letter : {'F', 'A', 'S'}) {
    con.clear_screen();
    mark_row(2);
    mode(letter);
    ui.current_record = 9999;
    ui.title = title;
    draw_header_line(ui);
    EXPECT_EQ(con.text_at(1, 80, 1), "T") << letter;
    EXPECT_EQ(con.text_at(2, 1, 79), std::string(79, '#')) << letter;
  }
}

TEST_F(FormTest, ValuesGoIntoTheDrawnForm) {
  mode('F');
  show_form(ui);
  line(1) = "CHICKEN SOUP";
  line(2) = "CHICKEN";
  line(6) = "POULTRY";
  line(7) = "13 ";  // read from a record, padded
  line(8) = "6";
  line(9) = "";
  line(10) = "2";
  line(11) = "1:30";
  line(12) = "WINTER";
  line(14) = "FREEZES WELL";
  // The values are written over a form already drawn, so its labels have to survive. Row 13 is the
  // tight case, with the effort word at column 34 and the time's label at column 50.
  show_form_values(ui);
  EXPECT_EQ(con.text_at(3, 34, 13), "CHICKEN SOUP ");
  EXPECT_EQ(con.text_at(4, 34, 7), "CHICKEN");
  EXPECT_EQ(con.text_at(9, 34, 7), "POULTRY");
  // Code 13 is read digit by digit: 1 is BREAKFAST and 3 is LUNCH.
  EXPECT_EQ(con.text_at(10, 34, 17), "BREAKFAST, LUNCH ");
  // The trailing blank is gone from the table as well, not just from the screen.
  EXPECT_EQ(line(7), "13");
  EXPECT_EQ(con.text_at(11, 34, 5), "SOUP ");
  EXPECT_EQ(con.text_at(12, 34, 10), std::string(10, ' '));
  EXPECT_EQ(con.text_at(13, 34, 8), "AVERAGE ");
  EXPECT_EQ(con.text_at(13, 50, 15), "11. Time: 1:30 ");
  EXPECT_EQ(con.text_at(15, 34, 6), "WINTER");
  EXPECT_EQ(con.text_at(17, 34, 12), "FREEZES WELL");
  EXPECT_EQ(con.cell(3, 34).fg, 15);  // bright
  EXPECT_EQ(ui.role, ColourRole::bright);
  EXPECT_TRUE(con.cursor_visible());
}

TEST_F(FormTest, ChoiceCodesThatNameNoWordArePassedOver) {
  // There are seven meals, so 9 names none and is dropped without leaving a separator behind
  // BREAKFAST. A blank code writes nothing, not even a blank.
  line(7) = "19";
  line(10) = " ";
  mark_row(10);
  mark_row(13);
  show_choice_field(ui, 7);
  show_choice_field(ui, 10);
  EXPECT_EQ(con.text_at(10, 33, 11), "#BREAKFAST#");
  EXPECT_EQ(con.text_at(13, 33, 2), "##");
}

TEST_F(FormTest, ChoiceListsBreakWhereTheRunningCountPasses50) {
  struct Case {
    int f;
    int n;
    std::string row20;
    std::string row21;
  };
  const Case cases[] = {
      {7, 7, "(1)BREAKFAST, (2)BRUNCH, (3)LUNCH, (4)DINNER, ", "(5)SNACK, (6)PARTY, (7)PICNIC"},
      {8, 7, "(1)HORS D'OEUVRE, (2)APPETIZER, (3)MAIN, (4)SALAD, ", "(5)SIDE, (6)SOUP, (7)DESSERT"},
      {9, 4, "(1)HOT, (2)COLD, (3)ROOM, (4)FROZEN", ""},
      {10, 3, "(1)EASY, (2)AVERAGE, (3)DIFFICULT", ""},
  };
  // The first four meals take 46 characters with their separators. (5)SNACK would reach 54, so it
  // starts the second row, and the separator before it stays at the end of the first.
  for (const Case& c : cases) {
    mark_row(20);
    mark_row(21);
    mark_row(22);
    const std::vector<std::string>& words = choice_words(c.f);
    EXPECT_EQ(static_cast<int>(words.size()), c.n);
    show_choice_list(ui, words);
    // The list starts at column 15. The marks on either side show that exactly its own characters
    // were written.
    EXPECT_EQ(con.text_at(20, 14, static_cast<int>(c.row20.size()) + 2), "#" + c.row20 + "#") << c.f;
    // A list that fits on one row leaves the next one untouched rather than clearing it.
    if (c.row21.empty()) {
      EXPECT_EQ(con.text_at(21, 15, 3), "###") << c.f;
    } else {
      EXPECT_EQ(con.text_at(21, 14, static_cast<int>(c.row21.size()) + 2), "#" + c.row21 + "#") << c.f;
    }
    EXPECT_EQ(con.text_at(22, 15, 3), "###") << c.f;
  }
  // The words are the list's own: the save area is not written.
  EXPECT_EQ(choice_words(10).front(), "EASY");
  EXPECT_EQ(choice_words(10).back(), "DIFFICULT");
  EXPECT_TRUE(ui.table.at(3, 1).empty());
}

TEST_F(FormTest, TrimmingKeepsOneCharacter) {
  struct Case {
    const char* before;
    const char* after;
  };
  // A text of blanks shrinks to one blank, while an empty one stays empty. Leading blanks are
  // kept.
  for (Case c : {Case{"AB  ", "AB"}, Case{"   ", " "}, Case{"", ""}, Case{" A", " A"}}) {
    line(3) = c.before;
    trim_trailing_blanks(ui, 3);
    EXPECT_EQ(line(3), c.after) << '"' << c.before << '"';
  }
}

TEST(QuantityText, AcceptsTheFormsTheParserReads) {
  // A whole number, a fraction, or both joined by a hyphen is accepted, up to six characters, and
  // 10/16 need not be reduced. A leading zero, a decimal point or an inner blank is refused, and
  // so is a hyphen without a complete fraction after it, as in 1-2.
  for (const char* q : {"1", "12", "3/4", "1-1/2", "10/16", "9", "12-3/4", "100000"})
    EXPECT_TRUE(check_quantity_text(q)) << q;
  for (const char* q : {"", "0", "01", "1/", "1-2", "1-/2", "1/2-3", "1.5", "1 1/2", "1//2", "1-1-1/2", "1-1/2/3",
                        "1234567", "a", "/2", "1a"})
    EXPECT_FALSE(check_quantity_text(q)) << q;
}

TEST(TimeToHours, ReadsHoursAndMinutes) {
  struct Case {
    const char* text;
    float hours;
  };
  // Without a colon the text is a number of hours, so 90 means ninety hours. With one, the minutes
  // are divided by 60: 1:30 gives 1.5. In 123:4 the minutes are ignored, and text without a number
  // counts as 0.
  for (Case c : {Case{"", 0.0f}, Case{"2", 2.0f}, Case{"90", 90.0f}, Case{"1.5", 1.5f}, Case{"ABC", 0.0f},
                 Case{"123:4", 123.0f}, Case{":45", 0.75f}, Case{"1:30", 1.5f}, Case{"2:", 2.0f},
                 Case{"10:05", 10.0f + 5.0f / 60.0f}, Case{" 1:15", 1.25f}})
    EXPECT_FLOAT_EQ(time_to_hours(c.text), c.hours) << c.text;
}

}  // namespace
}  // namespace larder::test
