#pragma once
// Every invariant of a recipe file set, each violation one plain line.
#include <string>
#include <vector>

#include "tools/set/file_set.h"

namespace larder::tool {

struct CheckResult {
  std::vector<std::string> problems;
  int live = 0;
};

CheckResult check_file_set(const SetBytes& files, const std::string& name);

}  // namespace larder::tool
