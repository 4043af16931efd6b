#include <cstdio>

#include "format/choice_words.h"
#include "platform/cp437.h"
#include "tools/export/exports.h"
#include "tools/import/ascii_text.h"

namespace larder::tool {

std::string utf8_of(const std::string& cp437) { return cp437_to_utf8(cp437); }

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
  if (dash == std::string::npos || q.find('/') == std::string::npos) return q;
  return q.substr(0, dash) + " " + q.substr(dash + 1);
}

std::string iso_duration(const std::string& time) {
  // "H:MM", ":MM" or whole hours, as the form's Time is read.
  const std::string t = trim(time);
  const std::size_t colon = t.find(':');
  auto number = [](const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() <= 4 ? std::stol(s) : -1L;
  };
  const long hours = colon == 0 ? 0 : number(t.substr(0, colon));
  const long mins = colon == std::string::npos ? 0 : colon + 1 == t.size() ? 0 : number(t.substr(colon + 1));
  if (hours < 0 || mins < 0) return {};
  const long minutes = hours * 60 + mins;
  if (minutes <= 0) return {};
  std::string out = "PT";
  if (minutes / 60) out += std::to_string(minutes / 60) + "H";
  if (minutes % 60) out += std::to_string(minutes % 60) + "M";
  return out;
}

}  // namespace larder::tool
