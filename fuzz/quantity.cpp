// Quantity reading and rescaling of any ingredient line, for servings from
// any two numbers; a rescaled line still fits its stored width once fitted.
#include <cstring>

#include "fuzz_input.h"
#include "kitchen/quantity.h"

using namespace larder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 * sizeof(float)) return 0;
  float old_servings = 0;
  float new_servings = 0;
  std::memcpy(&old_servings, data, sizeof old_servings);
  std::memcpy(&new_servings, data + sizeof old_servings, sizeof new_servings);
  const std::string line(fuzz::as_text(data + 2 * sizeof(float), size - 2 * sizeof(float)).substr(0, 64));
  const Quantity q = parse_quantity(line);
  if (q.length < 0 || q.length > 6) fuzz::fault("a quantity longer than six characters");
  has_quantity(line);
  const std::string scaled = scale_quantity(line, q, new_servings, old_servings);
  const std::string fitted = fit_ingredient_line(scaled);
  if (static_cast<int>(fitted.size()) > ingredient_width && line.size() <= static_cast<std::size_t>(ingredient_width))
    fuzz::fault("a fitted line is wider than its field");
  return 0;
}
