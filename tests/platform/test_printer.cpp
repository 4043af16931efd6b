#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "platform/errors.h"
#include "platform/printer.h"
#include "support/test_support.h"

namespace larder {
namespace {

namespace fs = std::filesystem;

using test::error_of;

// Includes NUL, return, line feed and the high bytes, so a raw destination that altered any of
// them would show. The counter is an int because a char could not reach 256.
std::string all_bytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
  return s;
}

TEST(Printer, LinesEndWithCarriageReturnAndTabsPadWithBlanks) {
  ScriptedPrinter p;
  EXPECT_EQ(p.column(), 1);
  p.print_text("AB");
  EXPECT_EQ(p.column(), 3);
  // Columns count from 1: after "AB" the head is at 3, so reaching 6 takes three blanks and "C"
  // lands in column 6.
  p.tab_to(6);
  p.print_text("C", true);
  EXPECT_EQ(p.column(), 1);
  p.print_text("\n");  // the caller's line feed moves the paper, not the head
  EXPECT_EQ(p.column(), 1);
  p.print_text("LONGER");
  p.tab_to(4);  // already past: nothing
  p.tab_to(7);  // already there: nothing
  // Empty text with the end-of-line flag still sends the return.
  p.print_text("", true);
  EXPECT_EQ(p.output(), "AB   C\r\nLONGER\r");
}

TEST(Printer, ScriptedPrinterFailsWhenTold) {
  ScriptedPrinter p;
  p.fail_with(error::out_of_paper);
  EXPECT_EQ(error_of([&] { p.print_text("X", true); }), error::out_of_paper);
  // Zero clears the fault. The "X" that failed is not in the output later.
  p.fail_with(0);
  p.print_text("Y");
  EXPECT_EQ(p.output(), "Y");
}

TEST(Printer, FileDestinationAppendsEveryByteExactly) {
  test::TempDir tmp;
  const fs::path out = tmp.path() / "printer.txt";
  test::write_file(out, "EARLIER\r");
  {
    // The inner block destroys the printer before the file is read, so that everything printed has
    // reached it.
    auto p = make_printer(out.string(), PrinterMode::raw);
    p->print_text(all_bytes(), true);
    p->print_text("\n");
  }
  EXPECT_EQ(test::read_file(out), "EARLIER\r" + all_bytes() + "\r\n");
}

TEST(Printer, FileDestinationOpensAtTheFirstByte) {
  test::TempDir tmp;
  const fs::path out = tmp.path() / "later.txt";
  auto p = make_printer(out.string(), PrinterMode::raw);
  EXPECT_FALSE(fs::exists(out));
  p->print_text("X");
  EXPECT_TRUE(fs::exists(out));
}

TEST(Printer, UnopenableDestinationIsPrinterOff) {
  test::TempDir tmp;
  auto p = make_printer((tmp.path() / "no-such-dir" / "lp").string(), PrinterMode::raw);
  EXPECT_EQ(error_of([&] { p->print_text("X", true); }), error::printer_timeout);
  EXPECT_EQ(error_of([&] { p->print_text("X", true); }), error::printer_timeout);
  // Once the destination can be opened, printing goes on.
  fs::create_directory(tmp.path() / "no-such-dir");
  p->print_text("OK", true);
  EXPECT_EQ(test::read_file(tmp.path() / "no-such-dir" / "lp"), "OK\r");
  EXPECT_EQ(error_of([&] { make_printer(tmp.path().string())->print_text("X"); }), error::printer_timeout);
}

TEST(Printer, FullDeviceIsOutOfPaper) {
  // This device opens normally but fails each write for lack of space, which keeps this error
  // apart from the one for a destination that cannot be opened.
  auto p = make_printer("/dev/full");
  EXPECT_EQ(error_of([&] { p->print_text("X", true); }), error::out_of_paper);
}

TEST(Printer, PipeDestinationFeedsTheCommand) {
  test::TempDir tmp;
  const fs::path out = tmp.path() / "piped";
  auto p = make_printer("|cat > '" + out.string() + "'", PrinterMode::raw);
  p->print_text("LINE 1", true);
  p->print_text("\n");
  p->print_text(all_bytes());
  p->end_job();  // waits for the command to finish
  EXPECT_EQ(test::read_file(out), "LINE 1\r\n" + all_bytes());
}

TEST(Printer, DeadPipeIsDeviceFaultAndDoesNotKillTheProgram) {
  test::TempDir tmp;
  auto p = make_printer("|exit 0", PrinterMode::raw, (tmp.path() / "log").string());
  const std::string chunk(4096, 'X');
  int number = 0;
  // Early writes may succeed while the command is still exiting or the pipe has room, so the test
  // prints up to 1000 chunks of 4096 bytes and stops at the first error.
  for (int i = 0; i < 1000 && number == 0; ++i) number = error_of([&] { p->print_text(chunk); });
  EXPECT_EQ(number, error::device_fault);
  // SIGPIPE is neither left blocked nor left pending.
  sigset_t mask;
  // With a null set this call changes nothing and only reads the current signal mask.
  sigprocmask(SIG_BLOCK, nullptr, &mask);
  EXPECT_FALSE(sigismember(&mask, SIGPIPE));
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

// Text mode: the code page becomes UTF-8, every line end of either printer
// setup (CR alone, or LF then CR) one LF, and form feeds stay.
TEST(Printer, TextModeSendsUtf8WithOneLineFeedPerLine) {
  struct Case {
    const char* what;
    std::string sent;
    std::string text;
  };
  // A return and a line feed side by side are one line end in either order, but repeated returns
  // each count: three of them give three line feeds.
  const Case cases[] = {
      {"auto line feed", "SOUP\rSTEW\r", "SOUP\nSTEW\n"},
      {"line feed then return", "SOUP\n\rSTEW\n\r", "SOUP\nSTEW\n"},
      {"blank lines", "\r\r\r", "\n\n\n"},
      {"blank lines with line feeds", "\n\r\n\r\n\r", "\n\n\n"},
      {"return then line feed", "A\r\nB\r\n", "A\nB\n"},
      {"form feed", "END\n\r\fTOP\r", "END\n\fTOP\n"},
      {"code page", "\x82\xC9\xCD\xBB \xAB", "é╔═╗ ½"},
  };
  for (const Case& c : cases) {
    ScriptedPrinter p;
    p.set_mode(PrinterMode::text);
    // Pieces as the printing code sends them: a pair split across calls is
    // still one line end.
    for (char ch : c.sent) p.print_text(std::string(1, ch));
    EXPECT_EQ(p.output(), c.text) << c.what;
  }
  ScriptedPrinter p;
  p.set_mode(PrinterMode::text);
  p.print_text("AB");
  // From column 3 to 5 takes two blanks.
  p.tab_to(5);
  // The pound sign is one character on the printer but two bytes in the UTF-8 output.
  p.print_text("\x9C", true);  // the column counts printer characters
  EXPECT_EQ(p.column(), 1);
  EXPECT_EQ(p.output(), "AB  £\n");
}

// Stored text: every byte is one printer character; the control bytes
// among them are blanks in raw mode and glyphs in text mode.
TEST(Printer, StoredTextSendsNoControlByte) {
  ScriptedPrinter raw;
  raw.print_stored_text(all_bytes());
  std::string blanked = all_bytes();
  for (int i = 0; i < 32; ++i) blanked[static_cast<std::size_t>(i)] = ' ';
  blanked[0x7F] = ' ';
  EXPECT_EQ(raw.output(), blanked);
  EXPECT_EQ(raw.column(), 257);
  ScriptedPrinter text;
  text.set_mode(PrinterMode::text);
  text.print_text("A\r");
  text.print_stored_text("\n\x0C\x1B\x7F");
  text.print_text("\n");
  EXPECT_EQ(text.output(), "A\n◙♀←⌂\n");
}

TEST(Printer, ModeDefaultsToTextForFilesAndCommandsAndRawForDevices) {
  test::TempDir tmp;
  EXPECT_EQ(make_printer((tmp.path() / "p.txt").string())->mode(), PrinterMode::text);
  EXPECT_EQ(make_printer("|cat >/dev/null")->mode(), PrinterMode::text);
  EXPECT_EQ(make_printer("/dev/null")->mode(), PrinterMode::raw);
  // A mode given explicitly wins over the one chosen from the destination.
  EXPECT_EQ(make_printer("/dev/null", PrinterMode::text)->mode(), PrinterMode::text);
  EXPECT_EQ(make_printer((tmp.path() / "p.txt").string(), PrinterMode::raw)->mode(), PrinterMode::raw);

  const fs::path out = tmp.path() / "printer.txt";
  auto p = make_printer(out.string());
  p->print_text("\xC9\xCD\xBB", true);
  // Together with the return before it this sends return, line feed, return: one pair and one
  // single, so two line feeds come out.
  p->print_text("\n", true);
  p->end_job();
  EXPECT_EQ(test::read_file(out), "╔═╗\n\n");
}

// Each job runs the command anew and is complete when the job ends; a job
// that printed nothing runs nothing.
TEST(Printer, PipeRunsTheCommandOncePerJob) {
  test::TempDir tmp;
  const fs::path log = tmp.path() / "jobs";
  const std::string command = "|{ echo start; cat; echo; echo end; } >> '" + log.string() + "'";
  auto p = make_printer(command, PrinterMode::text);
  p->print_text("FIRST", true);
  p->end_job();
  // The blank line comes from the bare echo after cat, since FIRST already ends with its own line
  // feed.
  EXPECT_EQ(test::read_file(log), "start\nFIRST\n\nend\n");
  p->end_job();
  EXPECT_EQ(test::read_file(log), "start\nFIRST\n\nend\n");
  p->print_text("SECOND", true);
  p->end_job();
  EXPECT_EQ(test::read_file(log), "start\nFIRST\n\nend\nstart\nSECOND\n\nend\n");
}

TEST(Printer, FailingCommandIsAPrinterFaultWithItsErrorsLogged) {
  test::TempDir tmp;
  const fs::path log = tmp.path() / "printer-errors.log";
  struct Case {
    const char* command;
    const char* logged;
  };
  const Case cases[] = {
      {"|cat >/dev/null; echo 'no such queue' >&2; exit 3",
       "no such queue\nlarder: cat >/dev/null; echo 'no such queue' >&2; exit 3: exit status 3\n"},
      {"|no-such-printer-command-here", "no-such-printer-command-here: exit status 127\n"},
  };
  for (const Case& c : cases) {
    fs::remove(log);
    auto p = make_printer(c.command, PrinterMode::text, log.string());
    int number = 0;
    // A command that is gone may already fail the write; else the end does.
    number = error_of([&] {
      p->print_text("LINE", true);
      p->end_job();
    });
    EXPECT_EQ(number, error::device_fault) << c.command;
    const std::string logged = test::read_file(log);
    EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
    // The next job tries again.
    EXPECT_EQ(error_of([&] {
                p->print_text("LINE", true);
                p->end_job();
              }),
              error::device_fault)
        << c.command;
  }
}

TEST(Printer, AbandonedJobEndsTheCommandQuietly) {
  test::TempDir tmp;
  const fs::path out = tmp.path() / "piped";
  // The command ends with status 1, which end_job would report as a fault; abandon_job must ignore
  // it, yet still wait until the file is complete.
  auto p = make_printer("|cat > '" + out.string() + "'; exit 1", PrinterMode::raw, (tmp.path() / "log").string());
  p->print_text("PART", true);
  p->abandon_job();
  EXPECT_EQ(test::read_file(out), "PART\r");
  {
    PrinterJob job(*p);
    p->print_text("AGAIN", true);
  }  // left without finish(): abandoned, nothing thrown
  // Each run's redirection empties the file first, so only the second job's text is left.
  EXPECT_EQ(test::read_file(out), "AGAIN\r");
}

}  // namespace
}  // namespace larder
