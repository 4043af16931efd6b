/*
 * Checks printed plan output by comparing the exact bytes a scripted printer received and counting
 * the jobs it ended or abandoned. The page tests hand print_pages some lines and a recipe header,
 * whose auto_line_feed decides how each line ends. The wrapping tests need no printer: they give
 * wrapped a line and the indent for the words it carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/printer.h"
#include "tools/plan/printed_pages.h"
#include "tools/plan/shop_output.h"

namespace larder::tool {
namespace {

TEST(PrintedPages, FillAPageWhenFewerThanSixLinesAreLeftAndOpenTheNextWithItsMargin) {
  std::vector<std::string> lines;
  for (int n = 1; n <= 70; ++n) lines.push_back("LINE " + std::to_string(n));
  RecipeHeader header;
  header.auto_line_feed = 'N';
  ScriptedPrinter printer;
  print_pages(printer, lines, header);
  // 5 + 56 lines leave five on a page of 66: five empty lines end it.
  const std::string end = "\n\r";
  std::string expected;
  for (int k = 0; k < 5; ++k) expected += end;
  for (int n = 1; n <= 56; ++n) expected += "LINE " + std::to_string(n) + end;
  // Five empty lines fill the first page, 5 + 56 + 5 = 66, and five more are the margin of the
  // second. The 14 lines that follow get no filling after them.
  for (int k = 0; k < 5 + 5; ++k) expected += end;
  for (int n = 57; n <= 70; ++n) expected += "LINE " + std::to_string(n) + end;
  EXPECT_EQ(printer.output(), expected);
  EXPECT_EQ(printer.jobs_ended(), 1);
}

TEST(PrintedPages, APrinterThatFeedsByItselfGetsTheReturnAlone) {
  RecipeHeader header;
  header.auto_line_feed = 'Y';
  ScriptedPrinter printer;
  print_pages(printer, {"ONE", "TWO"}, header);
  EXPECT_EQ(printer.output(), "\r\r\r\r\rONE\rTWO\r");
}

TEST(PrintedPages, AFailingPrinterAbandonsTheJob) {
  ScriptedPrinter printer;
  printer.fail_with(24);
  EXPECT_THROW(print_pages(printer, {"ONE"}, RecipeHeader{}), DeviceError);
  EXPECT_EQ(printer.jobs_ended(), 0);
  EXPECT_EQ(printer.jobs_abandoned(), 1);
}

TEST(Wrapped, CarriesWordsOverToIndentedLines) {
  // The first piece ends at column 75; MELTED) with its blank would take it to 83.
  const std::string line = "[ ] BUTTER                        1-1/2 CUP + 2 TBSP + 1 TSP  (COLD; DICED; MELTED)";
  EXPECT_EQ(wrapped(line, 34),
            (std::vector<std::string>{"[ ] BUTTER                        1-1/2 CUP + 2 TBSP + 1 TSP  (COLD; DICED;",
                                      "                                  MELTED)"}));
  EXPECT_EQ(wrapped("SHORT", 4), std::vector<std::string>{"SHORT"});
  // A word longer than a line stands alone on it.
  const std::string word(90, 'X');
  EXPECT_EQ(wrapped("A " + word, 2), (std::vector<std::string>{"A", "  " + word}));
}

}  // namespace
}  // namespace larder::tool
