#pragma once
// Building a file set from its source, reading the source back out of one,
// and rebuilding the indexes of a damaged one.
#include "tools/set/file_set.h"
#include "tools/set/source.h"

namespace larder::tool {

// The file set that storing every record, linking each one in record order
// with the store's link_recipe and then deleting the deleted ones in record
// order would leave on disk, byte for byte; worked out in memory.
FileSet build_file_set(const Source& source);
// The same set built from the text and written to DIR/NAME as it is read:
// what build_file_set and save_file_set give, byte for byte, without
// holding the recipes or the record files in memory. Throws SourceError
// (and then writes nothing) or ToolError.
// The warnings of lines kept as they stand go to warnings, when given.
void pack_text(std::string_view text, const std::string& file_name, const SetName& set,
               std::vector<std::string>* warnings = nullptr);

// Every record of the record file, as the source writes it.
Source source_of(const FileSet& files);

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
