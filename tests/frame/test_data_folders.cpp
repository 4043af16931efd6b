// The folders the program uses when no option names them, and the first
// run that gives a new user the sample to open.
#include <gtest/gtest.h>

#include "frame/data_folders.h"
#include "support/test_support.h"

namespace larder {
namespace {

// Leaves the drives empty, so where each drive lies is up to the environment and the data folder.
CommandLine on_program_disk(const std::string& dir) {
  CommandLine options;
  options.program_disk = dir;
  return options;
}

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

TEST(DataFolders, DataFolderIsFoundFromTheProgramsFolder) {
  // A relative second path is taken from the first, with its .. folded away: bin/../share becomes
  // share. An absolute one, as in the next check, stands alone.
  EXPECT_EQ(data_dir("/opt/moved/bin", "../share/larder"), fs::path("/opt/moved/share/larder"));
  EXPECT_EQ(data_dir("/opt/moved/bin", "/usr/share/larder"), fs::path("/usr/share/larder"));
}

TEST(DataFolders, UserDataFolder) {
  struct Case {
    Environment env;
    fs::path expected;
  };
  // A relative data folder is passed over as if it were unset, and the home folder is used
  // instead. With neither to go by, the result is an empty path, which DefaultDrive passes on as
  // its last case.
  const Case cases[] = {
      {{std::nullopt, "/x/data", "/home/u"}, "/x/data/larder"},
      {{std::nullopt, "relative/data", "/home/u"}, "/home/u/.local/share/larder"},
      {{std::nullopt, std::nullopt, "/home/u"}, "/home/u/.local/share/larder"},
      {{std::nullopt, std::nullopt, std::nullopt}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(user_data_dir(c.env), c.expected) << c.expected;
}

TEST(DataFolders, DefaultDrive) {
  TempDir cwd;
  // Sets up three states in the current folder: B is a folder, C is a plain file and D does not
  // exist. Only the first may be chosen as ./X while there is a data folder.
  fs::create_directory(cwd.path() / "B");
  write_file(cwd.path() / "C", "a file, not a folder");
  struct Case {
    char letter;
    std::optional<std::string> larder_drives;
    fs::path user_data;
    fs::path expected;
  };
  const Case cases[] = {
      {'B', "/srv/drives", "/u/larder", "/srv/drives/B"},  // the variable wins over ./B
      {'B', std::nullopt, "/u/larder", "B"},
      {'C', std::nullopt, "/u/larder", "/u/larder/C"},  // ./C is no folder
      {'D', std::nullopt, "/u/larder", "/u/larder/D"},
      {'D', std::nullopt, "", "D"},  // no home: the current folder after all
  };
  for (const Case& c : cases) {
    Environment env;
    env.larder_drives = c.larder_drives;
    // The current folder is passed in, so the test need not change the real one; the answer for B
    // is still the relative path B and not a path under cwd.
    EXPECT_EQ(default_drive_dir(c.letter, env, c.user_data, cwd.path()), c.expected) << c.letter;
  }
}

TEST(DataFolders, CommandLineDrivesAndProgramDiskWin) {
  CommandLine options;
  options.drives = {{'B', "/mine/b"}};
  options.program_disk = "/p";
  Environment env;
  env.larder_drives = "/srv/drives";
  const DriveMap drives = drive_map(options, env, "/u/larder");
  EXPECT_EQ(drives.drive_dir('B'), fs::path("/mine/b"));
  // A and Z have no option of their own, so they fall to the variable; an option for B moves B
  // alone.
  EXPECT_EQ(drives.drive_dir('A'), fs::path("/srv/drives/A"));
  EXPECT_EQ(drives.drive_dir('Z'), fs::path("/srv/drives/Z"));
  EXPECT_EQ(drives.program_disk(), fs::path("/p"));
}

class FirstRun : public ::testing::Test {
 protected:
  // The parent of user_data is not created here, so a test can tell from it whether the first run
  // made anything.
  FirstRun() : sample(tmp.path() / "share" / "sample"), user_data(tmp.path() / "home" / "larder") {
    fs::create_directories(sample);
    write_file(sample / "KITCHEN.RNA", "header");
    write_file(sample / "KITCHEN.R1", "notes");
    // The sample is read-only, as an installed one may be. A copy that kept these permissions
    // would leave the user with a recipe file that cannot be changed.
    fs::permissions(sample / "KITCHEN.RNA", fs::perms::owner_read | fs::perms::group_read);
    // Drive B has to lie inside the data folder for the first run to copy anything; the next test
    // points it elsewhere.
    drives.set_drive('B', user_data / "B");
  }

  TempDir tmp;
  fs::path sample;
  fs::path user_data;
  DriveMap drives;
};

TEST_F(FirstRun, CopiesTheSampleToDriveBOnceAndNeverOverAUsersFiles) {
  ASSERT_TRUE(prepare_first_run(drives, user_data, sample));
  EXPECT_EQ(read_file(user_data / "B" / "KITCHEN.RNA"), "header");
  EXPECT_EQ(read_file(user_data / "B" / "KITCHEN.R1"), "notes");
  EXPECT_NE(fs::status(user_data / "B" / "KITCHEN.RNA").permissions() & fs::perms::owner_write, fs::perms::none);
  // Only the data folder is left beside it: the staging folder is gone.
  int entries = 0;
  // The data folder counts 1 and anything else 100, so a sum of 1 means it is there alone; a
  // leftover folder beside it would give 101.
  for (const auto& e : fs::directory_iterator(user_data.parent_path())) entries += e.path() == user_data ? 1 : 100;
  EXPECT_EQ(entries, 1);

  // One copied file is changed and another removed: a second call has to leave both as they are,
  // so a deleted sample does not come back.
  write_file(user_data / "B" / "KITCHEN.R1", "my own notes");
  fs::remove(user_data / "B" / "KITCHEN.RNA");
  EXPECT_FALSE(prepare_first_run(drives, user_data, sample));
  EXPECT_EQ(read_file(user_data / "B" / "KITCHEN.R1"), "my own notes");
  EXPECT_FALSE(fs::exists(user_data / "B" / "KITCHEN.RNA"));
}

TEST_F(FirstRun, NothingIsMadeWhenBIsElsewhereOrThereIsNoSample) {
  DriveMap elsewhere;
  elsewhere.set_drive('B', tmp.path() / "B");
  // Three reasons to refuse, one a call: drive B outside the data folder, no sample folder, and no
  // data folder known. After them not even the parent folder may exist.
  EXPECT_FALSE(prepare_first_run(elsewhere, user_data, sample));
  EXPECT_FALSE(prepare_first_run(drives, user_data, tmp.path() / "no-sample"));
  EXPECT_FALSE(prepare_first_run(drives, "", sample));
  EXPECT_FALSE(fs::exists(user_data.parent_path()));
}

TEST(DataFolders, WhereTextNamesEachDriveAndTheProgramDisk) {
  TempDir cwd_holder;
  Environment env;
  CommandLine options;
  options.drives = {{'C', "/mine/c"}};
  options.program_disk = "/usr/share/larder/program";
  DriveMap drives;
  // All 26 drives start in the data folder, then B and C are moved out. Those two get lines of
  // their own and the other 24 share one.
  for (char c = 'A'; c <= 'Z'; ++c) drives.set_drive(c, "/u/larder/" + std::string(1, c));
  drives.set_drive('B', "B");  // as a ./B that exists
  drives.set_drive('C', "/mine/c");
  drives.set_program_disk(options.program_disk);
  EXPECT_EQ(where_text(drives, options, env, "/u/larder"),
            "\nWhere things are now:\n"
            "  program disk   /usr/share/larder/program\n"
            "  drive B        ./B\n"
            "  drive C        /mine/c\n"
            "  other drives   /u/larder/X (X the drive letter)\n");

  env.larder_drives = "/srv/d";
  // With no drive option the variable places every drive, so a single line covers A-Z.
  const DriveMap all = drive_map(on_program_disk("/p"), env, "/u/larder");
  EXPECT_EQ(where_text(all, on_program_disk("/p"), env, "/u/larder"),
            "\nWhere things are now:\n"
            "  program disk   /p\n"
            "  drives A-Z     /srv/d/X (X the drive letter)\n");

  // This folder is never created and B lies in it too, so the text adds that it will be made on
  // the first run.
  const fs::path fresh = cwd_holder.path() / "larder";
  // The variable is still set from the block above and has to go before the data folder can count.
  env.larder_drives.reset();
  DriveMap in_data;
  for (char c = 'A'; c <= 'Z'; ++c) in_data.set_drive(c, fresh / std::string(1, c));
  in_data.set_program_disk("/p");
  EXPECT_EQ(where_text(in_data, on_program_disk("/p"), env, fresh),
            "\nWhere things are now:\n"
            "  program disk   /p\n"
            "  drives A-Z     " +
                (fresh / "X").string() +
                " (X the drive letter)\n"
                "                 made on the first run, with the sample on drive B\n");
}

TEST(DataFolders, FolderLineCutsALongFolderAtItsFront) {
  EXPECT_EQ(folder_line("B: is ", "/a/B", " (x)"), "B: is /a/B (x)");
  // The path has 103 characters. Of the 80 columns the text around it takes 6 and 4, leaving 70:
  // three dots and the last 67 characters, which are 65 d's and /B.
  const fs::path deep = "/" + std::string(100, 'd') + "/B";
  const std::string line = folder_line("B: is ", deep, " (x)");
  EXPECT_EQ(line.size(), 80u);
  EXPECT_EQ(line, "B: is ..." + std::string(65, 'd') + "/B (x)");
  // UTF-8 in a folder name is shown in the screen's code page.
  EXPECT_EQ(folder_line("", "/caf\xC3\xA9", ""), "/caf\x82");
}

}  // namespace
}  // namespace larder
