#pragma once
// Where the program finds its data when no option names it: the help texts
// and the sample beside the installed program, and the drives of a user who
// has none of their own.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "frame/command_line.h"
#include "platform/disk.h"

namespace larder {

// The environment variables that decide the default folders.
struct Environment {
  std::optional<std::string> larder_drives;  // $LARDER_DRIVES, when set and not empty
  std::optional<std::string> xdg_data_home;  // $XDG_DATA_HOME
  std::optional<std::string> home;           // $HOME, or the password entry's home
};

Environment read_environment();

// The folder of the running program; empty when it cannot be told.
std::filesystem::path executable_dir();

// The data folder: `configured` itself when absolute, else taken from the
// program's folder (so a moved installation still finds its data).
std::filesystem::path data_dir(const std::filesystem::path& exe_dir, std::string_view configured);

// $XDG_DATA_HOME/larder, by default ~/.local/share/larder; empty when there
// is no home to put it in.
std::filesystem::path user_data_dir(const Environment& env);

// Drive X without --drive: $LARDER_DRIVES/X, else X under `cwd` when that
// folder exists (given relative, as "X"), else X under the user's data folder.
std::filesystem::path default_drive_dir(char letter, const Environment& env, const std::filesystem::path& user_data,
                                        const std::filesystem::path& cwd = ".");

// Every drive of the command line, the others as default_drive_dir says.
DriveMap drive_map(const CommandLine& options, const Environment& env, const std::filesystem::path& user_data);

// A new user's first run: when drive B falls in the user's data folder and
// that folder does not exist yet, it is made with B holding a copy of the
// sample disk. True when it was made. A missing sample, or a folder that
// cannot be made, leaves everything as it was.
bool prepare_first_run(const DriveMap& drives, const std::filesystem::path& user_data,
                       const std::filesystem::path& sample_dir);

// The lines of --help that say where the program disk and each drive are.
std::string where_text(const DriveMap& drives, const CommandLine& options, const Environment& env,
                       const std::filesystem::path& user_data);

// "B: is the folder /x/B (...)" as a screen line: code page 437, the folder
// cut at its front with "..." so the whole stays within `width` columns.
std::string folder_line(std::string_view before, const std::filesystem::path& dir, std::string_view after,
                        std::size_t width = 80);

}  // namespace larder
