#pragma once
// Words anywhere in a recipe: which recipes in use hold them, and in which
// of their parts. The program's own search matches the start of a field;
// this finds a word inside any line, whatever its case.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/plan/plan_io.h"

namespace larder::tool {

// The parts of a recipe a word is looked for in, as flags.
enum Part : unsigned {
  kName = 1,          // field 1
  kFields = 2,        // form fields 2-14, the choice fields by their words
  kIngredients = 4,   // lines 16-31
  kInstructions = 8,  // lines 32-50, read as running text
};
inline constexpr unsigned kAllParts = kName | kFields | kIngredients | kInstructions;
inline constexpr Part kParts[] = {kName, kFields, kIngredients, kInstructions};

// "name", "fields", "ingredients", "instructions".
std::string_view part_name(Part part);
// The flag of a part's name, nullopt for any other word.
std::optional<Part> part_named(std::string_view name);

struct FindQuery {
  std::vector<std::string> words;     // UTF-8 as typed; every one must occur (any, with `any`)
  std::vector<std::string> excluded;  // a recipe holding one of these is left out
  bool any = false;
  unsigned parts = kAllParts;
};

struct Found {
  int number = 0;
  std::string name;      // code page 437, without its padding
  unsigned matched = 0;  // the parts that hold one of the words
};

// The recipes in use that the query finds, in record order. A word is
// looked for as it is, a substring of a line (of the running text of the
// instructions), case folded in code page 437.
std::vector<Found> find_recipes(const SetView& files, const FindQuery& query);

}  // namespace larder::tool
