#pragma once
// The rejects file of an import: every refused recipe, and the original
// of every recipe --fit changed, whole and in its own format, so that it
// imports again (MealMaster: the reason on a line after the end line;
// JSON: a "larderRejected" key; Cooklang: a comment after the front
// matter). Written beside the set without following a link there.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/import/imported.h"

namespace larder::tool {

struct Reject {
  const ImportedRecipe* recipe = nullptr;
  bool refused = true;  // else fitted: the original of a changed recipe
  std::vector<std::string> reasons;
};

// base: DIR/NAME-rejects; returns what was written (".mmf", ".json" or
// the folder "/").
std::vector<std::string> write_rejects(const std::filesystem::path& base, const std::vector<Reject>& rejects);

// A file made anew beside others: written under a new name of its own,
// then renamed over `path`; a link standing at `path` is replaced, never
// followed.
void write_new_file(const std::filesystem::path& path, const std::string& text);

}  // namespace larder::tool
