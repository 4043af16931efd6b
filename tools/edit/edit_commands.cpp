/*
 * Carries out larder-file's new, add and edit commands, which make an empty recipe file, append
 * typed recipes to one and change one record of one. Each splits its arguments into options and
 * operands first, and reports bad usage or a refused state by throwing. Add and edit share one
 * path: take the writer's lock, get text from a source or an editor, parse it with read_entries,
 * then write inside a short SaveByte block. The layout, full or short, is read from the set and
 * passed along, so that template, check and final parse agree on which fields exist.
 */
#include "tools/edit/edit_commands.h"

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "format/choice_words.h"
#include "platform/cp437.h"
#include "tools/edit/editor_session.h"
#include "tools/edit/recipe_entry.h"
#include "tools/set/add_recipes.h"
#include "tools/set/command_locks.h"
#include "tools/set/field_rules.h"
#include "tools/set/file_set.h"
#include "tools/set/pack.h"
#include "tools/set/unpack.h"

namespace larder::tool {

namespace {

namespace fs = std::filesystem;

// The command line of a command: its options (each with a value, but
// --wait) and its operands.
struct CommandLine {
  // Kept in the order typed and with repeats, so when new_command applies them in turn the last of
  // two equal options wins.
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<std::string> operands;
  bool wait = false;
};

// An option is known only if the caller lists it in valued; where takes_wait is false, --wait is
// refused like any unknown option.
CommandLine read_command_line(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                              bool takes_wait) {
  CommandLine out;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    if (a == "--wait" && takes_wait) {
      out.wait = true;
    } else if (std::find(valued.begin(), valued.end(), a) != valued.end()) {
      // The bounds test must come before args[++k]. The next word is taken as the value whatever
      // it looks like, so "--title --layout" gives the title "--layout".
      if (k + 1 >= args.size()) throw UsageError(a + " needs a value");
      out.options.emplace_back(a, args[++k]);
    } else if (a.size() > 1 && a[0] == '-') {
      throw UsageError("unknown option " + a);
    } else {
      // A lone "-" also lands here, because the test above wants more than one character;
      // read_source takes it as standard input.
      out.operands.push_back(a);
    }
  }
  return out;
}

bool set_exists(const SetName& set) {
  std::error_code ec;
  // The error_code form does not throw: a path that cannot be examined counts as not there. The
  // .RNA file alone stands for the whole set.
  return fs::exists(set.file(".RNA"), ec);
}

std::string shown(const SetName& set) { return (set.dir / set.name).string(); }

std::string read_all(std::istream& in) {
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string read_source(const std::string& path) {
  if (path == "-") return read_all(std::cin);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError("cannot read " + path);
  return read_all(in);
}

// What the template says of the lines, for add and edit alike.
std::string help_lines(bool full) {
  std::string out =
      "# Case does not matter: the fields and the ingredient lines are made\n"
      "# capitals, the steps keep theirs. name, key-ingredient, key-word, cuisine\n"
      "# and source are needed, and begin with a letter. The choice fields take\n"
      "# their words or numbers (up to 3 meals, 2 courses, 4 temperatures, 1 effort):\n";
  for (int field = kFirstChoiceLine; field <= kLastChoiceLine; ++field) {
    std::string line = std::string("#   ") + form_field_key(field) + ":";
    // The colon at the end of the line marks the first word, which gets a blank before it; later
    // words get a comma and a blank, as in "key: A, B, C".
    for (const std::string& w : choice_words(field)) line += (line.back() == ':' ? " " : ", ") + w;
    out += line + "\n";
  }
  out += "# time: hours and minutes, as 1:30.\n";
  if (full)
    out +=
        "# ingredient: the quantity (2, 3/4, 1 1/2, 0.5 or \xC2\xBD), the unit and the text, at\n"
        "# most 28 characters after the quantity; a line that begins with a blank\n"
        "# or a word has no quantity. Up to 16 ingredient lines and 19 step lines\n"
        "# of 47 characters; an empty one between others stays.\n";
  return out;
}

std::string empty_block(bool full) {
  std::string out = "recipe:\n";
  for (int n = kFirstFieldLine; n <= kLastFieldLine; ++n) out += std::string(form_field_key(n)) + ":\n";
  if (full) out += "serves:\ningredient:\nstep:\n";
  return out;
}

// The text typed for add: a source named, standard input, or the editor
// on a terminal. Nothing when the editor's text was left as it was.
std::optional<std::string> text_to_add(const CommandLine& cl, const SetName& set, bool full, std::string& origin) {
  // A named source wins over the terminal test below, so an explicit "-" reads standard input even
  // when that is a terminal and no editor starts.
  if (cl.operands.size() == 2) {
    origin = cl.operands[1];
    return read_source(origin);
  }
  origin = "-";
  if (!::isatty(STDIN_FILENO)) return read_source("-");
  const std::string start = "# A recipe for " + set.name + " (" + shown(set) +
                            "): fill in the values after the\n"
                            "# colons and save. Saved as it is, or empty, it adds nothing. Lines that\n"
                            "# begin with # are comments; a further \"recipe:\" line begins another recipe.\n#\n" +
                            help_lines(full) + "\n" + empty_block(full);
  const std::vector<std::string> editor = chosen_editor();
  // The check parses with the same layout as add_command does afterwards. Only the text comes back
  // from here, which is why the caller parses it a second time.
  const EditOutcome outcome = edit_until_checked(
      start, set.name, [&](const fs::path& file) { return run_editor(editor, file); },
      [&](const std::string& text) { return read_entries(text, full).problems; });
  if (outcome.kind == EditOutcome::given_up)
    throw ToolError("nothing was added; the text is in " + outcome.kept.string());
  if (outcome.kind == EditOutcome::unchanged) return std::nullopt;
  origin = "the editor";
  return outcome.text;
}

}  // namespace

int new_command(const std::vector<std::string>& args) {
  const CommandLine cl = read_command_line(args, {"--title", "--layout", "--printer", "--auto-line-feed"}, false);
  if (cl.operands.size() != 1) throw UsageError("new needs DIR/NAME");
  const SetName set = parse_set_name(cl.operands[0]);
  RecipeHeader header;
  header.title = set.name;
  header.printer = 'N';
  header.auto_line_feed = 'Y';
  // The switches are counted from 1, so slot 0 keeps its default.
  for (int i = 1; i <= 5; ++i) header.index_on[static_cast<std::size_t>(i)] = 1;
  for (const auto& [option, value] : cl.options) {
    if (option == "--title") {
      const std::optional<std::string> title = utf8_to_cp437(value);
      const Fault fault =
          title ? header_text_fault("--title", *title) : Fault("--title holds a character with no code page 437 form");
      // The order matters: a title that could not be converted always has a fault, so
      // title->empty() is reached only when there is a title to look at.
      if (fault || title->empty()) throw UsageError(fault ? *fault : "--title needs a text");
      header.title = *title;
    } else if (option == "--layout") {
      const std::optional<bool> full = layout_named(value);
      if (!full) throw UsageError("--layout must be full or short");
      header.last_line = layout_last_line(*full);
    } else if (value != "Y" && value != "N") {
      // Only --printer and --auto-line-feed get this far. The whole value is compared, so "YES" is
      // refused and value[0] below is exactly Y or N.
      throw UsageError(option + " must be Y or N");
    } else {
      (option == "--printer" ? header.printer : header.auto_line_feed) = value[0];
    }
  }
  for (const char* suffix : {".RNA", ".R", ".RA", ".RPO", ".RAV"}) {
    std::error_code ec;
    // symlink_status looks at the link itself, so even a link that points nowhere counts as a file
    // in the way. Any one of the five suffixes is enough to stop.
    if (fs::exists(fs::symlink_status(set.file(suffix), ec)))
      throw ToolError(shown(set) + " is there already (" + set.file(suffix).filename().string() +
                      "); new makes only a recipe file that is not");
  }
  // Made under the writer's lock, as pack makes a set, and with no journal
  // left beside the name.
  WriterLock held = lock_set_for_writing(set, LockWait::no, true);
  Source source;
  source.header = header;
  SetDisk disk(set);
  save_file_set(build_file_set(source), disk, set_on_drive(set), held.new_files());
  std::cout << "made " << shown(set) << ": an empty recipe file, " << layout_name(is_full_layout(header.last_line))
            << " layout\n";
  return 0;
}

int add_command(const std::vector<std::string>& args) {
  const CommandLine cl = read_command_line(args, {}, true);
  if (cl.operands.empty() || cl.operands.size() > 2) throw UsageError("add needs DIR/NAME and at most one SOURCE");
  const SetName set = parse_set_name(cl.operands[0]);
  if (!set_exists(set)) throw ToolError(shown(set) + " is not there; larder-file new makes an empty recipe file");
  const bool full = load_file_set(set).header.last_line != kShortLastLine;
  // Held from before the typing to after the save: no program writes the
  // set meanwhile, and the cook learns at once that one has it open.
  WriterLock lock = lock_set_for_changes(set, cl.wait ? LockWait::yes : LockWait::no);
  std::string origin;
  const std::optional<std::string> text = text_to_add(cl, set, full, origin);
  // No text becomes an empty Entries, with neither problems nor recipes, and so ends as "nothing
  // was added" with status 0.
  const Entries entries = text ? read_entries(*text, full) : Entries{};
  for (const EntryProblem& p : entries.problems) std::cerr << origin << ":" << p.line << ": " << p.reason << "\n";
  // One problem holds back the whole text, good recipes included; all problems are printed first
  // so they can be mended in one go.
  if (!entries.problems.empty()) {
    std::cerr << "larder-file: nothing was added\n";
    return 1;
  }
  if (entries.recipes.empty()) {
    std::cout << "nothing was added\n";
    return 0;
  }
  std::vector<RecipeLines> lines;
  for (const EntryRecipe& r : entries.recipes) lines.push_back(r.lines);
  std::vector<int> numbers;
  {
    // The inner block ends the SaveByte as soon as the write returns or throws, before anything is
    // printed, while the lock lasts until the command ends.
    const SaveByte saving(lock);
    SetDisk disk(set);
    numbers = add_recipes(disk, set_on_drive(set), lines);
  }
  std::cout << "added " << numbers.size() << (numbers.size() == 1 ? " recipe" : " recipes") << " to " << shown(set)
            << ":\n";
  for (std::size_t k = 0; k < numbers.size(); ++k)
    std::cout << "record " << numbers[k] << ": " << cp437_to_utf8(lines[k][1]) << "\n";
  return 0;
}

int edit_command(const std::vector<std::string>& args) {
  const CommandLine cl = read_command_line(args, {}, true);
  if (cl.operands.size() != 2) throw UsageError("edit needs DIR/NAME and a record number");
  const SetName set = parse_set_name(cl.operands[0]);
  const std::string& number = cl.operands[1];
  // Digits only and at most four of them, so stoi can neither fail nor overflow. "0007" means
  // record 7; "0" passes here and is stopped by the range test below.
  if (number.empty() || number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError("edit needs a record number, 1 to 9999");
  const int n = std::stoi(number);
  if (!set_exists(set)) throw ToolError(shown(set) + " is not there");
  WriterLock lock = lock_set_for_changes(set, cl.wait ? LockWait::yes : LockWait::no);
  // Loaded only once the lock is held, so the text the cook starts from is still what the set
  // holds when the change is saved.
  const FileSet files = load_file_set(set);
  const Source source = source_of(files);
  const int highest = files.pointer(kHighestRecordRecord);
  // The range tests must stand before the look at deleted, as they keep the index within recipes.
  // Record 1 is recipes[0], hence n - 1.
  if (n < 1 || n > highest || n > static_cast<int>(source.recipes.size()) ||
      source.recipes[static_cast<std::size_t>(n - 1)].deleted)
    throw ToolError(set.name + ": record " + number + " is not a recipe in use");
  const bool full = files.full();
  // A reference into source, which has to outlive it: the comparison after the editor closes still
  // reads these lines.
  const RecipeLines& before = source.recipes[static_cast<std::size_t>(n - 1)].lines;
  const std::string start = "# Record " + std::to_string(n) + " of " + set.name + " (" + shown(set) +
                            ") as it is now: change it and save.\n"
                            "# Saved unchanged, or empty, it changes nothing. Lines that begin with #\n"
                            "# are comments.\n#\n" +
                            help_lines(full) + "\n" + entry_text(before, full, n);
  auto check = [&](const std::string& text) {
    Entries e = read_entries(text, full);
    // A second "recipe:" block is reported at its own line, and only once the text has no other
    // problem. A text with no recipe passes and changes nothing, so emptying it does not delete
    // the record.
    if (e.problems.empty() && e.recipes.size() > 1)
      e.problems.push_back({e.recipes[1].line, "edit saves one recipe, record " + std::to_string(n)});
    return e.problems;
  };
  const std::vector<std::string> editor = chosen_editor();
  const EditOutcome outcome = edit_until_checked(
      start, set.name, [&](const fs::path& file) { return run_editor(editor, file); }, check);
  if (outcome.kind == EditOutcome::given_up)
    throw ToolError("record " + std::to_string(n) + " was not changed; the text is in " + outcome.kept.string());
  const Entries entries = outcome.kind == EditOutcome::accepted ? read_entries(outcome.text, full) : Entries{};
  // The parsed lines are compared, not the text, so an edit that touches only comments writes
  // nothing. The empty test comes first to keep recipes[0] valid.
  if (entries.recipes.empty() || entries.recipes[0].lines == before) {
    std::cout << "nothing was changed\n";
    return 0;
  }
  const RecipeLines& after = entries.recipes[0].lines;
  // Declared outside the block because the message needs it after the SaveByte has gone.
  bool relinked = false;
  {
    const SaveByte saving(lock);
    SetDisk disk(set);
    relinked = save_recipe(disk, set_on_drive(set), n, after);
  }
  std::cout << "saved record " << n << ": " << cp437_to_utf8(after[1])
            << (relinked ? " (its keys changed: linked anew in the indexes)" : "") << "\n";
  return 0;
}

}  // namespace larder::tool
