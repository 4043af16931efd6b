/*
 * Works on a recipe's numbered lines in code page 437 and gives the writers the pieces they build
 * their texts from. A writer makes a text, has it parsed and passes the result to lines_to_carry,
 * which fits it to the record layout and compares it line by line; the lines that differ are what
 * the writer carries in its second text. The functions share no state.
 */
#include <cstdio>

#include "format/choice_words.h"
#include "platform/cp437.h"
#include "tools/export/exports.h"
#include "tools/import/ascii_text.h"
#include "tools/import/recipe_fitting.h"
#include "tools/set/field_rules.h"

namespace larder::tool {

std::string utf8_of(const std::string& cp437) { return cp437_to_utf8(cp437); }

std::string as_stored(const RecipeLines& lines, int line) {
  return stored_value(stored_line(lines[static_cast<std::size_t>(line)], line_width(line)));
}

std::set<int> lines_to_carry(const ExportedRecipe& r, const std::vector<ImportedRecipe>& back) {
  const int last = layout_last_line(r.full);
  std::set<int> differ;
  if (back.size() == 1) {
    const Fitted f = fit_recipe(back[0], r.full, "");
    for (int n = 1; n <= last; ++n)
      if (as_stored(f.lines, n) != r.lines[static_cast<std::size_t>(n)]) differ.insert(n);
    // What a recipe read back would be refused for comes mostly from the
    // lines of its groups, which are then taken as they are.
    if (!f.problems.empty() && r.full) differ.insert({kServesLine, kFirstIngredientLine, kFirstInstructionLine});
  } else {
    // With no recipe or several read back there is nothing to compare line by line, so every line
    // counts as different.
    for (int n = 1; n <= last; ++n) differ.insert(n);
  }
  std::set<int> carry;
  // Carries a group from its first line to its last non-empty one, gaps included; an all-empty
  // group still carries its first line. With the first, second and fourth ingredient lines filled,
  // a difference in the second carries all four.
  auto group = [&](int first, int last_line) {
    int end = first;
    for (int n = first; n <= last_line; ++n)
      if (!r.lines[static_cast<std::size_t>(n)].empty()) end = n;
    for (int n = first; n <= end; ++n) carry.insert(n);
  };
  for (int n : differ) {
    if (n <= kServesLine)
      carry.insert(n);
    else if (n <= kLastIngredientLine)
      group(kFirstIngredientLine, kLastIngredientLine);
    else
      group(kFirstInstructionLine, kLastInstructionLine);
  }
  return carry;
}

std::vector<std::string> category_words(const RecipeLines& lines) {
  std::vector<std::string> words;
  auto add = [&](const std::string& w) {
    if (!w.empty() && w != "UNKNOWN") words.push_back(w);
  };
  for (int field = kFirstChoiceLine; field <= kLastChoiceLine; ++field)
    for (char code : lines[static_cast<std::size_t>(field)]) add(choice_word(field, code));
  add(lines[3]);
  add(lines[4]);
  add(lines[6]);
  for (const std::string& w : split_list(lines[12])) add(w);
  return words;
}

int last_ingredient_line(const RecipeLines& lines) {
  int last = kServesLine;
  for (int n = kFirstIngredientLine; n <= kLastIngredientLine; ++n)
    if (!lines[static_cast<std::size_t>(n)].empty()) last = n;
  return last;
}

std::string written_quantity(const std::string& q) {
  const std::size_t dash = q.find('-');
  // The dash is replaced only where there is a fraction too, so "1-2" stays as it is.
  if (dash == std::string::npos || q.find('/') == std::string::npos) return q;
  return q.substr(0, dash) + " " + q.substr(dash + 1);
}

std::string iso_duration(const std::string& time) {
  // "H:MM", ":MM" or whole hours, as the form's Time is read.
  const std::string t = trim(time);
  const std::size_t colon = t.find(':');
  // Gives -1 for anything but one to four digits; the limit also keeps std::stol in range.
  auto number = [](const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() <= 4 ? std::stol(s) : -1L;
  };
  const long hours = colon == 0 ? 0 : number(t.substr(0, colon));
  const long mins = colon == std::string::npos ? 0 : colon + 1 == t.size() ? 0 : number(t.substr(colon + 1));
  if (hours < 0 || mins < 0) return {};
  // Minutes past 59 run over into hours: "1:75" is 135 minutes and gives "PT2H15M", while ":45"
  // gives "PT45M".
  const long minutes = hours * 60 + mins;
  if (minutes <= 0) return {};
  std::string out = "PT";
  if (minutes / 60) out += std::to_string(minutes / 60) + "H";
  if (minutes % 60) out += std::to_string(minutes % 60) + "M";
  return out;
}

}  // namespace larder::tool
