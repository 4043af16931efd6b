/*
 * Reads NAME = NAME lines into a table and answers which name an ingredient is listed under. A bad
 * line throws with its number, so a table comes back only when the whole text could be read.
 * Lookup takes a single step: SCALLION stays GREEN ONION even when GREEN ONION has a line of its
 * own.
 */
#include "kitchen/synonyms.h"

#include "kitchen/kitchen_file.h"
#include "platform/blanks.h"
#include "platform/cp437.h"

namespace larder {

namespace {

std::string trimmed(std::string_view s) { return std::string(without_end_blanks(s)); }

}  // namespace

std::string Synonyms::listed_as(std::string_view name) const {
  const std::string* right = table_.find(name);
  return right ? *right : std::string(name);
}

Synonyms read_synonyms(std::string_view text) {
  Synonyms synonyms;
  for (const KitchenFileLine& line : kitchen_file_lines(text)) {
    const std::size_t equals = line.text.find('=');
    if (equals == std::string::npos) throw KitchenFileError(line.number, "a synonym is written NAME = NAME");
    const std::string left = trimmed(std::string_view(line.text).substr(0, equals));
    const std::string right = trimmed(std::string_view(line.text).substr(equals + 1));
    // The first '=' splits the line, so a second one lands in right and is refused here.
    if (left.empty() || right.empty() || right.find('=') != std::string::npos)
      throw KitchenFileError(line.number, "a synonym is written NAME = NAME");
    if (!synonyms.table_.add(left, right))
      throw KitchenFileError(line.number, cp437_to_utf8(left) + " has a synonym already");
  }
  return synonyms;
}

}  // namespace larder
