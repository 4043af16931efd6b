#pragma once
// Editing a text in the cook's own editor until it checks, as crontab -e
// does: the text goes into a file of its own, the editor runs on it, and
// when the saved text has problems the file opens again with them as "#!"
// lines at its top.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/edit/recipe_entry.h"

namespace larder::tool {

// $VISUAL, else $EDITOR, else sensible-editor, split at blanks into the
// program and its arguments. It is run as a program, never through a
// shell, so nothing in the variable is read as a command.
std::vector<std::string> chosen_editor();

// Runs the command with the file as its last argument, on the terminal we
// have, and waits for it: its exit status. Throws ToolError when it cannot
// be started.
int run_editor(const std::vector<std::string>& command, const std::filesystem::path& file);

struct EditOutcome {
  enum Kind {
    unchanged,  // saved as it was given, or with nothing in it: nothing to do
    accepted,   // `text` checks
    given_up,   // saved unchanged after its problems were shown: left in `kept`
  } kind = unchanged;
  std::string text;  // without the problem lines
  std::filesystem::path kept;
};

using EditorRun = std::function<int(const std::filesystem::path& file)>;
using TextCheck = std::function<std::vector<EntryProblem>(const std::string& text)>;

// `name` goes into the file's name (larder-SOUPS-XXXXXX.txt in $TMPDIR).
// The file is removed unless the text is given up; an editor that fails
// throws ToolError, the text kept and named.
EditOutcome edit_until_checked(const std::string& start, const std::string& name, const EditorRun& editor,
                               const TextCheck& check);

}  // namespace larder::tool
