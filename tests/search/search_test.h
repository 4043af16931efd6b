#pragma once
// A recipe file packed by larder-file on drive B of a temporary directory,
// a session opened on it, a console that lets a test look at every key
// wait and every poll of the walk, and the larder-file checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "state/session.h"
#include "platform/errors.h"
#include "platform/scripted_console.h"
#include "support/test_support.h"

namespace larder::test {

class ProbeConsole : public ScriptedConsole {
 public:
  std::function<void()> before_wait;
  std::function<void()> at_poll;
  int polls = 0;

  Key read_key() override {
    if (before_wait) before_wait();
    return ScriptedConsole::read_key();
  }
  Key poll_key() override {
    ++polls;
    if (at_poll) at_poll();
    return ScriptedConsole::poll_key();
  }
};

struct ToolResult {
  int status = -1;
  std::string output;
};

// Runs larder-file with the arguments and collects what it writes.
ToolResult larder_file(const std::string& arguments);

// Keys that fill in the criteria form: Escape at line 1, then each line by
// its number in the change loop, then Return. Lines 7-10 take choice codes.
struct Criterion {
  int line;
  std::string text;
};
std::string criteria_keys(const std::vector<Criterion>& criteria);

class SearchTest : public ::testing::Test {
 protected:
  SearchTest();

  // Copies the packed fixture to drive B and opens it as start-up does,
  // on a fresh console.
  void open(const std::string& fixture, Edition edition = Edition::full);
  // Runs main-menu item 1 until the script runs out of keys.
  void run_out();

  // The recipe-file set on drive B: "<dir>/BROWSE".
  std::string set_path() const;
  std::filesystem::path file(const std::string& suffix) const;
  ToolResult check() const { return larder_file("check " + set_path()); }
  // Names of the recipes in use, from the unpacked text.
  std::multiset<std::string> live_names() const;

  // A search by criteria, from the search screen's number prompt:
  // the criteria, then the answer to the ingredient question.
  std::string search_keys(const std::vector<Criterion>& criteria,
                          const std::vector<std::string>& ingredients = {}) const;

  // Whether the browse command line is on the screen.
  bool at_command_line() const;
  std::string name_shown() const;  // the Name field of the form, trimmed

  TempDir tmp;
  std::filesystem::path drive_b;
  std::unique_ptr<Disk> disk;
  std::unique_ptr<ProbeConsole> con;  // a fresh one for every open()
  ScriptedPrinter printer;
  std::unique_ptr<Session> s;
  std::string name;
};

}  // namespace larder::test
