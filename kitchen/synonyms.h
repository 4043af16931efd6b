#pragma once
// The synonyms file: lines "SCALLION = GREEN ONION", each listing the
// ingredient on the left under the name on the right. A name on the left
// is found under its singular or plural too (SCALLIONS).
#include <string>
#include <string_view>

#include "kitchen/ingredient_name.h"

namespace larder {

class Synonyms {
 public:
  // The name an ingredient is listed under: the right side of its line,
  // or the name itself.
  std::string listed_as(std::string_view name) const;
  bool empty() const { return table_.empty(); }

 private:
  friend Synonyms read_synonyms(std::string_view text);
  NameTable<std::string> table_;
};

// Throws KitchenFileError (kitchen/kitchen_file.h) for a line without
// "=", with an empty side, or whose left name has a line already.
Synonyms read_synonyms(std::string_view text);

}  // namespace larder
