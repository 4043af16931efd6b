#pragma once
// The import and export commands of larder-file. Each returns the exit
// status; a wrong command line throws UsageError.
#include <stdexcept>
#include <string>
#include <vector>

namespace larder::tool {

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// 0: every recipe added; 3: some were refused (the rest added); 1: bad
// input, nothing written.
int import_command(const std::vector<std::string>& args);
int export_command(const std::vector<std::string>& args);

}  // namespace larder::tool
