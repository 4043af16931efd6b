/*
 * Writes rejected recipes back out in the format each came from. write_rejects sorts them by
 * format, attaches the reason in that format's way, and only then writes: one text for MealMaster,
 * one array for JSON, a folder of files for Cooklang. Both writers build under a temporary name in
 * the target's own folder and rename at the end, so a failed write leaves nothing half-written at
 * the final name. Failures are thrown as ToolError.
 */
#include "tools/import/rejects.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/posix_file.h"
#include "tools/import/ascii_text.h"
#include "tools/set/tool_errors.h"

namespace larder::tool {

namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

std::string where(const ImportedRecipe& r) { return r.file + ":" + std::to_string(r.line); }

// Line breaks in a reason or file name become blanks because the result must stay one line: in
// Cooklang it stands behind "--", which comments out only the rest of its line.
std::string reason_line(const Reject& r) {
  std::string line = std::string(r.refused ? "Refused: " : "Fitted: ") + where(*r.recipe) + ": " + joined(r.reasons);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

// lstat looks at the entry itself, so a link counts as one even when its target is gone; a failed
// lstat counts as no link.
bool is_link(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The MealMaster text of a recipe between a header and an end line, so
// that the reason after it stays outside the recipe on reading.
std::string closed_mealmaster(const std::string& original) {
  std::string text = original;
  const bool header = text.rfind("MMMMM-----", 0) == 0 || text.rfind("----------", 0) == 0;
  if (!header) text = "MMMMM----- Recipe refused by larder-file\n\n" + text;
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == ' ' || text[end - 1] == '\r')) --end;
  // Trailing blanks and line breaks are already outside `end`, so this finds the start of the last
  // line that holds text.
  const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
  const std::string last = trim(text.substr(start == std::string::npos ? 0 : start + 1, end));
  if (last != "MMMMM" && last != "-----") text = text.substr(0, end) + "\nMMMMM\n";
  return text;
}

// A Cooklang file with its reason as a comment after the front matter.
std::string commented_cooklang(const std::string& original, const std::string& reason) {
  const std::string comment = "-- " + reason + "\n";
  // Front matter has to open the file, so the comment goes behind its closing "---". If no closing
  // line is found, the comment goes first.
  if (original.rfind("---\n", 0) == 0 || original.rfind("---\r\n", 0) == 0) {
    std::size_t at = original.find('\n') + 1;
    while (at < original.size()) {
      const std::size_t end = original.find('\n', at);
      const std::string line = trim(original.substr(at, end == std::string::npos ? std::string::npos : end - at));
      if (line == "---") {
        const std::size_t after = end == std::string::npos ? original.size() : end + 1;
        return original.substr(0, after) + (end == std::string::npos ? "\n" : "") + comment + original.substr(after);
      }
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  return comment + original;
}

void write_in(int dir_fd, const std::string& name, const std::string& text, const fs::path& shown) {
  // O_EXCL makes the open fail if the name already exists, even as a link, so the names must be
  // unique within the folder.
  posix::Fd fd(::openat(dir_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd) throw ToolError("cannot write " + shown.string() + ": " + std::strerror(errno));
  if (const int err = posix::write_all(fd.get(), text))
    throw ToolError("cannot write " + shown.string() + ": " + std::strerror(err));
  if (!fd.close_checked()) throw ToolError("cannot write " + shown.string() + ": " + std::strerror(errno));
}

// A folder of new files in place of `path`: made under a new name, then
// renamed; what stood at `path` (a folder of an earlier import, or a link)
// is removed, never followed.
void write_new_folder(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& files) {
  std::string templ = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  if (!::mkdtemp(templ.data())) throw ToolError("cannot write in " + path.parent_path().string());
  const fs::path made = templ;
  try {
    ::chmod(made.c_str(), 0755);
    posix::Fd dir(::open(made.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir) throw ToolError("cannot write in " + made.string());
    for (const auto& [name, text] : files) write_in(dir.get(), name, text, path / name);
    std::error_code ec;
    // The old entry is removed only once the new files are all written, but before the rename,
    // which cannot put a folder over a file, a link or a folder that is not empty.
    if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) {
      if (is_link(path) || !fs::is_directory(fs::symlink_status(path)))
        fs::remove(path, ec);
      else
        fs::remove_all(path, ec);  // removes links inside, never what they name
      if (ec) throw ToolError("cannot replace " + path.string() + ": " + ec.message());
    }
    if (::rename(made.c_str(), path.c_str()) != 0)
      throw ToolError("cannot write " + path.string() + ": " + std::strerror(errno));
  } catch (...) {
    // A separate error code keeps a failed clean-up from hiding the first error.
    std::error_code ec;
    fs::remove_all(made, ec);
    throw;
  }
}

}  // namespace

void write_new_file(const fs::path& path, const std::string& text) {
  std::string templ = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  posix::Fd fd(::mkstemp(templ.data()));
  if (!fd) throw ToolError("cannot write in " + path.parent_path().string() + ": " + std::strerror(errno));
  const int err = posix::write_all(fd.get(), text);
  // mkstemp makes a file that only its owner can read, hence the fchmod. The steps stop at the
  // first failure, so the rename happens only after a checked close.
  const bool ok =
      err == 0 && ::fchmod(fd.get(), 0644) == 0 && fd.close_checked() && ::rename(templ.c_str(), path.c_str()) == 0;
  if (!ok) {
    // Saved before unlink, which may set errno itself.
    const int why = err ? err : errno;
    ::unlink(templ.c_str());
    throw ToolError("cannot write " + path.string() + ": " + std::strerror(why));
  }
}

std::vector<std::string> write_rejects(const fs::path& base, const std::vector<Reject>& rejects) {
  std::string mealmaster;
  nlohmann::json json = nlohmann::json::array();
  std::vector<std::pair<std::string, std::string>> cooklang;
  std::set<std::string> names;
  for (const Reject& r : rejects) {
    switch (r.recipe->format) {
      case Format::mealmaster: mealmaster += closed_mealmaster(r.recipe->original) + reason_line(r) + "\n\n"; break;
      case Format::json: {
        // Parsed without exceptions: text that does not parse, or is no object, becomes an empty
        // object so that the reason still has a place.
        nlohmann::json node = nlohmann::json::parse(r.recipe->original, nullptr, false);
        if (!node.is_object()) node = nlohmann::json::object();
        node["larderRejected"] = reason_line(r);
        json.push_back(std::move(node));
        break;
      }
      case Format::cooklang: {
        std::string stem = fs::path(r.recipe->file).stem().string();
        if (stem.empty() || stem == "-") stem = "recipe";
        std::string name = stem + ".cook";
        // Sources with the same stem get different names: soup.cook, then soup-2.cook, then
        // soup-3.cook.
        for (int k = 2; !names.insert(name).second; ++k) name = stem + "-" + std::to_string(k) + ".cook";
        cooklang.emplace_back(name, commented_cooklang(r.recipe->original, reason_line(r)));
        break;
      }
    }
  }
  std::vector<std::string> written;
  if (!mealmaster.empty()) {
    write_new_file(base.string() + ".mmf", mealmaster);
    written.push_back(base.string() + ".mmf");
  }
  if (!json.empty()) {
    // Invalid UTF-8 is replaced on output; by default dump would throw.
    write_new_file(base.string() + ".json", json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    written.push_back(base.string() + ".json");
  }
  if (!cooklang.empty()) {
    write_new_folder(base, cooklang);
    written.push_back(base.string() + "/");
  }
  return written;
}

}  // namespace larder::tool
