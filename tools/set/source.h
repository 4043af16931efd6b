#pragma once
// The readable text source of a recipe file set (UTF-8): header settings,
// then one block per record. The format is described in the README.
// Implemented in source_parser.cpp (reading) and source_writer.cpp
// (writing).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/record_bytes.h"
#include "store/recipe_file.h"

namespace larder::tool {

struct SourceRecipe {
  int line = 0;          // the line of its "recipe:" in the source
  bool deleted = false;  // "status: deleted"
  RecipeLines lines;     // 1-50 as stored (code page 437, unpadded)
};

struct Source {
  RecipeHeader header;
  std::vector<SourceRecipe> recipes;  // record 1 first
  std::vector<std::string> warnings;  // "FILE:LINE: warning: ..." of lines kept as they stand
};

// Bad source: "FILE:LINE: reason".
struct SourceError {
  std::string file;
  int line = 0;
  std::string reason;
  std::string message() const { return file + ":" + std::to_string(line) + ": " + reason; }
};

// Throws SourceError.
Source parse_source(std::string_view text, const std::string& file_name);
// The same, handing each recipe to `each` as soon as its block is read
// (with the header, complete by then) instead of keeping them; returns the
// header. A recipe handed over may still be followed by a SourceError.
using RecipeSink = std::function<void(const RecipeHeader&, SourceRecipe&&)>;
RecipeHeader parse_source_each(std::string_view text, const std::string& file_name, RecipeSink each,
                               std::vector<std::string>* warnings = nullptr);
// The text that parse_source reads back to the same set.
std::string write_source(const Source& source);

// The words of the two layouts ("layout: full", and import's --layout):
// true for full, nothing for another word.
std::optional<bool> layout_named(std::string_view word);
const char* layout_name(bool full);

}  // namespace larder::tool
