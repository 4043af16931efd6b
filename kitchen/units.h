#pragma once
// The units recipes are measured in: the words they are written with, the
// family each belongs to (amounts add only within a family), the size of
// each in its family's base unit, and the exact factors between US and
// metric measures of one dimension (1 US cup is 236.5882365 ml, 1 oz is
// 28.349523125 g; a UK cup of 250 ml is no unit here).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "kitchen/rational.h"

namespace larder {

// Base units: TSP, OZ, ML, G; a count is counted in its own unit.
enum class Family { us_volume, us_weight, metric_volume, metric_weight, count };
enum class Dimension { volume, weight, count };

Dimension dimension_of(Family family);

struct Unit {
  // Canonical and singular: "CUP", "FL OZ", "G", "CAN", "14-OZ CAN"; ""
  // for a bare number ("3 EGGS").
  std::string name;
  Family family = Family::count;
  Rational size = 1;  // in the family's base unit
  bool operator==(const Unit&) const = default;
};

// The unit of a bare number.
Unit bare_count();

// The unit a text begins with, and how many characters its words take:
// "CUPS FLOUR" is CUP (4), "FL OZ MILK" FL OZ (5), "CLOVES GARLIC" CLOVE
// (6). A size written before a count unit belongs to it ("14-OZ CAN", and
// "15-OZ" alone is a count unit of its own), so cans of two sizes never
// add up. A unit word ends at a blank, a comma, a semicolon, a parenthesis
// or the end; a point after an abbreviation ("TSP.") is part of it.
struct UnitAt {
  Unit unit;
  std::size_t length = 0;
};
std::optional<UnitAt> unit_at(std::string_view text);

// A unit by one of its words, the whole text ("TBSP", "tablespoons").
std::optional<Unit> unit_named(std::string_view text);

// How the amounts of a shopping list or a recipe are shown: in the
// families written (as_written), everything of one dimension in US or in
// metric measures, or US with metric beside it (both).
enum class UnitSystem { as_written, us, metric, both };

// The family an amount of `family` is added up and shown in.
Family shown_family(Family family, UnitSystem system);

// One base unit of `from` in base units of `to`, exactly; both of one
// dimension (a count converts only to itself).
Rational base_factor(Family from, Family to);

}  // namespace larder
