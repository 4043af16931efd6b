// (P)rint from the browse command line goes through the print formats.
#include "print/print_test.h"
#include "search/search.h"

namespace larder::test {
namespace {

class RecipeParts : public PrintTest {
 protected:
  void SetUp() override { open(); }
};

TEST_F(RecipeParts, PrintCommandOfTheBrowse) {
  con.type("3\rPLN");  // recipe 3 by its number, (P)rint, the list, (N)one
  EXPECT_THROW(search_screen(*s), ProgramEnd);
  EXPECT_EQ(printer.output(), kEnd + at(7, "BEEF STEW -- Serves 6  ") + kEnd + at(12, padded("2 LB BEEF CHUCK", 35)) +
                                  at(12, padded("3 CARROTS", 35)) + kEnd + kEnd);
  EXPECT_EQ(letter_of(s->mode_letter), 'S');
  EXPECT_EQ(con.text_at(24, 10, 30), "(C)hange Search, (M)ain Menu: ");
}

}  // namespace
}  // namespace larder::test
