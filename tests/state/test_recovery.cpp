// The disk-missing recovery screen.
#include <gtest/gtest.h>

#include <functional>

#include "platform/printer.h"
#include "platform/scripted_console.h"
#include "screen/primitives.h"
#include "state/session.h"
#include "store/recipes.h"
#include "support/test_support.h"

namespace larder {
namespace {

namespace fs = std::filesystem;

// Runs a hook before each key wait, so a test can take the disk out or put
// it back between two keys.
class HookConsole : public ScriptedConsole {
 public:
  // Gets the number of the wait about to begin, counted from 1, before the base class takes the
  // key. When it is left empty, the console acts as a plain scripted one.
  std::function<void(int)> before_wait;
  Key read_key() override {
    if (before_wait) before_wait(key_waits() + 1);
    return ScriptedConsole::read_key();
  }
};

class Recovery : public ::testing::Test {
 protected:
  // The order matters: the file name must be set before anything is opened, and the header decides
  // which files open_recipe_files opens. Each test therefore starts with the set open.
  Recovery() : disk(drives()), state(console, disk, printer, Edition::full) {
    test::copy_fixture("small", dir.path());
    state.file_name = "SMALL";
    state.colour_monitor = 'Y';
    read_header(state);
    open_recipe_files(state);
    load_bucket_heads(state);
  }
  // Runs while disk is being initialised, so it may use only members declared before disk.
  DriveMap drives() {
    DriveMap d;
    d.set_drive('B', dir.path());
    return d;
  }
  fs::path header() const { return dir.path() / "SMALL.RNA"; }
  fs::path aside() const { return dir.path() / "AWAY.TXT"; }

  // Members are built in this order, not in initialiser order: dir must exist before drives()
  // reads its path, and console, disk and printer before state takes them.
  test::TempDir dir;
  HookConsole console;
  Disk disk;
  ScriptedPrinter printer;
  Session state;
};

TEST_F(Recovery, AsksForTheDiskAndReopensTheFiles) {
  // Only the open files are lost; the header is still in place, so the first key is enough and one
  // beep is expected.
  disk.close_all();
  console.type("x");
  disk_missing_recovery(state);
  EXPECT_EQ(console.beep_count(), 1);
  EXPECT_EQ(console.text_at(1, 21, 34), "Insert the Recipe disk in DRIVE B:");
  EXPECT_EQ(console.text_at(1, 1, 20), std::string(20, ' '));
  EXPECT_EQ(console.text_at(3, 21, 19), "and press any key: ");
  EXPECT_EQ(console.text_at(2, 1, 80), std::string(80, ' '));

  // "Recipe" in the alert role, the rest in normal.
  ScriptedConsole reference;
  Ui ui(reference);
  ui.colour_monitor = 'Y';
  set_role(ui, ColourRole::alert);
  // The text starts in column 21 and "Insert the " takes 11 cells, so "Recipe" fills columns 32 to
  // 37 and normal colour resumes at 38.
  EXPECT_EQ(console.cell(1, 32).fg, reference.foreground());
  EXPECT_EQ(console.cell(1, 32).bg, reference.background());
  EXPECT_EQ(console.cell(1, 37).fg, reference.foreground());
  set_role(ui, ColourRole::normal);
  EXPECT_EQ(console.cell(1, 21).fg, reference.foreground());
  EXPECT_EQ(console.cell(1, 38).fg, reference.foreground());
  EXPECT_EQ(console.cell(3, 21).fg, reference.foreground());

  read_recipe(state, 1, 2);  // the files are open again
  EXPECT_EQ(state.table.at(1, 1), test::pad("APPLE PIE", 31));
}

TEST_F(Recovery, AsksAgainUntilTheDiskIsBack) {
  fs::rename(header(), aside());
  // Keys a and b find the header still gone. It returns just before the third key is taken, so c
  // succeeds, giving three waits and three beeps.
  console.before_wait = [&](int wait) {
    if (wait == 3) fs::rename(aside(), header());
  };
  console.type("abc");
  disk_missing_recovery(state);
  EXPECT_EQ(console.key_waits(), 3);
  EXPECT_EQ(console.beep_count(), 3);
  EXPECT_FALSE(console.keys_left());
  // The probe failed before any fixed-length file could be created.
  EXPECT_TRUE(disk.is_open(state.file_named(".R")));
}

TEST_F(Recovery, EndOfTheProgramAtTheKeyWaitGoesThrough) {
  fs::rename(header(), aside());
  // The one key fails the probe, so the screen beeps a second time and waits with no keys left,
  // which ends the program.
  console.type("a");
  EXPECT_THROW(disk_missing_recovery(state), ProgramEnd);
  EXPECT_EQ(console.beep_count(), 2);
  EXPECT_FALSE(disk.is_open(state.file_named(".R")));
}

}  // namespace
}  // namespace larder
