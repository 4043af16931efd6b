/*
 * Settles which folder each drive letter and the program disk stand for, and fills a new user's
 * data folder from the sample. The environment is read once into a struct, which gives the user's
 * data folder; the drive map is then built from both and from the command line. The first-run step
 * takes that finished map, because it acts only when drive B ended up in the user's data folder.
 * The text functions at the end describe the same choices to the user.
 */
#include "frame/data_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/cp437.h"

namespace larder {

namespace fs = std::filesystem;

namespace {

// Set but empty counts as not set, so an empty variable falls through to the next default.
std::optional<std::string> variable(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return std::nullopt;
  return std::string(v);
}

fs::path shown(const fs::path& p) {
  std::error_code ec;
  const fs::path abs = fs::absolute(p, ec);
  // Normalizing works on the text alone, so the folder need not exist; if no absolute form can be
  // had, the path stays as given.
  return ec ? p : abs.lexically_normal();
}

bool same_folder(const fs::path& a, const fs::path& b) { return shown(a) == shown(b); }

// Copies the sample into a fresh folder beside the data folder and renames
// it into place, so an interrupted copy never passes for a finished one.
bool copy_sample(const fs::path& user_data, const fs::path& sample_dir) {
  std::error_code ec;
  // mkdtemp needs the parent folder to exist. Staging beside the target also lets the rename below
  // move the folder in one step.
  fs::create_directories(user_data.parent_path(), ec);
  if (ec) return false;
  std::string pattern = user_data.string() + ".new-XXXXXX";
  // mkdtemp writes the real name over the X's in pattern, so staging must be built from it
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) return false;
  const fs::path staging(pattern);
  const fs::path drive = staging / "B";
  bool ok = fs::create_directory(drive, ec) && !ec;
  for (fs::directory_iterator it(sample_dir, ec), end; ok && !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path to = drive / it->path().filename();
    ok = fs::copy_file(it->path(), to, ec) && !ec;
    // The sample is installed read-only; the user's copy is theirs to edit.
    if (ok) fs::permissions(to, fs::perms::owner_write, fs::perm_options::add, ec);
  }
  // A sample folder that cannot be opened skips the loop with ok still true; only ec tells of it.
  ok = ok && !ec;
  if (ok) {
    // mkdtemp makes the folder for its owner alone; this opens it to others for reading before it
    // takes its final name.
    fs::permissions(staging,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    ec);
    fs::rename(staging, user_data, ec);
    ok = !ec;
  }
  if (!ok) fs::remove_all(staging, ec);
  return ok;
}

}  // namespace

Environment read_environment() {
  Environment env;
  env.larder_drives = variable("LARDER_DRIVES");
  env.xdg_data_home = variable("XDG_DATA_HOME");
  env.home = variable("HOME");
  if (!env.home) {
    // The name is copied into env.home because getpwuid's entry lives in storage that a later call
    // may overwrite.
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir && *pw->pw_dir) env.home = pw->pw_dir;
  }
  return env;
}

fs::path executable_dir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

fs::path data_dir(const fs::path& exe_dir, std::string_view configured) {
  const fs::path c{std::string(configured)};
  if (c.is_absolute()) return c;
  // "/opt/x/bin" with "../share/larder" gives "/opt/x/share/larder". With an empty exe_dir the
  // result stays relative to the current directory.
  return (exe_dir / c).lexically_normal();
}

fs::path user_data_dir(const Environment& env) {
  // A relative XDG_DATA_HOME is to be ignored, as the base-directory rules say.
  if (env.xdg_data_home && fs::path(*env.xdg_data_home).is_absolute()) return fs::path(*env.xdg_data_home) / "larder";
  if (env.home) return fs::path(*env.home) / ".local" / "share" / "larder";
  return {};
}

fs::path default_drive_dir(char letter, const Environment& env, const fs::path& user_data, const fs::path& cwd) {
  const std::string x(1, letter);
  if (env.larder_drives) return fs::path(*env.larder_drives) / x;
  std::error_code ec;
  // Returned as the bare letter, not under cwd, which is how where_text recognizes it. It is also
  // the last resort when there is no user data folder.
  if (fs::is_directory(cwd / x, ec) || user_data.empty()) return fs::path(x);
  return user_data / x;
}

DriveMap drive_map(const CommandLine& options, const Environment& env, const fs::path& user_data) {
  DriveMap drives;
  for (char c = 'A'; c <= 'Z'; ++c) drives.set_drive(c, default_drive_dir(c, env, user_data));
  // Applied after the defaults and in order, so a named drive replaces its default and the last
  // naming of a letter wins.
  for (const auto& [letter, dir] : options.drives) drives.set_drive(letter, dir);
  drives.set_program_disk(options.program_disk);
  return drives;
}

bool prepare_first_run(const DriveMap& drives, const fs::path& user_data, const fs::path& sample_dir) {
  if (user_data.empty() || !same_folder(drives.drive_dir('B'), user_data / "B")) return false;
  std::error_code ec;
  // symlink_status does not follow links, so even a link to nothing counts as existing and is left
  // alone.
  if (fs::exists(fs::symlink_status(user_data, ec)) || !fs::is_directory(sample_dir, ec)) return false;
  return copy_sample(user_data, sample_dir);
}

std::string where_text(const DriveMap& drives, const CommandLine& options, const Environment& env,
                       const fs::path& user_data) {
  std::string out = "\nWhere things are now:\n";
  out += "  program disk   " + shown(drives.program_disk()).string() + "\n";
  std::string others;
  for (char c = 'A'; c <= 'Z'; ++c) {
    bool named = false;
    for (const auto& d : options.drives) named = named || d.first == c;
    const fs::path dir = drives.drive_dir(c);
    // Drives that are named or in the current directory get a line each; the rest share one parent
    // folder and are gathered for a single pattern line.
    if (named || (!env.larder_drives && dir == fs::path(std::string(1, c))))
      out += std::string("  drive ") + c + "        " + (named ? shown(dir).string() : "./" + dir.string()) + "\n";
    else
      others += c;
  }
  if (others.empty()) return out;
  // Without $LARDER_DRIVES and a user data folder every drive is a bare letter or named, so others
  // was empty and this is not reached.
  const fs::path pattern = env.larder_drives ? fs::path(*env.larder_drives) : user_data;
  out += std::string(others.size() == 26 ? "  drives A-Z     " : "  other drives   ") + shown(pattern / "X").string() +
         " (X the drive letter)\n";
  std::error_code ec;
  if (!env.larder_drives && !user_data.empty() && !fs::exists(user_data, ec) && others.find('B') != std::string::npos)
    out += "                 made on the first run, with the sample on drive B\n";
  return out;
}

std::string folder_line(std::string_view before, const fs::path& dir, std::string_view after, std::size_t width) {
  const std::string utf8 = shown(dir).string();
  std::string path;
  if (auto bytes = utf8_to_cp437(utf8)) {
    path = *bytes;
  } else {
    for (char c : utf8) path += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  }
  const std::size_t fixed = before.size() + after.size();
  if (fixed + path.size() > width) {
    // With width 20, 6 fixed characters and a path of 30, room is 11: "..." and the last 11
    // characters fill the line exactly. The test keeps the unsigned subtraction from wrapping
    // round.
    const std::size_t room = width > fixed + 3 ? width - fixed - 3 : 0;
    path = "..." + path.substr(path.size() - std::min(room, path.size()));
  }
  return std::string(before) + path + std::string(after);
}

}  // namespace larder
