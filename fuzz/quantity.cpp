// Quantity reading and rescaling of any ingredient line, for servings from
// any two numbers; a rescaled line still fits its stored width once fitted.
// A quantity text the record format accepts reads as an exact amount whose
// kitchen fraction, when it fits a quantity's six characters, reads back as
// the same amount.
#include <cstring>

#include "fuzz_input.h"
#include "kitchen/quantity.h"
#include "kitchen/rational.h"

using namespace larder;

namespace {

void check_exact_amount(std::string_view quantity_text) {
  const std::optional<Rational> amount = parse_kitchen_quantity(quantity_text);
  if (!amount) return;
  const std::optional<std::string> written = kitchen_fraction(*amount);
  if (!written) fuzz::fault("a quantity's amount has no kitchen fraction");
  // An improper fraction can carry into a longer whole part ("99-9/2" is
  // "103-1/2"), which no stored quantity holds.
  if (written->size() > static_cast<std::size_t>(kQuantityMaxLength)) return;
  if (parse_kitchen_quantity(*written) != amount) fuzz::fault("a kitchen fraction reads back as another amount");
}

}  // namespace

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
  check_exact_amount(std::string_view(line).substr(0, static_cast<std::size_t>(q.length)));
  const std::string scaled = scale_quantity(line, q, new_servings, old_servings);
  const std::string fitted = fit_ingredient_line(scaled);
  if (static_cast<int>(fitted.size()) > ingredient_width && line.size() <= static_cast<std::size_t>(ingredient_width))
    fuzz::fault("a fitted line is wider than its field");
  return 0;
}
