#pragma once
// The one way the tool writes an amount, as a cook measures it: kitchen
// fractions only, never a decimal and never an empty amount. The total is
// put in the largest unit it reaches (a quarter cup or more is cups, a
// tablespoon or more tablespoons, a pound, a litre or a kilogram or more
// those; quarts, pints and gallons only when the recipes wrote them), as
// one amount where that unit's measures hold it exactly (cup 1/4 1/3 1/2
// 2/3 3/4; tbsp 1/2; tsp any eighth; lb, quart and gallon quarters; pint
// 1/2, litre and kilogram 1/2 alone; oz quarters; ml and g whole; counts
// halves), else the largest part they hold and the rest in smaller units
// ("2/3 CUP + 1 TSP", "1 CUP + 1 TBSP", "1 LB + 1 OZ"), else rounded to the
// nearest 1/8 TSP (1/4 OZ, 1 ML, 1 G, half a count) and marked "~".
#include <string>
#include <vector>

#include "kitchen/amount.h"

namespace larder {

struct MeasurePart {
  std::string quantity;  // a kitchen fraction: "2", "3/4", "1-1/2"
  std::string unit;      // a canonical unit name, "" for a bare number
  bool operator==(const MeasurePart&) const = default;
};

struct Measured {
  std::vector<MeasurePart> parts;  // largest unit first; never empty
  // Rounded, or not exact to begin with: shown with "~".
  bool approximate = false;
  // "~2/3 CUP + 1 TSP", "5", "1-1/2 CAN".
  std::string text() const;
};

// Throws std::domain_error for an amount not above 0, which no total is,
// and RationalOverflow for one too large to measure in 64 bits (beyond a
// billion litres).
Measured measured(const Amount& amount);

// The text of an amount shown under a system: its measure, and with
// UnitSystem::both a weight or volume with its metric measure beside it,
// "1 CUP + 1 TBSP (~251 ML)". The amount is in the family the system
// shows it in (shown_family).
std::string amount_text(const Amount& amount, UnitSystem system);

}  // namespace larder
