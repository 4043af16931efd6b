/*
 * Finds, reads and parses the kitchen files, each through read_one: file_for picks a file and
 * returns its text with its name, and the parser passed in turns the text into entries. A file
 * that does not apply leaves its part default-constructed, while one that cannot be read or parsed
 * ends the whole call with a ToolError.
 */
#include "tools/plan/kitchen_setup.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "kitchen/kitchen_file.h"
#include "tools/set/tool_errors.h"

namespace larder::tool {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> read_text(const fs::path& path) {
  std::error_code ec;
  // A directory may open as a stream on Linux and fail only when read, so it is refused first.
  if (fs::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

fs::path user_config_dir() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return fs::path(xdg) / "larder";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config" / "larder";
  return {};
}

// The text of the file to read, and its name for messages; nothing when no
// file applies.
std::optional<std::pair<std::string, std::string>> file_for(const std::optional<std::string>& named,
                                                            const char* default_name) {
  if (named) {
    std::optional<std::string> text = read_text(*named);
    if (!text) throw ToolError(*named + ": cannot be read");
    return std::make_pair(*named, std::move(*text));
  }
  if (default_name == nullptr) return std::nullopt;
  // The first file that exists is used whole: a user's aisles.txt hides the installed one and
  // nothing is merged. If it cannot be read, that is an error and not a reason to go on to the
  // installed one.
  for (const fs::path& dir : {user_config_dir(), installed_kitchen_dir()}) {
    if (dir.empty()) continue;
    const fs::path path = dir / default_name;
    std::error_code ec;
    if (!fs::exists(path, ec)) continue;
    std::optional<std::string> text = read_text(path);
    if (!text) throw ToolError(path.string() + ": cannot be read");
    return std::make_pair(path.string(), std::move(*text));
  }
  return std::nullopt;
}

template <class Read>
auto read_one(const std::optional<std::string>& named, const char* default_name, Read read) -> decltype(read("")) {
  const auto file = file_for(named, default_name);
  if (!file) return {};
  try {
    return read(file->second);
  } catch (const KitchenFileError& e) {
    // The message has the form "DIR/aisles.txt:12: reason".
    throw ToolError(file->first + ":" + std::to_string(e.line) + ": " + e.reason);
  }
}

}  // namespace

fs::path installed_kitchen_dir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path data(LARDER_DATA_DIR);
  // A relative data directory counts from the program's own: /opt/x/bin with ../share gives
  // /opt/x/share/kitchen.
  return ((data.is_absolute() ? data : exe.parent_path() / data) / "kitchen").lexically_normal();
}

KitchenFiles read_kitchen_files(const KitchenFileNames& names) {
  KitchenFiles files;
  // No default name here: the pantry is read only when a file is named.
  files.pantry = read_one(names.pantry, nullptr, read_pantry);
  files.aisles = read_one(names.aisles, "aisles.txt", read_aisles);
  files.synonyms = read_one(names.synonyms, "synonyms.txt", read_synonyms);
  files.densities = read_one(names.densities, "density.txt", read_densities);
  return files;
}

}  // namespace larder::tool
