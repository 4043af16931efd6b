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
  p.tab_to(6);
  p.print_text("C", true);
  EXPECT_EQ(p.column(), 1);
  p.print_text("\n");  // the caller's line feed moves the paper, not the head
  EXPECT_EQ(p.column(), 1);
  p.print_text("LONGER");
  p.tab_to(4);  // already past: nothing
  p.tab_to(7);  // already there: nothing
  p.print_text("", true);
  EXPECT_EQ(p.output(), "AB   C\r\nLONGER\r");
}

TEST(Printer, ScriptedPrinterFailsWhenTold) {
  ScriptedPrinter p;
  p.fail_with(error::out_of_paper);
  EXPECT_EQ(error_of([&] { p.print_text("X", true); }), error::out_of_paper);
  p.fail_with(0);
  p.print_text("Y");
  EXPECT_EQ(p.output(), "Y");
}

TEST(Printer, FileDestinationAppendsEveryByteExactly) {
  test::TempDir tmp;
  const fs::path out = tmp.path() / "printer.txt";
  test::write_file(out, "EARLIER\r");
  {
    auto p = make_printer(out.string());
    p->print_text(all_bytes(), true);
    p->print_text("\n");
  }
  EXPECT_EQ(test::read_file(out), "EARLIER\r" + all_bytes() + "\r\n");
}

TEST(Printer, FileDestinationOpensAtTheFirstByte) {
  test::TempDir tmp;
  const fs::path out = tmp.path() / "later.txt";
  auto p = make_printer(out.string());
  EXPECT_FALSE(fs::exists(out));
  p->print_text("X");
  EXPECT_TRUE(fs::exists(out));
}

TEST(Printer, UnopenableDestinationIsPrinterOff) {
  test::TempDir tmp;
  auto p = make_printer((tmp.path() / "no-such-dir" / "lp").string());
  EXPECT_EQ(error_of([&] { p->print_text("X", true); }), error::printer_timeout);
  EXPECT_EQ(error_of([&] { p->print_text("X", true); }), error::printer_timeout);
  // Once the destination can be opened, printing goes on.
  fs::create_directory(tmp.path() / "no-such-dir");
  p->print_text("OK", true);
  EXPECT_EQ(test::read_file(tmp.path() / "no-such-dir" / "lp"), "OK\r");
  EXPECT_EQ(error_of([&] { make_printer(tmp.path().string())->print_text("X"); }),
            error::printer_timeout);
}

TEST(Printer, FullDeviceIsOutOfPaper) {
  auto p = make_printer("/dev/full");
  EXPECT_EQ(error_of([&] { p->print_text("X", true); }), error::out_of_paper);
}

TEST(Printer, PipeDestinationFeedsTheCommand) {
  test::TempDir tmp;
  const fs::path out = tmp.path() / "piped";
  {
    auto p = make_printer("|cat > '" + out.string() + "'");
    p->print_text("LINE 1", true);
    p->print_text("\n");
    p->print_text(all_bytes());
  }  // closing waits for the command to finish
  EXPECT_EQ(test::read_file(out), "LINE 1\r\n" + all_bytes());
}

TEST(Printer, DeadPipeIsDeviceFaultAndDoesNotKillTheProgram) {
  auto p = make_printer("|exit 0");
  const std::string chunk(4096, 'X');
  int number = 0;
  for (int i = 0; i < 1000 && number == 0; ++i) number = error_of([&] { p->print_text(chunk); });
  EXPECT_EQ(number, error::device_fault);
  // SIGPIPE is neither left blocked nor left pending.
  sigset_t mask;
  sigprocmask(SIG_BLOCK, nullptr, &mask);
  EXPECT_FALSE(sigismember(&mask, SIGPIPE));
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

}  // namespace
}  // namespace larder
