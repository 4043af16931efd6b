// The printed parts of a recipe, the browse print dialog and the headings
// of a list, byte for byte.
#include "print/print_recipe.h"
#include "print_test.h"
#include "store/recipe_file.h"

namespace larder::test {
namespace {

// Prints recipe parts and list headings and compares the printer output with text built by hand.
// Most tests load a recipe into slot 1, change some of its lines and print through the browse
// dialog, which puts an empty line before each part and two after it. Others call the printing
// functions directly, without those lines, to test margin 12, the record number and the headings.
// Where lines_on_page is checked, it matters as much as the text, since some lines are printed
// without being counted at once.
class RecipeParts : public PrintTest {
 protected:
  void SetUp() override { open(); }
  void clear_ingredients() {
    for (int l = 16; l <= 31; ++l) s->table.at(1, l).clear();
  }
  void clear_instructions() {
    for (int l = 32; l <= 50; ++l) s->table.at(1, l).clear();
  }
  // Prints from the browse with the keys given (N ends the dialog).
  void browse_print(const std::string& keys) {
    // The keys must end with N, because the dialog asks again after each other choice.
    con.type(keys);
    print_from_browse(*s);
  }
};

// At margin 7 a quantity ends at column 12 and its text starts at column 14. The five characters
// of 1-1/2 therefore begin at column 8, while a line with a leading blank is printed whole from
// column 13.
TEST_F(RecipeParts, IngredientListFromTheBrowse) {
  load(2);
  clear_ingredients();
  s->table.at(1, 16) = "1-1/2 cups flour";
  s->table.at(1, 18) = " Salt to taste";  // line 17 empty: no gap
  browse_print("LN");
  const std::string expected = kEnd + at(7, "APPLE PIE -- Serves 8  ") + kEnd +
                               at(8, "1-1/2 cups flour") +  // 8-12, blank at 13, text from 14
                               at(13, " Salt to taste") + kEnd + kEnd;
  EXPECT_EQ(printer.output(), expected);
}

struct IngredientCase {
  std::string line;
  std::string printed;  // from column 1, without the line end
};

// The first blank in a line marks the end of its quantity. For 3/4 that is three characters, so at
// margin 7 they take columns 10 to 12. A line without a quantity is printed whole from column 13,
// so PINCH starts there and not at column 14.
TEST_F(RecipeParts, QuantitiesEndAtMarginPlusFiveAndTextsStartAtPlusSeven) {
  const std::vector<IngredientCase> cases = {
      {"4 APPLES", "           4 APPLES"},
      {"3/4 CUP WATER", "         3/4 CUP WATER"},
      {"1-1/2 CUPS", "       1-1/2 CUPS"},
      // No blank among the first seven characters: six of them are the
      // quantity, the seventh is skipped.
      {"12345678 EGGS", "      123456 8 EGGS"},
      // A first character of value below 1 is no quantity.
      {"0.5 CUP MILK", "            0.5 CUP MILK"},
      {"PINCH OF SALT", "            PINCH OF SALT"},
      // A line cut short with no blank at all (typed, never padded): its
      // quantity counts as six characters, so it starts at the margin.
      {"2", "      2      "},
      {"1/2", "      1/2    "},
  };
  load(2);
  for (const IngredientCase& c : cases) {
    SCOPED_TRACE(c.line);
    clear_ingredients();
    s->table.at(1, 16) = c.line;
    // Output piles up over the cases, so only what follows this point belongs to the current one.
    const std::size_t from = printer.output().size();
    browse_print("LN");
    const std::string expected = kEnd + at(7, "APPLE PIE -- Serves 8  ") + kEnd + c.printed + kEnd + kEnd + kEnd;
    EXPECT_EQ(printer.output().substr(from), expected);
  }
}

TEST_F(RecipeParts, ListMarginMovesEveryColumnByFive) {
  load(2);
  clear_ingredients();
  s->table.at(1, 16) = "1-1/2 cups flour";
  s->table.at(1, 17) = " Salt to taste";
  s->left_margin = 12;
  // Called directly, so neither the empty line of the dialog nor the two after the recipe are
  // expected.
  print_recipe_parts(*s, 'L');
  EXPECT_EQ(printer.output(),
            at(12, "APPLE PIE -- Serves 8  ") + kEnd + at(13, "1-1/2 cups flour") + at(18, " Salt to taste"));
}

TEST_F(RecipeParts, IndexCardNamesEveryFieldThatIsNotEmpty) {
  load(1);
  // The codes are printed in the order stored, not in numeric order: 3 gives LUNCH before 1 gives
  // BREAKFAST.
  s->table.at(1, 7) = "31 ";  // Meal(s): LUNCH, then BREAKFAST
  browse_print("XN");
  const std::string expected =
      kEnd + at(7, "Name:           APPLES IN SYRUP") + at(7, "Key Ingred:     " + padded("APPLES", 20)) +
      at(7, "Key Word:       " + padded("POACHED", 15)) + at(7, "Cuisine:        " + padded("FRENCH", 12)) +
      at(7, "Source:         " + padded("GRANDMA ROSE", 30)) + at(7, "Food Group:     " + padded("FRUIT", 9)) +
      at(7, "Meal(s):        LUNCH, BREAKFAST") + at(7, "Course(s):      DESSERT") +
      at(7, "Temperature(s): HOT, COLD") + at(7, "Effort:         EASY") + at(7, "Time:           :45  ") +
      at(7, "Occasion:       " + padded("HARVEST", 22)) + at(7, "Comments:       " + padded("USE FIRM APPLES", 32)) +
      kEnd + kEnd;
  EXPECT_EQ(printer.output(), expected);
  // The choice fields lost their trailing blanks in slot 1, nothing else.
  EXPECT_EQ(s->table.at(1, 7), "31");
  EXPECT_EQ(s->table.at(1, 9), "12");
  // Time is free text, not a choice field, so it keeps its padding in the slot and on paper.
  EXPECT_EQ(s->table.at(1, 11), ":45  ");
}

TEST_F(RecipeParts, AllHasNoNameLineOfItsOwn) {
  load(3);  // BEEF STEW: both comments empty
  browse_print("AN");
  // The title line stands in for the Name line. One empty line separates the title, the index
  // fields, the ingredients and the instructions, and the empty comments leave no line at all.
  const std::string expected =
      kEnd + at(7, "BEEF STEW -- Serves 6  ") + kEnd + at(7, "Key Ingred:     " + padded("BEEF", 20)) +
      at(7, "Key Word:       " + padded("BRAISED", 15)) + at(7, "Cuisine:        " + padded("IRISH", 12)) +
      at(7, "Source:         " + padded("FAMILY RECIPE", 30)) + at(7, "Food Group:     " + padded("MEAT", 9)) +
      at(7, "Meal(s):        DINNER") + at(7, "Course(s):      MAIN") + at(7, "Temperature(s): HOT") +
      at(7, "Effort:         AVERAGE") + at(7, "Time:           3:00 ") +
      at(7, "Occasion:       " + padded("WINTER", 22)) + kEnd + at(12, padded("2 LB BEEF CHUCK", 35)) +
      at(12, padded("3 CARROTS", 35)) + kEnd + at(7, padded("Brown the beef.", 47)) +
      at(7, padded("Braise for three hours.", 47)) + kEnd + kEnd;
  EXPECT_EQ(printer.output(), expected);
}

TEST_F(RecipeParts, InstructionsLeaveNoGapForEmptyLines) {
  load(7);
  clear_instructions();
  s->table.at(1, 32) = "Marinate overnight.";
  s->table.at(1, 33) = "Brown the beef.";
  s->table.at(1, 36) = "Braise slowly.";
  browse_print("IN");
  const std::string expected = kEnd + at(7, "BEEF STEW -- Serves 6  ") + kEnd + at(7, "Marinate overnight.") +
                               at(7, "Brown the beef.") + at(7, "Braise slowly.") + kEnd + kEnd;
  EXPECT_EQ(printer.output(), expected);
}

TEST_F(RecipeParts, RecipeThenIndexInOneDialog) {
  load(5);  // A PEAR TART: occasion and comments empty
  browse_print("RXN");
  const std::string recipe = at(7, "A PEAR TART -- Serves 6  ") + kEnd + at(12, padded("3 PEARS", 35)) + kEnd +
                             at(7, padded("Arrange the pears in the shell.", 47));
  // The 2 is the line end of the dialog's empty line and the 4 is those of the two empty lines
  // after the recipe.
  EXPECT_EQ(printer.output().substr(0, 2 + recipe.size() + 4), kEnd + recipe + kEnd + kEnd);
  const std::vector<std::string> lines = printed_lines();
  // In order: the dialog's empty line, five recipe lines, two empty lines, then the second choice
  // with its own empty line, eleven index fields and two empty lines. The index thus runs from
  // lines[9] to lines[19].
  ASSERT_EQ(lines.size(), 1u + 5 + 2 + 1 + 11 + 2);
  EXPECT_EQ(lines[9], "      Name:           A PEAR TART\n");
  EXPECT_EQ(lines[19], "      Time:           1:15 \n");
}

TEST_F(RecipeParts, OtherKeysPrintOneEmptyLineAndNPrintsNothing) {
  load(2);
  s->print_job.lines_on_page = 10;
  browse_print("N");
  EXPECT_EQ(printer.output(), "");
  EXPECT_EQ(con.text_at(22, 21, 40), "PRINT (R)ecipe, Inde(X), (I)nstructions ");
  EXPECT_EQ(con.text_at(23, 21, 38), "(L)ist of Ingredients, (A)ll, (N)one: ");
  EXPECT_EQ(con.text_at(22, 1, 20), std::string(20, ' '));

  const int waits = con.key_waits();
  browse_print("QzN");
  EXPECT_EQ(printer.output(), kEnd + kEnd);
  EXPECT_EQ(con.key_waits(), waits + 3);  // asked again after each
  // Each unknown key counts its empty line, so 10 becomes 12; N adds nothing.
  EXPECT_EQ(s->print_job.lines_on_page, 12);
  EXPECT_EQ(con.text_at(23, 21, 38), "(L)ist of Ingredients, (A)ll, (N)one: ");
}

TEST_F(RecipeParts, ShortLayoutReturnsAtOnce) {
  // SetUp has already opened the default fixture, so it is closed by hand before another is
  // opened. GoogleTest runs TearDown again after the test, so it must bear a second call.
  PrintTest::TearDown();
  s.reset();
  open("short");
  load(1);
  s->left_margin = 12;
  con.type("XN");
  print_from_browse(*s);
  EXPECT_EQ(printer.output(), "");
  EXPECT_EQ(con.keys_pending(), 2u);
  // The margin goes back to 7 even though nothing is printed and both keys stay unread.
  EXPECT_EQ(s->left_margin, 7);
}

TEST_F(RecipeParts, PrinterErrorInTheDialogPropagates) {
  load(2);
  printer.fail_with(24);
  con.type("LN");
  try {
    print_from_browse(*s);
    // Reached only if the dialog returns normally, which would mean that it kept the printer error
    // to itself.
    FAIL() << "no error";
  } catch (const DeviceError& e) {
    EXPECT_EQ(e.number(), 24);
  }
}

// The number starts at column 6 and is filled up to eleven characters, so the first part line
// still begins at column 12. Both 27 and 1234 fit that width, and the number does not end the
// line.
TEST_F(RecipeParts, RecipeNumberOpensTheFirstLine) {
  load(2);
  s->left_margin = 12;
  print_recipe_number(*s, 27);
  print_recipe_parts(*s, 'X');
  EXPECT_EQ(printed_lines()[0], "     27.   Name:           APPLE PIE\n");
  print_recipe_number(*s, 1234);
  print_recipe_parts(*s, 'I');
  EXPECT_EQ(printed_lines()[14], "     1234. APPLE PIE -- Serves 8  \n");
}

// These codes are not the menu's item numbers: 6 names record number order and 7 the marked
// records, while menu item 6 prints the marked list and item 7 the range.
TEST_F(RecipeParts, FileLineIsNotCounted) {
  s->print_job.lines_on_page = 4;
  print_file_line(*s, 1);
  print_file_line(*s, 6);
  print_file_line(*s, 7);
  EXPECT_EQ(printer.output(), at(5, "File: SMALL KITCHEN -- Printed in Recipe Name order.") +
                                  at(5, "File: SMALL KITCHEN -- Printed in Record Number order.") +
                                  at(5, "File: SMALL KITCHEN -- Printed in Marked Records order."));
  EXPECT_EQ(s->print_job.lines_on_page, 4);
}

TEST_F(RecipeParts, CriteriaHeadingOfACuisineList) {
  for (int l = 1; l <= 50; ++l) s->table.at(1, l).clear();
  s->table.at(1, 4) = "ITALIAN";
  s->table.at(1, 16) = " garlic";
  s->print_job.lines_on_page = 0;
  print_file_line(*s, 4);
  print_criteria_block(*s, criteria_from_form(s->table.lines(1), 31, false));
  EXPECT_EQ(printer.output(), at(5, "File: SMALL KITCHEN -- Printed in Cuisine order.") +
                                  at(5, "Record Selection Criteria") + at(5, std::string(55, '-')) +
                                  at(5, "Cuisine:            ITALIAN") + at(5, "Ingredients....") + at(25, " garlic") +
                                  kEnd + kEnd);
  EXPECT_EQ(s->print_job.lines_on_page, 8);
}

TEST_F(RecipeParts, CriteriaHeadingWithoutIngredientsAndWithSeveralFields) {
  for (int l = 1; l <= 31; ++l) s->table.at(1, l).clear();
  s->table.at(1, 2) = "CHICKEN";
  s->table.at(1, 11) = "2:00";
  s->table.at(1, 7) = "3";  // a choice field: its codes are not listed
  print_criteria_block(*s, criteria_from_form(s->table.lines(1), 31, false));
  EXPECT_EQ(printer.output(), at(5, "Record Selection Criteria") + at(5, std::string(55, '-')) +
                                  at(5, "Key Ingred:         CHICKEN") + at(5, "Time:               2:00") + kEnd +
                                  kEnd);
  // The 3 again includes the file line, although none is printed here. Two fields and two empty
  // lines follow; the meal code adds nothing.
  EXPECT_EQ(s->print_job.lines_on_page, 3 + 2 + 2);
}

}  // namespace
}  // namespace larder::test
