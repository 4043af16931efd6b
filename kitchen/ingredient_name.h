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
    for (std::string& s : singular_forms(name)) plurals_.emplace(std::move(s), name);
    return true;
  }
  T* find(std::string_view name) { return const_cast<T*>(static_cast<const NameTable*>(this)->find(name)); }
  const T* find(std::string_view name) const {
    const std::string key(name);
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    for (const std::string& s : singular_forms(name))
      if (auto it = entries_.find(s); it != entries_.end()) return &it->second;
    if (auto it = plurals_.find(key); it != plurals_.end()) return &entries_.at(it->second);
    return nullptr;
  }
  bool empty() const { return entries_.empty(); }

 private:
  std::map<std::string, T> entries_;
  std::map<std::string, std::string> plurals_;  // a singular form -> the plural entered
};

}  // namespace larder
