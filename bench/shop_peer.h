#pragma once
// The shopping list's peer: the recipes' ingredient lines parsed into an
// SQLite table (quantity, unit size, ingredient name), which the sqlite3
// program sums for the chosen recipes with one grouped query. Both sides
// run as whole processes, from the start of the program to its end.
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/set/source.h"

namespace larder::bench {

// A recipe and the servings it is made for.
using Chosen = std::vector<std::pair<int, int>>;

class ShopPeer {
 public:
  // The database at path, made from the recipes in use.
  ShopPeer(std::filesystem::path path, const tool::Source& source);

  const std::filesystem::path& path() const { return path_; }
  // The grouped query the sqlite3 program runs for the chosen recipes.
  std::string query(const Chosen& chosen) const;
  // The ingredient names the query lists, run in this process.
  std::set<std::string> names(const Chosen& chosen) const;

 private:
  std::filesystem::path path_;
};

// Runs a program to its end, its output thrown away; false when it could
// not start or did not end with status 0.
bool run_to_end(const std::vector<std::string>& argv);

// The standard output of a program run to its end.
std::string output_of(const std::vector<std::string>& argv);

}  // namespace larder::bench
