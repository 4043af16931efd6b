// Printed output in text mode: what a file or a spooler receives is UTF-8
// with one line feed per printed line, whatever the printer setup's line
// ends; the code page's characters come out as themselves.
#include "print/print_recipe.h"
#include "print/printer_menu.h"
#include "print_test.h"
#include "store/recipe_file.h"

namespace larder::test {
namespace {

// Columns count from 1, so column 7 gives six blanks. The column must be at least 1, because
// column - 1 is turned into an unsigned size.
std::string line(int column, const std::string& text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + text + "\n";
}

class TextOutput : public PrintTest {
 protected:
  // Tests that assign a fresh printer have to set text mode again, because this runs just once per
  // test.
  void SetUp() override { printer.set_mode(PrinterMode::text); }
  void browse_print(const std::string& keys) {
    con.type(keys);
    print_from_browse(*s);
  }
};

TEST_F(TextOutput, RecipeWithEitherLineEnd) {
  for (const char* terminator : {"\n", ""}) {
    SCOPED_TRACE(*terminator ? "line feed, then return" : "auto line feed");
    // A fresh printer drops the first pass's output, so both passes compare with the same full
    // text.
    printer = ScriptedPrinter{};
    printer.set_mode(PrinterMode::text);
    open();
    // The setup's line end differs between the passes while the expected text does not, which
    // shows that text mode ignores it.
    s->printer_line_terminator = terminator;
    load(2);
    // The literal is split after the escape because C is a hex digit and would otherwise be read
    // as part of it. The byte comes out as the degree sign.
    s->table.at(1, 32) =
        "Heat the oven to 220\xF8"
        "C.";
    browse_print("RN");
    EXPECT_EQ(printer.output(),
              "\n" + line(7, "APPLE PIE -- Serves 8  ") + "\n" + line(12, "6 APPLES, SLICED                   ") +
                  line(12, "2 CUPS FLOUR                       ") + line(14, "PINCH OF SALT                     ") +
                  "\n" + line(7, "Heat the oven to 220°C.") +
                  line(7, "Fill the crust and bake 45 minutes.            ") + "\n\n");
  }
}

TEST_F(TextOutput, IndexCard) {
  open();
  load(1);
  // Split for the same reason: the 2 would be read as a further hex digit. The stored byte is
  // printed as a pound sign.
  s->table.at(1, 13) =
      "COSTS \x9C"
      "2";
  browse_print("XN");
  EXPECT_EQ(printer.output(),
            "\n" + line(7, "Name:           APPLES IN SYRUP") + line(7, "Key Ingred:     APPLES              ") +
                line(7, "Key Word:       POACHED        ") + line(7, "Cuisine:        FRENCH      ") +
                line(7, "Source:         GRANDMA ROSE                  ") + line(7, "Food Group:     FRUIT    ") +
                line(7, "Meal(s):        DINNER") + line(7, "Course(s):      DESSERT") +
                line(7, "Temperature(s): HOT, COLD") + line(7, "Effort:         EASY") +
                line(7, "Time:           :45  ") + line(7, "Occasion:       HARVEST               ") +
                line(7, "Comments:       COSTS £2") + "\n\n");
  EXPECT_EQ(printer.jobs_ended(), 1);
}

// A range list of ingredient lists, one job from its questions to its end.
TEST_F(TextOutput, RangeList) {
  // Unlike the browse tests, nothing is put into the table by load; the header, recipe files and
  // bucket heads are read before the menu runs.
  open("lists");
  read_header(*s);
  open_recipe_files(*s);
  load_bucket_heads(*s);
  // The answers are queued beforehand because printer_menu asks its questions and prints within
  // one call.
  con.type("73\r5\r3PN66\rNN1\rNY\r\x1b");
  printer_menu(*s);
  EXPECT_EQ(
      printer.output(),
      "\n\n\n\n\n" + line(5, "File: LISTS KITCHEN -- Printed in Record Number order.") + line(5, "Recipes  3  to  5 ") +
          "\n\n" + line(12, "CHICKEN MARSALA                 -- Serves 4  ") + "\n" +
          line(17, "4 CHICKEN BREASTS                  ") + line(15, "1/2 CUP MARSALA WINE               ") + "\n\n" +
          line(12, "CHICKPEA SALAD                  -- Serves 6  ") + "\n" +
          line(17, "2 CUPS CHICKPEAS                   ") + line(15, "1/4 CUP OLIVE OIL                  ") + "\n\n");
  EXPECT_EQ(printer.jobs_ended(), 1);
}

}  // namespace
}  // namespace larder::test
