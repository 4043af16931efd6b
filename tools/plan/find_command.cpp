// larder-file find: the recipes that hold words anywhere, one line each or
// as JSON, with grep's exit status.
#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

#include "tools/plan/find.h"
#include "tools/plan/folding.h"
#include "tools/plan/json_text.h"
#include "tools/plan/plan_commands.h"
#include "tools/plan/plan_io.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "tools/set/tool_errors.h"
#include "format/choice_words.h"

namespace larder::tool {

namespace {

constexpr const char* kFindHelp =
    "usage: larder-file find [--in PARTS] [--any] [--not WORD]... [--to text|json]\n"
    "                        DIR/NAME WORD...\n"
    "\n"
    "Lists the recipes in use in which every WORD occurs, in any case and as\n"
    "any part of a line: SOUP finds TOMATO SOUP and SOUPE AU PISTOU. A WORD with\n"
    "blanks is a phrase; in the instructions it may run on past a line's end.\n"
    "\n"
    "  --in PARTS   where to look, a list of name, fields, ingredients and\n"
    "               instructions (default: all four); fields are the form fields\n"
    "               after the Name, the choice fields by their words (SOUP, DINNER)\n"
    "  --any        a recipe needs only one of the WORDs\n"
    "  --not WORD   leaves out the recipes that hold WORD; may be given again,\n"
    "               and without any WORD lists every recipe but those\n"
    "  --to json    a JSON array of {\"number\", \"name\", \"matched\"} instead of lines\n"
    "  --           ends the options (for a WORD that begins with -)\n"
    "\n"
    "Each line is the record number, the name and the parts where a WORD was\n"
    "found, in record order. Exit status: 0 when a recipe was found, 1 when none\n"
    "was, 2 for a wrong command line or a recipe file that cannot be read.\n";

// Goes through kParts, so the names come in that order however the bits were set: 9 (1 + 8) gives
// "name, instructions" when the separator is ", ".
std::string matched_list(unsigned matched, const char* separator) {
  std::string out;
  for (Part p : kParts) {
    if (!(matched & p)) continue;
    if (!out.empty()) out += separator;
    out += part_name(p);
  }
  return out;
}

std::string text_lines(const std::vector<Found>& found) {
  std::string out;
  char number[8];
  for (const Found& f : found) {
    std::snprintf(number, sizeof number, "%4d", f.number);
    std::string line = std::string(number) + "  ";
    // Only a query with no WORD, just --not, finds recipes with no matched part; the name then
    // needs no padding to line up a list after it.
    if (f.matched == 0) {
      line += cp437_to_utf8(f.name);
    } else {
      // 4 + 2 + 30 + 2 + the longest list, 41: within 80 columns.
      line += column(f.name, 30) + "  (" + matched_list(f.matched, ", ") + ")";
    }
    out += line + "\n";
  }
  return out;
}

std::string json_array(const std::vector<Found>& found) {
  // Started as an array so that a search without a result gives [] and not null.
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const Found& f : found) {
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (Part p : kParts)
      if (f.matched & p) parts.push_back(std::string(part_name(p)));
    // Every inner list is a pair that begins with a string, which the library reads as an object;
    // ordered_json keeps number, name and matched in this order.
    all.push_back({{"number", f.number}, {"name", cp437_to_utf8(f.name)}, {"matched", parts}});
  }
  return json_text(all);
}

}  // namespace

// Works in three steps: it splits "--name=VALUE" arguments, parses the result into a FindQuery,
// then searches and writes. The option and WORD checks throw UsageError out of this function,
// while a ToolError or DeviceError from the search ends here in status 2.
int find_command(const std::vector<std::string>& arguments) {
  // "--to=json" as the other planning commands take it: "--to json".
  std::vector<std::string> args;
  bool words_only = false;  // after "--"
  for (const std::string& a : arguments) {
    const std::size_t equals = a.find('=');
    const bool takes_value = a.rfind("--in=", 0) == 0 || a.rfind("--not=", 0) == 0 || a.rfind("--to=", 0) == 0;
    // Set before the test below, so that after "--" a WORD such as "--in=x" stays whole.
    words_only = words_only || a == "--";
    if (takes_value && !words_only) {
      args.push_back(a.substr(0, equals));
      // Only the first '=' splits: "--not=a=b" becomes "--not" and "a=b".
      args.push_back(a.substr(equals + 1));
    } else {
      args.push_back(a);
    }
  }
  FindQuery query;
  bool json = false, parts_given = false, options = true;
  std::vector<std::string> operands;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    // Steps k past the value, so that the loop does not read it again as an option or operand; a
    // value may itself begin with '-'.
    auto value = [&]() -> const std::string& {
      if (k + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++k];
    };
    // A lone "-" and an empty argument count as operands too.
    if (!options || a.size() < 2 || a[0] != '-') {
      operands.push_back(a);
    } else if (a == "--") {
      options = false;
    } else if (a == "--help" || a == "-h") {
      write_stdout(kFindHelp);
      return 0;
    } else if (a == "--in") {
      // The first --in replaces the default of all parts and later ones add to it: "--in name --in
      // fields" searches both.
      if (!parts_given) query.parts = 0;
      parts_given = true;
      const std::string& list = value();
      // Runs while at <= size, so that an empty list or a trailing comma still yields an empty
      // name, which part_named refuses: for "name," the second round starts at 5, the list's size.
      for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        const std::string name = list.substr(at, comma - at);
        const std::optional<Part> p = part_named(name);
        if (!p) throw UsageError("--in takes name, fields, ingredients and instructions, not '" + name + "'");
        query.parts |= *p;
        at = comma + 1;
      }
    } else if (a == "--any") {
      query.any = true;
    } else if (a == "--not") {
      query.excluded.push_back(value());
    } else if (a == "--to") {
      const std::string& to = value();
      if (to != "json" && to != "text") throw UsageError("find writes --to text or json");
      json = to == "json";
    } else {
      throw UsageError("unknown option " + a + " for find");
    }
  }
  if (operands.empty()) throw UsageError("find needs DIR/NAME and the words to look for");
  query.words.assign(operands.begin() + 1, operands.end());
  if (query.words.empty() && query.excluded.empty()) throw UsageError("find needs at least one WORD (or --not WORD)");
  // Checked here because FoldedWord takes a word that is not UTF-8 as one that occurs nowhere,
  // which would look like a search without a result.
  for (const std::vector<std::string>* list : {&query.words, &query.excluded})
    for (const std::string& w : *list)
      if (w.find_first_not_of(' ') == std::string::npos)
        throw UsageError("an empty WORD would be found everywhere");
      else if (!valid_utf8(w))
        throw UsageError("the WORD '" + w + "' is not UTF-8");

  std::vector<Found> found;
  try {
    const SetName set = parse_set_name(operands[0]);
    const ReadSet files(set, (query.parts & kInstructions) != 0);
    found = find_recipes(files.view(), query);
    // With --to json an empty result still writes [], and the status is then 1; the text form
    // writes no lines.
    write_stdout(json ? json_array(found) : text_lines(found));
  } catch (const ToolError& e) {
    // As grep: 1 is "nothing found", so a failure is 2.
    std::cerr << "larder-file: " << e.what() << "\n";
    return 2;
  } catch (const DeviceError& e) {
    std::cerr << "larder-file: " << e.what() << "\n";
    return 2;
  }
  return found.empty() ? 1 : 0;
}

}  // namespace larder::tool
