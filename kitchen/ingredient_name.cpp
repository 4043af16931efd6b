/*
 * Proposes singulars by cutting a name's ending and uses them to match names. The candidates are
 * guesses, and some are no word at all, so same_ingredient and listed_names accept one only when
 * it equals a name they were given. NameTable in the header relies on the same candidates.
 */
#include "kitchen/ingredient_name.h"

namespace larder {

namespace {

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() > tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::vector<std::string> singular_forms(std::string_view name) {
  std::vector<std::string> forms;
  // A one-letter word before the S (a stray "S") is no plural.
  if (name.size() < 3 || name.back() != 'S' || name[name.size() - 2] == ' ') return forms;
  const std::string_view stem = name.substr(0, name.size() - 1);
  if (stem.back() == 'S') return forms;  // GLASS, CRESS
  forms.emplace_back(stem);
  // The endings overlap, so several rules may apply: LEAVES gives LEAVE, LEAV and LEAF, in that
  // order.
  if (ends_with(name, "ES")) forms.emplace_back(name.substr(0, name.size() - 2));
  if (ends_with(name, "IES")) forms.push_back(std::string(name.substr(0, name.size() - 3)) + "Y");
  if (ends_with(name, "VES")) forms.push_back(std::string(name.substr(0, name.size() - 3)) + "F");
  return forms;
}

bool same_ingredient(std::string_view a, std::string_view b) {
  if (a == b) return true;
  for (const std::string& s : singular_forms(a))
    if (s == b) return true;
  for (const std::string& s : singular_forms(b))
    if (s == a) return true;
  return false;
}

std::map<std::string, std::string> listed_names(const std::set<std::string>& names) {
  std::map<std::string, std::string> listed;
  for (const std::string& name : names) {
    listed[name] = name;
    // The first candidate that occurs wins, so the order in singular_forms decides between two
    // possible singulars.
    for (const std::string& s : singular_forms(name))
      if (names.count(s)) {
        listed[name] = s;
        break;
      }
  }
  return listed;
}

}  // namespace larder
