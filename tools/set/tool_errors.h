#pragma once
// The two ways a larder-file command fails: a ToolError is reported in
// one line and ends with status 1, a UsageError (a wrong command line)
// with the reason, a pointer to --help and status 2.
#include <stdexcept>

namespace larder::tool {

struct ToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace larder::tool
