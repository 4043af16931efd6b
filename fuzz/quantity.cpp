// Quantity reading and rescaling of any ingredient line, for servings from
// any two numbers; a rescaled line still fits its stored width once fitted.
// A quantity text the record format accepts reads as an exact amount whose
// kitchen fraction, when it fits a quantity's six characters, reads back as
// the same amount. Read as a shopping list reads it, any line's amount,
// rescaled and in every system, is written with no decimal and never as
// nothing.
#include <cstring>

#include "fuzz_input.h"
#include "kitchen/amount_text.h"
#include "kitchen/ingredient_line.h"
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

// Servings as the tool takes them: whole numbers 1-999.
std::int64_t whole_servings(float f) { return f >= 1 && f <= 999 ? static_cast<std::int64_t>(f) : 4; }

void check_shopping_line(std::string_view line, float old_servings, float new_servings) {
  const IngredientLine read = read_ingredient_line(line);
  if (read.kind != IngredientLine::Kind::quantified) return;
  if (read.quantity <= 0) fuzz::fault("an amount of nothing was read");
  const Rational scale(whole_servings(new_servings), whole_servings(old_servings));
  const Amount amount = amount_of(read.quantity * scale, read.unit);
  for (UnitSystem system : {UnitSystem::as_written, UnitSystem::us, UnitSystem::metric, UnitSystem::both}) {
    std::string text;
    try {
      text = amount_text(converted(amount, shown_family(amount.family, system)), system);
    } catch (const RationalOverflow&) {
      continue;  // refused, never wrong: the tool reports it
    }
    if (text.empty() || text == "~") fuzz::fault("an amount written as nothing");
    for (std::size_t k = 1; k + 1 < text.size(); ++k)
      if (text[k] == '.' && text[k - 1] >= '0' && text[k - 1] <= '9') fuzz::fault("an amount written as a decimal");
  }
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
  check_shopping_line(line, old_servings, new_servings);
  const std::string scaled = scale_quantity(line, q, new_servings, old_servings);
  const std::string fitted = fit_ingredient_line(scaled);
  if (static_cast<int>(fitted.size()) > ingredient_width && line.size() <= static_cast<std::size_t>(ingredient_width))
    fuzz::fault("a fitted line is wider than its field");
  return 0;
}
