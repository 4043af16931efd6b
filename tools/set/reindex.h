#pragma once
// Rebuilding the indexes of a damaged file set (larder-file reindex).
#include "tools/set/file_set.h"

namespace larder::tool {

// What reindex repaired, for its report.
struct ReindexReport {
  int live = 0;
  int records = 0;
};
// Relinks every live record (status "1") of every index that is on, as
// linking them one by one in record order would; clears the link blocks of
// the others; sets the counts and rebuilds the available stack.
ReindexReport reindex(FileSet& files);

}  // namespace larder::tool
