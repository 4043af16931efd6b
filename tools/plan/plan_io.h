#pragma once
// What the planning commands share: reading a set as unpack does, and
// writing their text and JSON to the standard output.
#include <string>
#include <string_view>

#include "tools/larder_file/file_set.h"

namespace larder::tool {

// The set under the shared save lock: never half of a save, a save cut
// short finished first, and a note when a program has it open.
FileSet read_set(const SetName& set);

// A whole file; throws ToolError "cannot read PATH".
std::string read_text_file(const std::string& path);

// Code page 437 text as UTF-8, cut or padded with blanks to `width`
// columns (one column per byte).
std::string column(std::string_view cp437, std::size_t width);

// Writes it all, or throws ToolError.
void write_stdout(const std::string& text);

}  // namespace larder::tool
