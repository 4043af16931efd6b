#pragma once
// A recipe file set built in memory from a text source of the tree, and
// the view of it that the planning code reads.
#include <string>

#include "support/test_support.h"
#include "tools/set/pack.h"
#include "tools/plan/plan_io.h"

namespace larder::test {

class HeldSet {
 public:
  // relative: a text source under the source tree, or its text when
  // `is_text`.
  explicit HeldSet(const std::string& relative, bool is_text = false)
      : files(tool::build_file_set(tool::parse_source(
            is_text ? relative : read_file(std::string(LARDER_SOURCE_DIR) + "/" + relative), "held.txt"))) {}
  HeldSet(const HeldSet&) = delete;
  HeldSet& operator=(const HeldSet&) = delete;
  tool::SetView view() const { return tool::view_of(files); }
  const tool::FileSet files;
};

}  // namespace larder::test
