/*
 * Turns each record of a file set into a source recipe, in record order, adding instructions only
 * for the full layout.
 */
#include "tools/set/unpack.h"

#include "tools/set/field_rules.h"

namespace larder::tool {

Source source_of(const SetBytes& files) {
  Source source;
  source.header = files.header;
  const bool full = files.full();
  for (int n = 1; n <= files.record_count(); ++n) {
    SourceRecipe r;
    unpack_record(files.record(n), full, r.lines);
    if (full) unpack_instructions(files.instruction(n), r.lines);
    r.deleted = r.lines[0][0] != '1';
    for (std::size_t line = kFirstFieldLine; line <= kFullLastLine; ++line) r.lines[line] = stored_value(r.lines[line]);
    r.lines[0].clear();
    source.recipes.push_back(std::move(r));
  }
  return source;
}

}  // namespace larder::tool
