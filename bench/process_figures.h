#pragma once
// larder-file and the sqlite3 program each run as a user runs them, as a
// whole process timed from its start to its end: pack beside a bulk
// insert of the same recipes in one transaction with its indexes, check
// beside PRAGMA integrity_check.
#include <filesystem>
#include <string>
#include <vector>

#include "figures.h"
#include "tools/set/source.h"

namespace larder::bench {

// text: the source of the recipes; set: the packed set (DIR/NAME) that
// check reads; database: the peer's database of the same recipes.
std::vector<Figure> process_figures(const std::string& label, const std::string& text, const tool::Source& source,
                                    const std::filesystem::path& set, const std::filesystem::path& database);

}  // namespace larder::bench
