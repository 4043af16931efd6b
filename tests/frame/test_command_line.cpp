// The command line, parsed before the terminal is touched.
#include <gtest/gtest.h>

#include <regex>

#include "frame/command_line.h"
#include "frame/program.h"

namespace larder {
namespace {

// The fixed second argument stands in for the default program disk, so a test can tell a default
// from a value given on the line.
ParsedCommandLine parse(std::vector<std::string> args) { return parse_command_line(args, "/usr/share/larder"); }

TEST(CommandLine, Defaults) {
  const ParsedCommandLine p = parse({});
  EXPECT_EQ(p.error, "");
  EXPECT_TRUE(p.options.drives.empty());
  EXPECT_EQ(p.options.program_disk, "/usr/share/larder");
  EXPECT_EQ(p.options.printer, "printer.txt");
  // No mode is different from either mode: the option stays unset unless the line names one.
  EXPECT_FALSE(p.options.printer_mode.has_value());
  EXPECT_FALSE(p.options.help);
  EXPECT_FALSE(p.options.version);
}

TEST(CommandLine, EveryOption) {
  // Mixes the two ways to give a value, as the next argument or after an equals sign. In
  // --drive=C=rel/dir the first sign ends the option name and the second ends the letter. The
  // lower-case b has to come out as B.
  const ParsedCommandLine p = parse({"--drive", "b=/tmp/disk b", "--drive=C=rel/dir", "--program-disk", "/opt/p",
                                     "--printer", "|lp -d kitchen", "--printer-mode", "raw", "--version", "--help"});
  // ASSERT here and on the size, since indexing drives after a failed parse would read past its
  // end.
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.options.drives.size(), 2u);
  EXPECT_EQ(p.options.drives[0], (std::pair<char, std::string>{'B', "/tmp/disk b"}));
  EXPECT_EQ(p.options.drives[1], (std::pair<char, std::string>{'C', "rel/dir"}));
  EXPECT_EQ(p.options.program_disk, "/opt/p");
  EXPECT_EQ(p.options.printer, "|lp -d kitchen");
  EXPECT_EQ(p.options.printer_mode, PrinterMode::raw);
  EXPECT_EQ(parse({"--printer-mode=text"}).options.printer_mode, PrinterMode::text);
  EXPECT_TRUE(p.options.help);
  EXPECT_TRUE(p.options.version);
  EXPECT_EQ(parse({"--printer=/dev/usb/lp0"}).options.printer, "/dev/usb/lp0");
}

TEST(CommandLine, BadOptionsSayWhy) {
  // Each case pairs the arguments with the whole message expected. The last one shows that --help
  // does not end the parsing: a bad option after it is still reported.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--colour"}, "unknown option '--colour'"},
      {{"-d"}, "unknown option '-d'"},
      {{"B=disk"}, "unexpected argument 'B=disk'"},
      {{"--drive"}, "--drive needs X=DIR"},
      {{"--drive", "1=disk"}, "--drive wants X=DIR with a drive letter A-Z, not '1=disk'"},
      {{"--drive", "BC=disk"}, "--drive wants X=DIR with a drive letter A-Z, not 'BC=disk'"},
      {{"--drive", "disk"}, "--drive wants X=DIR with a drive letter A-Z, not 'disk'"},
      {{"--drive", "B="}, "--drive B= names no directory"},
      {{"--drive="}, "--drive wants X=DIR with a drive letter A-Z, not ''"},
      {{"--program-disk"}, "--program-disk needs a directory"},
      {{"--program-disk="}, "--program-disk needs a directory"},
      {{"--printer"}, "--printer needs a file, a device or '|COMMAND'"},
      {{"--printer", "|"}, "--printer '|' names no command"},
      {{"--printer-mode"}, "--printer-mode wants raw or text"},
      {{"--printer-mode", "TEXT"}, "--printer-mode wants raw or text"},
      {{"--help", "--what"}, "unknown option '--what'"},
  };
  // args[0] labels a failure, so a case needs at least one argument.
  for (const auto& [args, reason] : cases) EXPECT_EQ(parse(args).error, reason) << args[0];
}

TEST(CommandLine, UsageAndHelp) {
  EXPECT_EQ(usage_text("larder"),
            "usage: larder [--drive X=DIR]... [--program-disk DIR] [--printer DEST]\n"
            "              [--printer-mode raw|text]\n"
            "       larder --help | --version\n");
  const std::string help = help_text("larder", "/usr/share/larder");
  // rfind from position 0 can match only at the very start, so this checks that the help opens
  // with the usage text.
  EXPECT_EQ(help.rfind(usage_text("larder"), 0), 0u);
  EXPECT_NE(help.find("(default: /usr/share/larder)"), std::string::npos);
  EXPECT_NE(help.find("(default: printer.txt in the current directory)"), std::string::npos);
  EXPECT_NE(help.find("$LARDER_DRIVES/X when that is set, else\n"
                      "                      ./X when that folder exists, else X in the data"),
            std::string::npos);
}

int run_with(std::vector<std::string> args) {
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which is this function's own copy and outlives the
  // call. No null pointer is added after the last one, so the count alone marks the end.
  for (std::string& a : args) argv.push_back(a.data());
  return run_program(Edition::full, "larder", static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ProgramExitStatus) {
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  // A bad option gives status 2 and writes to stderr only, the reason first and the usage after
  // it.
  EXPECT_EQ(run_with({"larder", "--drive", "9=x"}), 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "larder: --drive wants X=DIR with a drive letter A-Z, not '9=x'\n" + usage_text("larder"));

  // Reading the captured text above ended that capture, so stdout has to be captured anew for the
  // second run.
  testing::internal::CaptureStdout();
  EXPECT_EQ(run_with({"larder", "--version"}), 0);
  const std::string version = testing::internal::GetCapturedStdout();
  // regex_match has to cover the whole output, so an extra line or a missing newline fails.
  EXPECT_TRUE(std::regex_match(version, std::regex("larder [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version;
}

}  // namespace
}  // namespace larder
