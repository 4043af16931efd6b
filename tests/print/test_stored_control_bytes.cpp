// A control byte stored in a recipe's text (an import, another program)
// never reaches the printer as a command: raw mode sends a blank in its
// place, text mode its glyph, and the printed lines end as the printer
// setup says, wherever such a byte stood.
#include "print/print_recipe.h"
#include "print_test.h"

namespace larder::test {
namespace {

class StoredControlBytes : public PrintTest {
 protected:
  std::string printed(PrinterMode mode, const std::string& name_line, const std::string& step) {
    printer = ScriptedPrinter{};
    printer.set_mode(mode);
    open();
    s->printer_line_terminator = "\n";
    load(2);
    s->table.at(1, 1) = name_line;
    s->table.at(1, 32) = step;
    s->table.at(1, 33) = "";
    con.type("RN");
    print_from_browse(*s);
    return printer.output();
  }
};

TEST_F(StoredControlBytes, GoOutAsBlanksInRawModeAndAsGlyphsInTextMode) {
  // An escape sequence, a bare return and line feed, a form feed, a tab,
  // a NUL and DEL, in the Name (its own line) and in an instruction.
  const std::string step = std::string("Heat\x1B(0\r\noven\x0C\x09\x00\x7F", 17) + " 5";
  const std::string name_line =
      "APPLE\x0C"
      "PIE\x1B";
  const std::string raw = printed(PrinterMode::raw, name_line, step);
  EXPECT_EQ(raw,
            "\n\r      APPLE PIE  -- Serves 8  \n\r\n\r"
            "           6 APPLES, SLICED                   \n\r"
            "           2 CUPS FLOUR                       \n\r"
            "             PINCH OF SALT                     \n\r\n\r"
            "      Heat (0  oven     5\n\r\n\r\n\r");
  const std::string text = printed(PrinterMode::text, name_line, step);
  EXPECT_EQ(text,
            "\n      APPLE♀PIE← -- Serves 8  \n\n"
            "           6 APPLES, SLICED                   \n"
            "           2 CUPS FLOUR                       \n"
            "             PINCH OF SALT                     \n\n"
            "      Heat←(0♪◙oven♀○ ⌂ 5\n\n\n");
}

}  // namespace
}  // namespace larder::test
