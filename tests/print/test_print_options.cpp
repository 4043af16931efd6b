// The print options dialog: its screens, the answers it refuses and the
// job it sets up.
#include "print/print_jobs.h"
#include "print_test.h"

namespace larder::test {
namespace {

class PrintOptions : public PrintTest {
 protected:
  void SetUp() override { open(); }
  // Waits count from 0, so screen n is what stood when key n of the script was about to be read,
  // before that key took effect. The lookup throws when fewer keys were read.
  const RecordingConsole::Screen& screen_at_wait(int n) const { return con.screens.at(static_cast<std::size_t>(n)); }
};

TEST_F(PrintOptions, ChoiceScreenRefusesOtherKeysAndEscAbandons) {
  con.type("90\x1b");
  EXPECT_FALSE(print_options(*s));
  EXPECT_EQ(con.beep_count(), 2);
  ASSERT_EQ(con.screens.size(), 3u);
  const RecordingConsole::Screen& c = screen_at_wait(2);  // drawn again after each refusal
  EXPECT_EQ(c.text_at(1, 20, 42), "PRINT CHOICES        <Esc> to Printer Menu");
  EXPECT_EQ(c.text_at(3, 15, 2), "\xC9\xCD");
  EXPECT_EQ(c.text_at(15, 15, 1), "\xC8");
  EXPECT_EQ(c.text_at(5, 23, 22), "1.  Recipe -- 37 lines");
  EXPECT_EQ(c.text_at(7, 23, 21), "2.  Index -- 14 lines");
  EXPECT_EQ(c.text_at(9, 23, 35), "3.  List of Ingredients -- 18 lines");
  EXPECT_EQ(c.text_at(11, 23, 28), "4.  Instructions -- 21 lines");
  EXPECT_EQ(c.text_at(13, 23, 19), "5.  All -- 51 lines");
  EXPECT_EQ(c.text_at(17, 23, 33), "Select a number between 1 and 5: ");
  EXPECT_EQ(printer.output(), "");
}

TEST_F(PrintOptions, PrinterQuestionsRefuseBadAnswers) {
  // List of ingredients; X is no destination; one recipe per page; lines
  // per page 0 and empty are refused; continuous; no pause; copies 0 is
  // refused, 2.5 makes 3; numbers and heading; Z is not Return.
  con.type("3XPY0\r\r24\rNN0\r2.5\rYYZ\r");
  ASSERT_TRUE(print_options(*s));
  // The five refusals are X, the lines answer 0, the empty lines answer, copies 0 and Z. Each
  // question is asked again instead of ending the dialog.
  EXPECT_EQ(con.beep_count(), 5);
  const PrintJob& j = s->print_job;
  EXPECT_EQ(j.parts, 'L');
  EXPECT_EQ(j.destination, 'P');
  EXPECT_EQ(j.page_mode, 'I');
  EXPECT_EQ(j.page_length, 24);
  EXPECT_FALSE(j.single_sheets);
  EXPECT_FALSE(j.pause_each);
  EXPECT_EQ(j.copies, 3);
  EXPECT_EQ(j.copy_number, 1);
  EXPECT_TRUE(j.print_number);
  EXPECT_TRUE(j.print_heading);

  const RecordingConsole::Screen& destination = screen_at_wait(2);  // after the refused X
  EXPECT_EQ(destination.text_at(1, 21, 38), "Do you want output sent to the printer");
  EXPECT_EQ(destination.text_at(3, 21, 37), "or the screen? (PRESS 'P' OR 'S'):   ");  // X cleared again
  const RecordingConsole::Screen& per_page = screen_at_wait(3);
  EXPECT_EQ(per_page.text_at(4, 10, 61), "If YES, be sure that page or index card has sufficient lines.");
  EXPECT_EQ(per_page.text_at(1, 21, 34), "Only one recipe per page? (Y/N):  ");
  // Keys 0 to 5 of the script are 3, X, P, Y, 0 and Return, so wait 6 is the field asked anew: its
  // four asterisks are back and the 0 is gone.
  const RecordingConsole::Screen& lines = screen_at_wait(6);  // after 0 and Return
  EXPECT_EQ(lines.text_at(1, 21, 41), "How many lines on a page?  At 6 lines per");
  EXPECT_EQ(lines.text_at(2, 21, 38), "inch, 11 inch paper has 66 lines: ****");
  // Row 4 held the index card hint at wait 3; it must be gone before the single sheets question
  // takes the same row.
  EXPECT_EQ(lines.text_at(4, 1, 80), std::string(80, ' '));

  // The screen at the last key.
  const RecordingConsole::Screen& last = con.screens.back();
  EXPECT_EQ(last.text_at(2, 21, 39), "inch, 11 inch paper has 66 lines: 24   ");
  EXPECT_EQ(last.text_at(4, 21, 23), "Single sheets? (Y/N): N");
  EXPECT_EQ(last.text_at(6, 21, 33), "Pause after each recipe? (Y/N): N");
  EXPECT_EQ(last.text_at(8, 21, 31), "Number of copies to print: 2.5 ");
  EXPECT_EQ(last.text_at(10, 21, 29), "Print recipe number? (Y/N): Y");
  EXPECT_EQ(last.text_at(12, 21, 23), "Print heading? (Y/N): Y");
  EXPECT_EQ(last.text_at(15, 15, 50), std::string(50, '\xCD'));
  EXPECT_EQ(last.text_at(21, 15, 50), std::string(50, '\xCD'));
  EXPECT_EQ(last.text_at(16, 24, 35), "INSTRUCTIONS FOR CONTROLLING OUTPUT");
  EXPECT_EQ(last.text_at(18, 25, 27), "Press <Esc> to cancel print");
  EXPECT_EQ(last.text_at(20, 24, 34), "Press '<CTRL> <NUM LOCK>' to pause");
  EXPECT_EQ(last.text_at(23, 21, 34), "Press <RETURN> to begin printing: ");
  // One recipe per page: no top margin yet, and the instructions stay.
  EXPECT_EQ(printer.output(), "");
  EXPECT_EQ(con.text_at(16, 24, 35), "INSTRUCTIONS FOR CONTROLLING OUTPUT");
}

TEST_F(PrintOptions, SeveralPerPageBeginsWithTheTopMargin) {
  // A count of 40 would leave 26 lines to feed on a 66-line page. The expected output has only
  // five, so the dialog starts a fresh page count instead of finishing the old page.
  s->print_job.lines_on_page = 40;
  con.type("1PN66\rNY1\rNN\r");
  ASSERT_TRUE(print_options(*s));
  EXPECT_EQ(s->print_job.page_mode, 'P');
  EXPECT_TRUE(s->print_job.pause_each);
  EXPECT_FALSE(s->print_job.print_number);
  EXPECT_EQ(printer.output(), empties(5));
  EXPECT_EQ(s->print_job.lines_on_page, 5);
  // Pausing: the screen is cleared for the prompts of the job.
  EXPECT_EQ(con.row_text(16), std::string(80, ' '));
}

TEST_F(PrintOptions, OnePerPageWithSingleSheetsNeverAsksToPause) {
  // Set beforehand so that the test can tell a cleared flag from one merely left alone, as no key
  // in the script answers a pause question.
  s->print_job.pause_each = true;
  con.type("2PY30\rY1\rNN\r");
  ASSERT_TRUE(print_options(*s));
  EXPECT_FALSE(s->print_job.pause_each);
  EXPECT_TRUE(s->print_job.single_sheets);
  // Wait 7 comes after 2, P, Y, 3, 0, Return and Y, so the copies question follows single sheets
  // directly, and row 6, where the pause question would stand, is blank.
  const RecordingConsole::Screen& copies = screen_at_wait(7);
  EXPECT_EQ(copies.text_at(6, 1, 80), std::string(80, ' '));
  EXPECT_EQ(copies.text_at(8, 21, 30), "Number of copies to print: ***");
  EXPECT_EQ(con.row_text(16), std::string(80, ' '));
}

TEST_F(PrintOptions, ScreenOutputKeepsThePaperSettings) {
  // The preset 24 lines and 2 copies must survive both runs below, the abandoned one included,
  // since no key in either script answers a question about paper.
  s->print_job = {};
  s->print_job.page_mode = 'I';
  s->print_job.page_length = 24;
  s->print_job.copies = 2;
  s->print_job.print_heading = false;
  con.type("4S\x1b");
  EXPECT_FALSE(print_options(*s));  // Esc at the begin prompt
  con.type("4S\r");
  ASSERT_TRUE(print_options(*s));
  const PrintJob& j = s->print_job;
  EXPECT_EQ(j.destination, 'S');
  EXPECT_EQ(j.parts, 'I');
  EXPECT_EQ(j.page_mode, 'I');
  EXPECT_EQ(j.page_length, 24);
  EXPECT_EQ(j.copies, 2);
  EXPECT_TRUE(j.print_number);
  EXPECT_FALSE(j.print_heading);
  EXPECT_EQ(con.text_at(3, 21, 37), "or the screen? (PRESS 'P' OR 'S'):  S");
  EXPECT_EQ(con.text_at(23, 21, 34), "Press <RETURN> to begin printing: ");
  EXPECT_EQ(printer.output(), "");
}

TEST_F(PrintOptions, WithoutAPrinterTheChoiceLeadsStraightToTheInstructions) {
  // With N in the header the script needs no destination key: 5 picks all the parts, Return
  // starts, and the destination becomes S without being asked.
  s->header.printer = 'N';
  con.type("5\r");
  ASSERT_TRUE(print_options(*s));
  EXPECT_EQ(s->print_job.destination, 'S');
  EXPECT_EQ(s->print_job.parts, 'A');
  const RecordingConsole::Screen& last = con.screens.back();
  // Rows start at 1 because RecordingConsole keeps an unused entry at index 0. Blank rows 1 to 14
  // show that no question was left above the instructions.
  for (int r = 1; r <= 14; ++r) EXPECT_EQ(last.rows[static_cast<std::size_t>(r)], std::string(80, ' ')) << r;
  EXPECT_EQ(last.text_at(16, 24, 35), "INSTRUCTIONS FOR CONTROLLING OUTPUT");
}

TEST_F(PrintOptions, ShortLayoutPrintsTheIndexBlockWithoutAsking) {
  PrintTest::TearDown();
  // SetUp has already opened the small fixture. As open copies the new files before it replaces
  // the session, the old session is ended first.
  s.reset();
  open("short");  // no printer recorded
  con.type("\r");
  ASSERT_TRUE(print_options(*s));
  EXPECT_EQ(s->print_job.parts, 'X');
  EXPECT_EQ(s->print_job.destination, 'S');
  // The single wait is for the Return that begins the output; a parts or destination question
  // would have added another.
  EXPECT_EQ(con.key_waits(), 1);
}

}  // namespace
}  // namespace larder::test
