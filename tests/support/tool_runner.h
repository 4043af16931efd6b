/*
 * Runs a shell command line, waits for it to end and hands back its exit status with both output
 * streams, which pass through files in a temporary directory.
 */
#pragma once
// Runs the larder-file binary and collects its status and output.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "support/test_support.h"

namespace larder::test {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Arguments reach the shell as they stand, so callers must quote paths themselves.
inline ToolRun run_tool(const std::string& arguments) {
  TempDir scratch;
  const auto out = scratch.path() / "out";
  const auto err = scratch.path() / "err";
  const std::string command =
      quoted(LARDER_TOOL) + " " + arguments + " >" + quoted(out.string()) + " 2>" + quoted(err.string());
  const int raw = std::system(command.c_str());
  ToolRun run;
  // An end by signal gives -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = read_file(out);
  run.err = read_file(err);
  return run;
}

}  // namespace larder::test
