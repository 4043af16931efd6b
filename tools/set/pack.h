#pragma once
// Building a file set from its text source (larder-file pack), in memory
// or straight to the disk.
#include <string>
#include <string_view>
#include <vector>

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
// On a disk others share, the new pointer file's lock goes to held (see
// save_file_set).
void pack_text(std::string_view text, const std::string& file_name, Disk& disk, const std::string& set,
               std::vector<std::string>* warnings = nullptr, FileLock* held = nullptr);
void pack_text(std::string_view text, const std::string& file_name, const SetName& set,
               std::vector<std::string>* warnings = nullptr);

// What reindex does as pack does: the live records of the set linked in
// record order into every index that is on (build_chains of
// store/chain_builder.h), their link blocks and the bucket heads written;
// and the bytes of an available file that holds these released records
// in this order behind its top (nothing at all when there are none).
void link_in_record_order(FileSet& files, const std::vector<int>& live);
std::string available_stack(const std::vector<int>& entries);

}  // namespace larder::tool
