#pragma once
// An amount of one family of measures, held exactly in the family's base
// unit (TSP, OZ, ML, G, or the count's own unit), and the arithmetic of
// totals: adding amounts of one family, taking one from another, and
// converting between the US and metric families of a dimension, or from
// a volume to a weight through a density. The sums and conversions are
// exact; only a density, or a total too fine for 64 bits, makes an
// amount approximate, and then it says so.
#include <string>

#include "kitchen/rational.h"
#include "kitchen/units.h"

namespace larder {

struct Amount {
  Rational value;  // in the base unit of family; above 0
  Family family = Family::count;
  std::string count_unit;  // a count's unit name ("" for a bare number)
  // The largest unit written among the amounts added into this one (its
  // size in the base unit), so that a total of quarts is shown in quarts;
  // 0 when none is known (after a conversion).
  Rational largest_written = 0;
  // Not exact any more (a density, or a total beyond 64 bits).
  bool approximate = false;

  bool operator==(const Amount&) const = default;
};

// quantity of unit, exactly.
Amount amount_of(Rational quantity, const Unit& unit);

// Whether two amounts are of one family (and one count unit) and so add.
bool adds_to(const Amount& a, const Amount& b);

// a + b, both of one family. A sum whose exact value does not fit in 64
// bits is the nearest 1/40320 of the base unit, marked approximate.
Amount plus(const Amount& a, const Amount& b);
// a − b, never below 0; both of one family.
Amount minus(const Amount& a, const Amount& b);
// The smaller of two amounts of one family.
Amount least(const Amount& a, const Amount& b);

// The amount in another family of its dimension, exactly.
Amount converted(const Amount& a, Family to);

// A volume as a weight of `to`, with the grams that one teaspoon of the
// ingredient weighs; always approximate.
Amount weighed(const Amount& volume, Rational grams_per_tsp, Family to);

}  // namespace larder
