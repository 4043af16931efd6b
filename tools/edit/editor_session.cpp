/*
 * Puts a text through an editor again and again until a check finds no problem in it, the cook
 * leaves it alone, or the cook gives up. edit_until_checked owns the scratch file and the loop,
 * and gets the editor and the check as functions; chosen_editor and run_editor supply a command
 * and a way to run it. Between rounds with_problems sets the problems above the text, and
 * without_problems takes them off before the text is checked again.
 */
#include "tools/edit/editor_session.h"

#include <errno.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/set/tool_errors.h"

extern char** environ;

namespace larder::tool {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProblemMark = "#!";

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  // Tested after close, since buffered text may fail to reach the disk only then.
  if (!out) throw ToolError("cannot write " + path.string());
}

// A new file of our own, named so that editors know it is text.
fs::path scratch_file(const std::string& name) {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = (fs::path(tmp && *tmp ? tmp : "/tmp") / ("larder-" + name + "-XXXXXX.txt")).string();
  // The 4 is the length of ".txt", which mkstemps leaves alone. It writes the chosen letters over
  // the X's in place, so path holds the real name afterwards.
  const int fd = ::mkstemps(path.data(), 4);
  if (fd < 0) throw ToolError("cannot make a file for the editor: " + std::string(std::strerror(errno)));
  ::close(fd);
  return path;
}

// The problem lines at the top of the text taken off again.
std::string without_problems(const std::string& text) {
  std::size_t at = 0;
  // Only the run of marked lines at the very top goes; a "#!" line further down stays in the text.
  // At the end of the text compare sees an empty piece, which differs from the mark, so the loop
  // stops.
  while (text.compare(at, kProblemMark.size(), kProblemMark) == 0) {
    const std::size_t end = text.find('\n', at);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return text.substr(at);
}

// True for an empty text too. A "#" counts only in the first column, as in Reader::run, so " # x"
// is content.
bool only_comments(const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \r\t") != std::string::npos && line[0] != '#') return false;
  return true;
}

// The problems as lines above the text, their line numbers counted in the
// file as it opens again.
std::string with_problems(const std::string& text, const std::vector<EntryProblem>& problems) {
  const int shift = static_cast<int>(problems.size()) + 1;
  std::string out = std::string(kProblemMark) + " larder-file: " + std::to_string(problems.size()) +
                    (problems.size() == 1 ? " problem" : " problems") +
                    "; mend and save, or save the text unchanged to give up:\n";
  for (const EntryProblem& p : problems)
    out += std::string(kProblemMark) + " line " + std::to_string(p.line + shift) + ": " + p.reason + "\n";
  return out + text;
}

}  // namespace

std::vector<std::string> chosen_editor() {
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    const char* value = std::getenv(variable);
    if (!value) continue;
    std::vector<std::string> words;
    std::istringstream in(value);
    // Split at white space alone, with no quoting: "vi -n" gives two words. A variable holding
    // only blanks gives none, and the next one is tried.
    for (std::string word; in >> word;) words.push_back(word);
    if (!words.empty()) return words;
  }
  return {"sensible-editor"};
}

int run_editor(const std::vector<std::string>& command, const fs::path& file) {
  std::vector<std::string> args = command;
  args.push_back(file.string());
  std::vector<char*> argv;
  // The pointers lead into args, so args must be complete before the first is taken and must
  // outlive the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int err = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (err != 0) throw ToolError("cannot start the editor " + command[0] + ": " + std::strerror(err));
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) throw ToolError("lost the editor " + command[0] + ": " + std::strerror(errno));
  // An editor ended by a signal gives 128 plus its number, as shells do (signal 9 gives 137), so
  // edit_until_checked sees a failure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

EditOutcome edit_until_checked(const std::string& start, const std::string& name, const EditorRun& editor,
                               const TextCheck& check) {
  const fs::path file = scratch_file(name);
  std::string shown = start;
  bool with_problems_shown = false;
  for (;;) {
    write_text(file, shown);
    int status = 0;
    try {
      status = editor(file);
    } catch (const ToolError&) {
      // Nothing was typed into a file no editor opened.
      if (!with_problems_shown) fs::remove(file);
      throw;
    }
    if (status != 0)
      throw ToolError("the editor ended with status " + std::to_string(status) +
                      "; nothing was saved, and the text is in " + file.string());
    const std::string saved = read_text(file);
    // This test comes first because an unchanged save has two meanings: after problems were shown
    // it gives up and keeps the file, while in the first round it means there is nothing to do.
    if (saved == shown && with_problems_shown) return {EditOutcome::given_up, without_problems(saved), file};
    const std::string text = without_problems(saved);
    if (saved == shown || only_comments(text)) {
      fs::remove(file);
      return {EditOutcome::unchanged, {}, {}};
    }
    const std::vector<EntryProblem> problems = check(text);
    if (problems.empty()) {
      fs::remove(file);
      return {EditOutcome::accepted, text, {}};
    }
    // Built from the stripped text, so the problem lines of earlier rounds do not pile up.
    shown = with_problems(text, problems);
    with_problems_shown = true;
  }
}

}  // namespace larder::tool
