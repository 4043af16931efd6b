#pragma once
// Reading a file set back as its text source (larder-file unpack, and the
// records export writes out).
#include "tools/set/file_set.h"
#include "tools/set/source.h"

namespace larder::tool {

// Every record of the record file, as the source writes it.
Source source_of(const SetBytes& files);

}  // namespace larder::tool
