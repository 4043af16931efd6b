#pragma once
// When two names are one ingredient. A plural and its singular are one
// (ONIONS and ONION, TOMATOES and TOMATO, BERRIES and BERRY), but English
// plurals cannot be undone by rule alone (HUMMUS, ASPARAGUS), so a plural
// is listed under its singular only when both occur; the aisle, density
// and pantry files find an ingredient under either form.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace larder {

// The singulars a name may be the plural of, by its last word: TOMATOES
// gives TOMATOE and TOMATO, BERRIES BERRY, LEAVES LEAVE and LEAF, ONIONS
// ONION. Empty when the name does not end in S.
std::vector<std::string> singular_forms(std::string_view name);

// Equal, or one the plural of the other.
bool same_ingredient(std::string_view a, std::string_view b);

// For every name, the name it is listed under: its singular where that
// occurs too, else itself.
std::map<std::string, std::string> listed_names(const std::set<std::string>& names);

// A table of names that finds a name under its singular or plural too.
template <class T>
class NameTable {
 public:
  // False when the name (or a form of it) is there already.
  bool add(const std::string& name, T value) {
    if (find(name)) return false;
    entries_.emplace(name, std::move(value));
    return true;
  }
  T* find(std::string_view name) { return const_cast<T*>(static_cast<const NameTable*>(this)->find(name)); }
  const T* find(std::string_view name) const {
    if (auto it = entries_.find(std::string(name)); it != entries_.end()) return &it->second;
    for (const std::string& s : singular_forms(name))
      if (auto it = entries_.find(s); it != entries_.end()) return &it->second;
    for (const auto& [key, value] : entries_)
      for (const std::string& s : singular_forms(key))
        if (s == name) return &value;
    return nullptr;
  }
  bool empty() const { return entries_.empty(); }
  const std::map<std::string, T>& entries() const { return entries_; }

 private:
  std::map<std::string, T> entries_;
};

}  // namespace larder
