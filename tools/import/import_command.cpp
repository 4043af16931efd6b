// larder-file import: read every source, fit each recipe, add what fits to
// the recipe file (or to a new one), write the rest to a rejects file and
// report on every recipe that did not go in as it stood.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/cp437.h"
#include "tools/import/ascii_text.h"
#include "tools/import/import_command.h"
#include "tools/import/imported.h"
#include "tools/import/recipe_fitting.h"
#include "tools/import/rejects.h"
#include "tools/set/add_recipes.h"
#include "tools/set/command_locks.h"
#include "tools/set/field_rules.h"
#include "tools/set/file_set.h"
#include "tools/set/pack.h"
#include "tools/set/source.h"

namespace larder::tool {

namespace {

namespace fs = std::filesystem;

// The command line as parsed. An empty title and an unset `full` mean "not given"; the defaults
// for them are chosen only once it is known that the target set does not exist yet.
struct Options {
  std::optional<Format> from;
  Encoding encoding = Encoding::automatic;
  bool fit = false;
  bool split = false;
  std::string title;
  std::optional<bool> full;  // --layout
  char printer = 'N';
  char auto_line_feed = 'Y';
  // The two settings have defaults, so their values cannot tell whether the user gave them. The
  // notice about an existing set depends on this flag.
  bool given_printer = false;  // --printer or --auto-line-feed
  std::vector<std::string> sources;
  std::string target;
};

char yes_no(const std::string& option, const std::string& value) {
  if (value != "Y" && value != "N") throw UsageError(option + " must be Y or N");
  return value[0];
}

// Options and operands may be mixed in any order. The last operand is the target and the ones
// before it are the sources, so at least two are needed.
Options parse_options(const std::vector<std::string>& args) {
  Options o;
  std::vector<std::string> operands;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    // Takes the next argument and moves k past it, so the loop does not read the value as an
    // option or operand. `a` still refers to the option itself, which the error messages rely on.
    auto value = [&]() -> const std::string& {
      if (k + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++k];
    };
    if (a == "--from") {
      const std::string& v = value();
      o.from = format_named(v);
      if (!o.from) throw UsageError("--from must be mealmaster, cooklang or json");
    } else if (a == "--encoding") {
      const std::string& v = value();
      const std::optional<Encoding> e = encoding_named(v);
      if (!e) throw UsageError("--encoding must be auto, utf-8, cp437, latin-1 or windows-1252");
      o.encoding = *e;
    } else if (a == "--fit") {
      o.fit = true;
    } else if (a == "--split") {
      o.split = true;
    } else if (a == "--title") {
      o.title = value();
      if (o.title.empty() || o.title.size() > static_cast<std::size_t>(kMaxHeaderText) ||
          o.title.find('"') != std::string::npos || o.title[0] == ' ')
        throw UsageError("--title must be 1 to " + std::to_string(kMaxHeaderText) +
                         " characters, without a double quote or a leading blank");
    } else if (a == "--layout") {
      const std::optional<bool> full = layout_named(value());
      if (!full) throw UsageError("--layout must be full or short");
      o.full = *full;
    } else if (a == "--printer") {
      o.printer = yes_no(a, value());
      o.given_printer = true;
    } else if (a == "--auto-line-feed") {
      o.auto_line_feed = yes_no(a, value());
      o.given_printer = true;
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      // A lone "-" is not an unknown option: it goes on as an operand and names the standard
      // input.
      throw UsageError("unknown option " + a);
    } else {
      operands.push_back(a);
    }
  }
  if (operands.size() < 2) throw UsageError("import needs at least one SOURCE and DIR/NAME");
  o.target = operands.back();
  operands.pop_back();
  o.sources = std::move(operands);
  return o;
}

// "-" stands for the standard input.
constexpr const char* kStandardInput = "-";

// Returns the whole input as raw bytes. The file is opened in binary mode so that no line-end
// conversion happens before the encoding is worked out.
std::string read_bytes(const fs::path& path) {
  std::ostringstream text;
  if (path == kStandardInput) {
    text << std::cin.rdbuf();
    return text.str();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError("cannot read " + path.string());
  text << in.rdbuf();
  return text.str();
}

// A folder stands for its files in name order (an exported Cooklang folder).
std::vector<fs::path> source_files(const std::vector<std::string>& sources) {
  std::vector<fs::path> files;
  for (const std::string& s : sources) {
    std::error_code ec;
    // A path that does not exist is no directory either, so it is kept as a file here and the
    // error comes from read_bytes, with the path in its message.
    if (s == kStandardInput || !fs::is_directory(s, ec)) {
      files.emplace_back(s);
      continue;
    }
    std::vector<fs::path> inside;
    // Subfolders are not entered, and names that begin with a point are passed over.
    for (const fs::directory_entry& e : fs::directory_iterator(s, ec))
      if (e.is_regular_file() && e.path().filename().string()[0] != '.') inside.push_back(e.path());
    // A directory iterator gives no fixed order. Sorting makes the order of the recipes, and with
    // it their record numbers, the same on each run.
    std::sort(inside.begin(), inside.end());
    files.insert(files.end(), inside.begin(), inside.end());
  }
  return files;
}

std::string shown_name(const fs::path& file) { return file == kStandardInput ? "standard input" : file.string(); }

// The Source of recipes that name none: the source file's name (UTF-8;
// the fitting makes it code page 437 capitals).
std::string source_name(const fs::path& file) {
  // Standard input has no file name to offer. Otherwise "my_best.cakes.txt" gives "my best cakes".
  if (file == kStandardInput) return {};
  std::string stem = file.stem().string();
  for (char& c : stem)
    if (c == '_' || c == '.') c = ' ';
  return stem;
}

// What became of one recipe, filled in step by step: fitting sets `fitted` or the refusal,
// numbering may still refuse it, and writing sets `set` and `records`. `recipe` points into the
// vector of imported recipes, which must not grow once outcomes exist.
struct Outcome {
  const ImportedRecipe* recipe = nullptr;
  Fitted fitted;
  bool refused = false;
  std::vector<std::string> reasons;
  std::string set;  // the file set it went to
  std::vector<int> records;
  // One record for the recipe itself and one for each continuation.
  std::size_t needs() const { return 1 + fitted.more.size(); }
};

std::string where(const ImportedRecipe& r) { return r.file + ":" + std::to_string(r.line); }

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

// The k-th set of a split import: number 1 is the target itself, later ones get the number
// appended. With a limit of 8, "RECIPES" can become "RECIPES2", but a name of 8 letters throws.
// This happens while numbers are handed out, before any recipe is written.
SetName numbered(const SetName& set, int k) {
  if (k == 1) return set;
  SetName next = set;
  next.name = set.name + std::to_string(k);
  if (next.name.size() > 8)
    throw ToolError(next.name + ": --split needs a recipe-file name short enough for its number (8 characters)");
  return next;
}

// The .RNA file alone decides whether a set counts as there.
bool exists(const SetName& set) { return fs::exists(set.file(".RNA")); }

std::string records_text(const std::vector<int>& records) {
  std::string out;
  for (int r : records) out += (out.empty() ? "" : ", ") + std::to_string(r);
  return out;
}

}  // namespace

// Runs in phases, each finished for all recipes before the next begins: read and parse, fit, hand
// out record numbers, write the sets, write the rejects, report. Keep that order, since a bad
// source must be able to stop the run while the sets are still untouched.
int import_command(const std::vector<std::string>& args) {
  const Options o = parse_options(args);
  const SetName target = parse_set_name(o.target);

  // Everything is read and fitted before anything is written.
  std::vector<ImportedRecipe> recipes;
  // Runs parallel to `recipes`: entry k names the source file of recipe k. Both must grow
  // together.
  std::vector<std::string> source_names;
  std::vector<std::string> file_lines;
  try {
    for (const fs::path& file : source_files(o.sources)) {
      const std::string name = shown_name(file);
      // Starts as the requested encoding and is handed to decode_text by address, so that the
      // summary line can name the one used.
      Encoding used = o.encoding;
      const std::string text = decode_text(read_bytes(file), o.encoding, name, &used);
      const std::optional<Format> format = o.from ? o.from : guess_format(text, file.string());
      if (!format) throw ImportError(name + ": cannot tell its format; name it with --from");
      std::vector<ImportedRecipe> got;
      try {
        got = *format == Format::mealmaster ? parse_mealmaster(text, name)
              : *format == Format::cooklang ? parse_cooklang(text, name)
                                            : parse_json_recipes(text, name);
      } catch (const ImportError&) {
        // Passed on unchanged, as the handler below would put a second prefix before its message.
        throw;
      } catch (const std::exception& e) {
        // Other failures of a parser become an ImportError too, so they end the run with status 1
        // and name the source.
        throw ImportError(name + ": not read: " + e.what());
      }
      const std::string count = got.empty()       ? "no recipe found"
                                : got.size() == 1 ? "1 recipe"
                                                  : std::to_string(got.size()) + " recipes";
      file_lines.push_back(name + ": " + count + " (" + std::string(format_name(*format)) + ", " +
                           std::string(encoding_name(used)) + ")");
      for (ImportedRecipe& r : got) {
        recipes.push_back(std::move(r));
        source_names.push_back(source_name(file));
      }
    }
  } catch (const ImportError& e) {
    // One unreadable source stops the whole import, including the recipes already parsed from
    // sources before it.
    std::cerr << e.what() << "\n";
    return 1;
  }
  if (recipes.empty()) {
    for (const std::string& l : file_lines) std::cerr << l << "\n";
    std::cerr << "larder-file: no recipe found; nothing was imported\n";
    return 1;
  }

  RecipeHeader header;
  // A change cut short is finished (or its scratch removed) before the
  // set is taken as there or not.
  lock_set_for_reading(target, std::cerr);
  const bool existing = exists(target);
  if (existing) {
    // The header of an existing set wins over the options. Its last line also fixes the layout
    // that the recipes are fitted to below.
    header = load_file_set(target).header;
    if (!o.title.empty() || o.full || o.given_printer)
      std::cout << (target.dir / target.name).string()
                << " exists: its title, layout and printer settings stay as they are\n";
  } else {
    header.title = o.title.empty() ? target.name : o.title;
    header.printer = o.printer;
    header.auto_line_feed = o.auto_line_feed;
    // Without --layout a new set gets the full layout.
    header.last_line = layout_last_line(o.full.value_or(true));
    for (int i = 1; i <= 5; ++i) header.index_on[static_cast<std::size_t>(i)] = 1;
  }
  const bool full = is_full_layout(header.last_line);

  // Sized once and never grown, because the numbering step keeps pointers to its elements.
  std::vector<Outcome> outcomes(recipes.size());
  for (std::size_t k = 0; k < recipes.size(); ++k) {
    Outcome& out = outcomes[k];
    out.recipe = &recipes[k];
    try {
      out.fitted = fit_recipe(recipes[k], full, source_names[k]);
    } catch (const std::exception& e) {
      // A value no rule foresaw: this recipe alone is refused.
      out.fitted = Fitted{};
      out.fitted.lines[1] = "?";
      out.refused = true;
      out.reasons = {std::string("could not be read: ") + e.what()};
      continue;
    }
    // Problems refuse a recipe only without --fit. With it the fitted lines go in, and the
    // problems stay in `fitted` to mark the recipe as changed for the rejects file and the report.
    if (!out.fitted.problems.empty() && !o.fit) {
      out.refused = true;
      out.reasons = out.fitted.problems;
    }
  }

  // Record numbers: up to 9999 per file set, further sets with --split; a
  // recipe and the ones that continue it go to one set.
  std::vector<SetName> sets = {target};
  // Runs parallel to `sets`: entry k holds the recipes that go to set k.
  std::vector<std::vector<Outcome*>> assigned(1);
  // Counts the numbers left at the end of the set. If the next number is 9990 and the highest
  // 9999, room is 9999 - 9989 = 10.
  long room = kHighestRecordNumber - (existing ? next_record_number(target) - 1 : 0);
  for (Outcome& out : outcomes) {
    if (out.refused) continue;
    const long needs = static_cast<long>(out.needs());
    // Without --split a recipe that does not fit is refused, but the room stays, so a later one
    // that needs fewer records can still go in. With room 2, a recipe of 3 records is refused and
    // a following one of 1 is taken.
    if (room < needs) {
      // A recipe that needs more records than an empty set can number is refused even with
      // --split, as no further set could take it.
      if (!o.split || needs > kHighestRecordNumber) {
        out.refused = true;
        out.reasons = {"no record number is left: " + sets.back().name + " would hold more than 9999 records"};
        continue;
      }
      sets.push_back(numbered(target, static_cast<int>(sets.size()) + 1));
      assigned.emplace_back();
      // A further set may be there from an earlier import; then only its remaining numbers count.
      room = kHighestRecordNumber - (exists(sets.back()) ? next_record_number(sets.back()) - 1 : 0);
      if (room < needs) {
        out.refused = true;
        out.reasons = {sets.back().name + " is full"};
        continue;
      }
    }
    assigned.back().push_back(&out);
    room -= needs;
  }

  for (std::size_t k = 0; k < sets.size(); ++k) {
    // The target gets nothing when it was full from the start and all went to further sets.
    if (assigned[k].empty()) continue;
    const SetName& set = sets[k];
    std::vector<RecipeLines> lines;
    for (const Outcome* out : assigned[k]) {
      // A recipe is followed directly by its continuations. The numbers are handed back below in
      // this same order, needs() at a time.
      lines.push_back(out->fitted.lines);
      for (const RecipeLines& more : out->fitted.more) lines.push_back(more);
    }
    std::vector<int> numbers;
    if (exists(set)) {
      numbers = add_recipes(set, lines);
    } else {
      Source source;
      source.header = header;
      if (k > 0 && !existing) {
        // The number fits within the longest title a header holds.
        const std::string number = " (" + std::to_string(k + 1) + ")";
        // The title is cut to make room for the number: " (2)" takes 4 characters, so at most
        // kMaxHeaderText - 4 of the title remain.
        source.header.title = header.title.substr(0, kMaxHeaderText - number.size()) + number;
      }
      for (std::size_t n = 0; n < lines.size(); ++n) {
        SourceRecipe r;
        r.lines = lines[n];
        source.recipes.push_back(std::move(r));
        // Records of a new set are numbered from 1 in the order they were added.
        numbers.push_back(static_cast<int>(n) + 1);
      }
      // Made as pack makes a set: under the writer's lock, with no journal
      // left beside the name.
      WriterLock held = lock_set_for_writing(set, LockWait::no, true);
      SetDisk disk(set);
      save_file_set(build_file_set(source), disk, set_on_drive(set), held.new_files());
    }
    std::size_t n = 0;
    for (Outcome* out : assigned[k]) {
      out->set = set.name;
      // n runs on across recipes: with needs of 1 and 2, the first takes numbers[0] and the second
      // numbers[1] and numbers[2].
      for (std::size_t r = 0; r < out->needs(); ++r) out->records.push_back(numbers[n++]);
    }
  }

  // The refused recipes, and the originals of those --fit changed.
  std::vector<Reject> rejects;
  bool any_refused = false, any_fitted = false;
  for (const Outcome& out : outcomes) {
    if (out.refused) {
      // The flag separates refused recipes (true) from those that went in fitted and are listed
      // for their originals (false).
      rejects.push_back({out.recipe, true, out.reasons});
      any_refused = true;
    } else if (!out.fitted.problems.empty()) {
      rejects.push_back({out.recipe, false, out.fitted.problems});
      any_fitted = true;
    }
  }
  const std::vector<std::string> written = write_rejects(target.dir / (target.name + "-rejects"), rejects);

  int added = 0, fitted = 0, refused = 0;
  for (const Outcome& out : outcomes) {
    if (out.refused)
      ++refused;
    else
      ++added;
    // Fitted recipes are counted among the added ones as well, so added and refused alone sum up
    // to the number read.
    if (!out.refused && !out.fitted.problems.empty()) ++fitted;
  }
  std::cout << "read " << recipes.size() << ", added " << added << ", fitted " << fitted << ", refused " << refused
            << "\n";
  for (std::size_t k = 0; k < sets.size(); ++k) {
    if (assigned[k].empty()) continue;
    // Shows the first record of the first recipe and the last record of the last one,
    // continuations included.
    std::cout << "added " << assigned[k].size() << " to " << (sets[k].dir / sets[k].name).string() << " (records "
              << assigned[k].front()->records.front() << "-" << assigned[k].back()->records.back() << ")\n";
  }
  const char* what = !any_fitted    ? "refused recipes"
                     : !any_refused ? "the originals of the fitted recipes"
                                    : "refused recipes and the originals of the fitted ones";
  for (const std::string& r : written) std::cout << what << " written to " << r << "\n";
  for (const std::string& l : file_lines) std::cout << l << "\n";
  for (const Outcome& out : outcomes) {
    // The title comes from the fitted line in code page 437 and must be UTF-8 again for the
    // output.
    const std::string title = cp437_to_utf8(out.fitted.lines[1]);
    const std::string at = where(*out.recipe);
    if (out.refused) {
      std::cout << at << ": refused " << title << ": " << joined(out.reasons) << "\n";
    } else if (!out.fitted.problems.empty()) {
      std::cout << at << ": fitted " << title << " (" << out.set << " record" << (out.records.size() > 1 ? "s " : " ")
                << records_text(out.records) << "): " << joined(out.fitted.problems) << "\n";
    }
    // Parts that were unreadable or had no place are reported for refused recipes too; the notes
    // of the fitting only for those that went in.
    for (const std::string& part : out.recipe->unread) std::cout << at << ": " << title << ": " << part << "\n";
    for (const std::string& part : out.recipe->left_out)
      std::cout << at << ": " << title << ": no place for " << part << "\n";
    if (!out.refused)
      for (const std::string& n : out.fitted.notes) std::cout << at << ": " << title << ": " << n << "\n";
  }
  return refused > 0 ? 3 : 0;
}

}  // namespace larder::tool
