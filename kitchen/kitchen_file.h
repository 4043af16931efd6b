#pragma once
// What the small files a cook keeps beside the recipes (pantry, aisles,
// synonyms, densities) have in common: UTF-8 text, one entry a line,
// blank lines and lines beginning with "#" passed over, letters taken in
// capitals as the recipes hold them, and amounts written as a recipe
// writes them ("5 CUPS", "1-1/2 LB", "1 1/2 LB", "1.5 LB").
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kitchen/amount.h"

namespace larder {

// A line that cannot be read: its number (from 1) and why.
struct KitchenFileError : std::runtime_error {
  KitchenFileError(int line, std::string reason)
      : std::runtime_error(std::to_string(line) + ": " + reason), line(line), reason(std::move(reason)) {}
  int line;
  std::string reason;
};

struct KitchenFileLine {
  int number = 0;
  std::string text;  // code page 437, capitals, blanks single, trimmed
};

// The lines that hold an entry. A line that is not UTF-8, or holds a
// character recipes cannot hold, throws KitchenFileError.
std::vector<KitchenFileLine> kitchen_file_lines(std::string_view text);

// An amount as the last words of a line say it: a quantity and a unit,
// or a quantity alone (a count); `words` is where those words begin (the
// words before them name the ingredient). Nothing when the line does not
// end in an amount; throws KitchenFileError for a quantity followed by
// words that are no unit.
struct WrittenAmount {
  Amount amount;
  std::size_t name_length = 0;  // characters of the line before the amount
};
std::optional<WrittenAmount> amount_at_end(const KitchenFileLine& line);

}  // namespace larder
