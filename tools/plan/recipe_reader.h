#pragma once
// The recipes of a set as the planning commands read them: under the
// shared save lock, as unpack reads (a save cut short is finished first,
// and it works while a program has the file open), without writing a
// byte, and only the records asked for, so that a list of fifty recipes
// from a file of ten thousand reads fifty records.
#include <optional>
#include <vector>

#include "format/record_format.h"
#include "platform/file_lock.h"
#include "platform/posix_file.h"
#include "store/criteria.h"
#include "store/recipe_file.h"
#include "tools/set/file_set.h"

namespace larder::tool {

class RecipeReader {
 public:
  // Takes the lock (its notes on warnings) and reads the header and the
  // highest record number; throws ToolError for a set that cannot be read.
  RecipeReader(const SetName& set, std::ostream& warnings);

  const SetName& set() const { return set_; }
  const RecipeHeader& header() const { return header_; }
  bool full_layout() const { return is_full_layout(header_.last_line); }
  int highest_record() const { return highest_; }

  // Recipe n as the store reads it (lines 1-50 at their stored widths,
  // empty markers made empty), or nothing when n names no recipe in use.
  std::optional<RecipeLines> recipe(int n);

  // The record numbers, in record order, of the recipes the programs'
  // search finds for the criteria: the same index choice (none when it
  // would walk an index that is off) and the same record_matches.
  std::vector<int> matching(Criteria criteria);

 private:
  std::string read(const posix::Fd& file, std::size_t length, off_t at, const char* suffix);

  SetName set_;
  FileLock lock_;
  RecipeHeader header_;
  int highest_ = 0;
  posix::Fd records_;
  posix::Fd instructions_;
};

}  // namespace larder::tool
