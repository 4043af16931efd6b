#pragma once
// A session on a copy of a packed recipe file, a scripted console and a
// scripted printer, and the pieces of expected printer output.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "state/session.h"
#include "platform/disk.h"
#include "platform/scripted_console.h"
#include "support/test_support.h"

namespace larder::test {

// Keeps the screen as it stood at every key wait.
class RecordingConsole : public ScriptedConsole {
 public:
  struct Screen {
    std::vector<std::string> rows;  // [1..25]
    std::string text_at(int row, int column, int length) const {
      return rows.at(static_cast<std::size_t>(row))
          .substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
    }
  };
  Key read_key() override {
    Screen screen;
    screen.rows.resize(1);
    for (int r = 1; r <= rows; ++r) screen.rows.push_back(row_text(r));
    screens.push_back(std::move(screen));
    return ScriptedConsole::read_key();
  }
  std::vector<Screen> screens;
};

class PrintTest : public ::testing::Test {
 protected:
  PrintTest();

  // Copies the packed fixture to drive B and opens it as start-up does.
  void open(const std::string& fixture = "small", Edition edition = Edition::full);
  // Recipe n in slot 1 as the browse shows it: markers cleared, the name
  // trimmed, the instructions loaded.
  void load(int n);
  // Recipe n in slot 1 as a list reads it (before print_listed_recipe).
  void read(int n);

  std::filesystem::path file(const std::string& suffix) const;
  // Printer output split at each carriage return, the CR dropped.
  std::vector<std::string> printed_lines() const;

  TempDir tmp;
  std::filesystem::path drive_b;
  std::unique_ptr<Disk> disk;
  RecordingConsole con;
  ScriptedPrinter printer;
  std::unique_ptr<Session> s;
  std::string name;
};

// A printed line as the printer receives it: blanks up to the column, the
// text, then the line end of a printer without auto line feed.
std::string at(int column, const std::string& text);
inline const std::string kEnd = "\n\r";
// n empty printed lines.
inline std::string empties(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += kEnd;
  return out;
}
std::string padded(const std::string& text, int width);

}  // namespace larder::test
