#pragma once
// A drive B in a temporary directory, a scripted console and the helpers
// that write small recipe files by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/screens.h"
#include "platform/errors.h"
#include "platform/scripted_console.h"
#include "support/test_support.h"

namespace larder::test {

struct HeaderText {
  std::string title = "Family Favourites";
  std::string last_line = "50";
  std::string holder;
  std::string year;
  std::string subtitle1;
  std::string subtitle2;
  int lines = 10;  // how many of the ten lines the file holds
};

// The header file as a hand-written file would hold it.
std::string header_file(const HeaderText& h);

// The five files of an empty recipe file: the header, a pointer file of
// `pointer_records` zero records, and empty record, instruction and
// available files.
void write_recipe_file(const std::filesystem::path& dir, const std::string& name, const HeaderText& h = {},
                       int pointer_records = 652);

class FrameTest : public ::testing::Test {
 protected:
  FrameTest();

  // A session as main() builds it, on the given console.
  std::unique_ptr<Session> session(Console& console, Edition edition = Edition::full);
  std::unique_ptr<Session> session() { return session(con); }

  // Runs until the script runs out of keys.
  void run_out(Session& s);

  TempDir tmp;
  std::filesystem::path drive_b;
  ScriptedConsole con;
  std::unique_ptr<Disk> disk;
  ScriptedPrinter printer;
};

}  // namespace larder::test
