// The printer parameters: what the setup screen shows, the two questions,
// the header file rewritten (or not) and the end of every printed line.
#include "print/print_recipe.h"
#include "print/printer_setup.h"
#include "print_test.h"
#include "store/recipe_file.h"

namespace larder::test {
namespace {

// Runs printer_setup from start to finish and then looks at what it leaves behind. Each test puts
// known printer and feed letters in the session, queues the answers on the scripted console and
// only then calls the screen. The checks compare the header in memory, the header file on disk and
// printer_line_terminator, which must agree after a change. The last two tests go on to print a
// recipe, to show that the new terminator reaches every line sent out.
class PrinterSetup : public PrintTest {
 protected:
  void SetUp() override { open(); }
  // The terminator is derived from the feed letter: N gives a line feed, another letter gives
  // nothing. Setting the letters alone would start a test with a header and a terminator that
  // disagree.
  void set_letters(char printer, char auto_line_feed) {
    s->header.printer = printer;
    s->header.auto_line_feed = auto_line_feed;
    s->printer_line_terminator = auto_line_feed == 'N' ? "\n" : "";
  }
  std::string header_file() const { return read_file(file(".RNA")); }
  std::string header_line_1() const {
    const std::string h = header_file();
    return h.substr(0, h.find("\r\n"));
  }
  // Starts at the first line end itself, so this part and header_line_1 together make up the whole
  // file.
  std::string header_after_line_1() const {
    const std::string h = header_file();
    return h.substr(h.find("\r\n"));
  }
};

struct ShownCase {
  char printer, auto_line_feed;
  int column;
  std::string text;
};

TEST_F(PrinterSetup, ShowsTheParametersAndWritesNothingOnN) {
  // Without a printer the feed letter has no effect on the text, so both N cases expect the same
  // words in the same column.
  const std::vector<ShownCase> cases = {
      {'N', 'Y', 35, "No printer"},
      {'N', 'N', 35, "No printer"},
      {'Y', 'Y', 27, "Printer has auto line feed."},
      {'Y', 'N', 22, "Printer does not have auto line feed."},
  };
  const std::string before = header_file();
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.text + " " + c.printer + c.auto_line_feed);
    set_letters(c.printer, c.auto_line_feed);
    // Were anything written, the file would show this title.
    s->header.title = "CHANGED";
    // The console is shared by the cases and its count keeps growing, so each case measures from
    // here.
    const int beeps = con.beep_count();
    con.type("XN");
    printer_setup(*s);
    EXPECT_EQ(con.text_at(4, 10, 3), "\xC9\xCD\xCD");
    EXPECT_EQ(con.text_at(21, 10, 1), "\xC8");
    EXPECT_EQ(con.text_at(8, c.column, static_cast<int>(c.text.size())), c.text);
    EXPECT_EQ(con.text_at(8, c.column - 1, 1), " ");
    EXPECT_EQ(con.text_at(14, 22, 35), "Change printer parameters? (Y/N): N");
    EXPECT_EQ(con.beep_count(), beeps + 1);  // X is not an answer
    EXPECT_EQ(s->header.printer, c.printer);
    EXPECT_EQ(s->header.auto_line_feed, c.auto_line_feed);
    EXPECT_EQ(header_file(), before);
  }
}

struct ChangeCase {
  char printer_before, feed_before;
  std::string answers;  // to the two questions
  std::string line_1;
  std::string terminator;
};

TEST_F(PrinterSetup, AnswersRewriteTheHeaderAndTheTerminator) {
  // Each case starts from the opposite feed letter to the one it must end with, so a terminator
  // left untouched would fail.
  const std::vector<ChangeCase> cases = {
      {'N', 'Y', "YN", "SMALL KITCHEN,Y,N, 50 ", "\n"},
      {'Y', 'N', "YY", "SMALL KITCHEN,Y,Y, 50 ", ""},
      // No printer: the feed letter becomes Y whatever it was.
      {'Y', 'N', "N", "SMALL KITCHEN,N,Y, 50 ", ""},
  };
  const std::string rest = header_after_line_1();
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.line_1);
    set_letters(c.printer_before, c.feed_before);
    con.type("Y" + c.answers);
    printer_setup(*s);
    EXPECT_EQ(con.text_at(5, 10, 1), "\xC9");
    EXPECT_EQ(con.text_at(8, 23, 31), "Do you have a printer? (Y/N): " + c.answers.substr(0, 1));
    // Two answers mean that the second question was asked. After N to the first it must not
    // appear, so its place on row 12 has to be blank.
    if (c.answers.size() == 2)
      EXPECT_EQ(con.text_at(12, 18, 41), "Does printer have auto linefeed? (Y/N): " + c.answers.substr(1));
    else
      EXPECT_EQ(con.text_at(12, 18, 45), std::string(45, ' '));
    EXPECT_EQ(header_line_1(), c.line_1);
    EXPECT_EQ(header_after_line_1(), rest);
    EXPECT_EQ(s->printer_line_terminator, c.terminator);
    // The header as read again agrees with the one in memory.
    const RecipeHeader kept = s->header;
    read_header(*s);
    EXPECT_EQ(s->header, kept);
    EXPECT_EQ(s->printer_line_terminator, c.terminator);
  }
}

TEST_F(PrinterSetup, EveryLinePrintedAfterTheChangeEndsWithLineFeedAndReturn) {
  set_letters('Y', 'Y');
  con.type("YYN");
  printer_setup(*s);
  load(8);
  con.type("IN");
  print_from_browse(*s);
  // Empty line of the dialog, title, empty line, one instruction, two empty lines.
  const std::string expected = kEnd + at(7, "CHICKEN SOUP -- Serves " + s->table.at(1, 15)) + kEnd +
                               at(7, padded("Simmer the hen for two hours.", line_width(32))) + kEnd + kEnd;
  EXPECT_EQ(printer.output(), expected);
}

TEST_F(PrinterSetup, WithAutoLineFeedLinesEndWithTheReturnAlone) {
  set_letters('Y', 'N');
  con.type("YYY");
  printer_setup(*s);
  load(8);
  con.type("IN");
  print_from_browse(*s);
  // Written out by hand because at() and kEnd include the line feed that must be absent here. The
  // six blanks put the title at column 7, the browse margin.
  const std::string expected = "\r" + std::string(6, ' ') + "CHICKEN SOUP -- Serves " + s->table.at(1, 15) + "\r\r" +
                               std::string(6, ' ') + padded("Simmer the hen for two hours.", line_width(32)) + "\r\r\r";
  EXPECT_EQ(printer.output(), expected);
}

}  // namespace
}  // namespace larder::test
