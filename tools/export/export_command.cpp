// larder-file export: the recipes in use (or those listed) in one of the
// foreign formats. Every export is read back at once, and a recipe that
// would not come back as the same lines is named in the report.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>

#include "platform/cp437.h"
#include "tools/export/export_command.h"
#include "tools/export/exports.h"
#include "tools/import/ascii_text.h"
#include "tools/import/imported.h"
#include "tools/import/recipe_fitting.h"
#include "tools/set/command_locks.h"
#include "tools/set/file_set.h"
#include "tools/set/output_files.h"
#include "tools/set/unpack.h"

namespace larder::tool {

namespace {

namespace fs = std::filesystem;

// "3,7-12" -> {3, 7, 8, ..., 12}
std::set<int> parse_ranges(const std::string& text) {
  // A set, so the numbers come out in order and overlaps merge: "3,2-4" gives 2, 3 and 4.
  std::set<int> out;
  for (const std::string& part : split_list(text)) {
    const std::size_t dash = part.find('-');
    auto number = [&](const std::string& s) {
      // Four digits at most keep stoi from overflowing and hold a range to 9999 at its upper end.
      // An empty part fails here as well, so "-5" and "5-" are refused.
      if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError("--recipes takes record numbers and ranges such as 3,7-12");
      return std::stoi(s);
    };
    const int first = number(trim(part.substr(0, dash)));
    const int last = dash == std::string::npos ? first : number(trim(part.substr(dash + 1)));
    if (last < first) throw UsageError("--recipes: the range " + part + " runs backwards");
    for (int n = first; n <= last; ++n) out.insert(n);
  }
  if (out.empty()) throw UsageError("--recipes needs at least one record number");
  return out;
}

std::string recipes_word(std::size_t n) { return std::to_string(n) + (n == 1 ? " recipe" : " recipes"); }

// The exported texts are UTF-8; this converts one just before it is written. `where` names the
// output in the error.
std::string encoded(const std::string& utf8, bool cp437, const std::string& where) {
  if (!cp437) return utf8;
  std::optional<std::string> bytes = utf8_to_cp437(utf8);
  if (!bytes) throw ToolError(where + ": a character has no code page 437 form");
  return *bytes;
}

// A character whose code page 437 byte is a control code (a stored arrow
// or note, say) would end or break a line of a code page 437 text: the
// first one of a recipe, or nothing.
std::optional<std::string> control_character(const ExportedRecipe& r) {
  for (int n = 1; n <= layout_last_line(r.full); ++n)
    for (char c : r.lines[static_cast<std::size_t>(n)]) {
      // Made unsigned first: where char is signed, the bytes from 0x80 up would be negative and
      // pass for control codes.
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte != 0x7F) continue;
      char code[40];
      std::snprintf(code, sizeof code, " (U+%04X) is the control byte 0x%02X",
                    static_cast<unsigned>(cp437_to_unicode(byte)), byte);
      return cp437_to_utf8(std::string(1, c)) + code;
    }
  return std::nullopt;
}

// Files an export of this folder wrote before: "0012-apple-pie.cook".
bool earlier_export(const std::string& name) {
  // Four digits and ".cook" make 9 characters, the shortest name that fits. The pattern is kept
  // narrow because export_command removes what matches and was not written this time.
  if (name.size() < 9 || name.compare(name.size() - 5, 5, ".cook") != 0) return false;
  // The first character that is no digit must stand at index 4, so there are exactly four digits;
  // "00123.cook" gives 5 and is left alone.
  if (name.find_first_not_of("0123456789") != 4) return false;
  const std::string rest = name.substr(4, name.size() - 9);
  return rest.empty() ||
         (rest[0] == '-' && rest.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos);
}

// Reads an export back as import would and names every recipe whose lines
// differ, or that import would refuse.
void verify(const std::vector<ExportedRecipe>& recipes, Format format, const std::vector<std::string>& texts,
            std::ostream& report) {
  // Recipes are matched by position alone, the first one read with the first one exported, so the
  // texts must be in the order of the recipes. They are the UTF-8 texts from before any conversion
  // to code page 437.
  std::vector<ImportedRecipe> back;
  for (const std::string& t : texts) {
    std::vector<ImportedRecipe> got = format == Format::mealmaster ? parse_mealmaster(t, "export")
                                      : format == Format::cooklang ? parse_cooklang(t, "export")
                                                                   : parse_json_recipes(t, "export");
    for (ImportedRecipe& r : got) back.push_back(std::move(r));
  }
  for (std::size_t k = 0; k < recipes.size(); ++k) {
    const ExportedRecipe& r = recipes[k];
    const std::string title = cp437_to_utf8(r.lines[1]);
    if (k >= back.size()) {
      report << "record " << r.record << " " << title << ": does not read back\n";
      continue;
    }
    const Fitted f = fit_recipe(back[k], r.full, "");
    const int last = layout_last_line(r.full);
    for (int n = 1; n <= last; ++n) {
      const std::string& want = r.lines[static_cast<std::size_t>(n)];
      const std::string got = as_stored(f.lines, n);
      if (want != got) {
        report << "record " << r.record << " " << title << ": line " << n << " reads back as \"" << cp437_to_utf8(got)
               << "\", not \"" << cp437_to_utf8(want) << "\"\n";
        // One differing line is enough to name the recipe; the rest are not listed.
        break;
      }
    }
    if (!f.problems.empty())
      report << "record " << r.record << " " << title << ": import would refuse it: " << f.problems.front() << "\n";
  }
}

}  // namespace

int export_command(const std::vector<std::string>& args) {
  std::optional<Format> to;
  // Left unset when --recipes is not given, which means every recipe in use.
  std::optional<std::set<int>> wanted;
  bool cp437 = false;
  std::vector<std::string> operands;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    auto value = [&]() -> const std::string& {
      if (k + 1 >= args.size()) throw UsageError(a + " needs a value");
      // Moves k on, so the loop does not take the value for an option or an operand.
      return args[++k];
    };
    if (a == "--to") {
      to = format_named(value());
      if (!to) throw UsageError("--to must be mealmaster, cooklang or json");
    } else if (a == "--recipes") {
      wanted = parse_ranges(value());
    } else if (a == "--encoding") {
      const std::optional<Encoding> e = encoding_named(value());
      // An empty result equals neither encoding, so an unknown name is refused here too.
      if (e != Encoding::utf8 && e != Encoding::cp437) throw UsageError("export writes --encoding utf-8 or cp437");
      cp437 = e == Encoding::cp437;
    } else if (a.size() > 1 && a[0] == '-') {
      throw UsageError("unknown option " + a);
    } else {
      operands.push_back(a);
    }
  }
  if (!to) throw UsageError("export needs --to mealmaster, cooklang or json");
  if (operands.empty() || operands.size() > 2) throw UsageError("export needs DIR/NAME and at most one OUT");
  const SetName set = parse_set_name(operands[0]);
  // As unpack reads: never half of a save, and a save cut short finished first.
  const Source source = [&] {
    // The lock lives only as long as this lambda. The set is read into memory under it, and the
    // slower converting and writing happen after it is gone.
    const FileLock reading = lock_set_for_reading(set, std::cerr);
    SetDisk disk(set);
    return source_of(SetOnDisk(disk, set_on_drive(set)).bytes());
  }();
  const bool full = is_full_layout(source.header.last_line);

  std::vector<ExportedRecipe> recipes;
  std::vector<std::string> left_out;
  for (std::size_t k = 0; k < source.recipes.size(); ++k) {
    // The record number is the place in the file, counted from 1 with deleted records included, so
    // it is the number --recipes takes.
    const int n = static_cast<int>(k) + 1;
    if (source.recipes[k].deleted || (wanted && !wanted->count(n))) continue;
    ExportedRecipe r{n, source.recipes[k].lines, full};
    // Looked for only when writing code page 437. The recipe is left out and the others go on; it
    // is named in the report and makes the exit status 3.
    if (const std::optional<std::string> c = cp437 ? control_character(r) : std::nullopt) {
      left_out.push_back("record " + std::to_string(n) + " " + cp437_to_utf8(r.lines[1]) + ": left out: " + *c +
                         " in code page 437 text; export it in UTF-8");
      continue;
    }
    recipes.push_back(std::move(r));
  }
  // Done before anything is written, so a wrong number leaves no partial export. The range is
  // tested before the index is used: for 0 the index n - 1 would lie outside the list.
  if (wanted)
    for (int n : *wanted)
      if (n < 1 || n > static_cast<int>(source.recipes.size()) ||
          source.recipes[static_cast<std::size_t>(n - 1)].deleted)
        throw ToolError(set.name + ": record " + std::to_string(n) + " is not a recipe in use");

  // The report goes where the export does not.
  std::ostream& report = *to == Format::cooklang || operands.size() == 2 ? std::cout : std::cerr;
  std::vector<std::string> texts;
  if (*to == Format::cooklang) {
    const fs::path dir = operands.size() == 2 ? fs::path(operands[1]) : fs::path(set.name + "-cooklang");
    OutputFolder folder(dir);
    std::set<std::string> written;
    for (const auto& [name, text] : export_cooklang(recipes)) {
      folder.write(name, encoded(text, cp437, name));
      written.insert(name);
      // Keeps the text as it was before encoding, since verify parses UTF-8.
      texts.push_back(text);
    }
    // Recipes deleted since an earlier export here must not come back
    // with the folder.
    int removed = 0;
    // Comes after all the writes: if one of them throws, no file of the earlier export has been
    // removed yet. Names written in this run are spared.
    for (const std::string& name : folder.names())
      if (earlier_export(name) && !written.count(name)) {
        folder.remove(name);
        ++removed;
      }
    std::cout << "exported " << recipes_word(recipes.size()) << " to " << dir.string() << "/";
    if (removed > 0)
      std::cout << " (" << removed << (removed == 1 ? " file" : " files") << " of an earlier export removed)";
    std::cout << "\n";
  } else {
    const std::string text = *to == Format::mealmaster ? export_mealmaster(recipes) : export_json(recipes);
    texts.push_back(text);
    if (operands.size() == 2) {
      replace_file(operands[1], encoded(text, cp437, operands[1]));
      std::cout << "exported " << recipes_word(recipes.size()) << " to " << operands[1] << "\n";
    } else {
      std::cout << encoded(text, cp437, "the output");
      std::cout.flush();
      // Tested after the flush, since a full disk or a closed output may show only then, and the
      // command would otherwise report success.
      if (!std::cout) throw ToolError("cannot write the standard output");
    }
  }
  for (const std::string& line : left_out) report << line << "\n";
  // Runs once the export is written and only adds to the report; a recipe that reads back
  // differently does not change the exit status.
  verify(recipes, *to, texts, report);
  return left_out.empty() ? 0 : 3;
}

}  // namespace larder::tool
