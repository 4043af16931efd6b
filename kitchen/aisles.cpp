/*
 * Turns the text of an aisle file into a list of aisles in walking order and a table from
 * ingredient to an index in that list. read_aisles fills both together, and since it only appends
 * aisles, an index stored earlier stays right. aisle_of then goes from ingredient to aisle name,
 * and rank from aisle name to its place.
 */
#include "kitchen/aisles.h"

#include <algorithm>

#include "kitchen/kitchen_file.h"
#include "platform/blanks.h"
#include "platform/cp437.h"

namespace larder {

namespace {

std::string trimmed(std::string_view s) { return std::string(without_end_blanks(s)); }

}  // namespace

std::string Aisles::aisle_of(std::string_view ingredient) const {
  const std::size_t* at = table_.find(ingredient);
  return at ? order_[*at] : std::string(kOtherAisle);
}

std::size_t Aisles::rank(std::string_view aisle) const {
  const auto it = std::find(order_.begin(), order_.end(), aisle);
  if (it != order_.end()) return static_cast<std::size_t>(it - order_.begin());
  return order_.size();  // OTHER, when the file does not place it
}

Aisles read_aisles(std::string_view text) {
  Aisles aisles;
  for (const KitchenFileLine& line : kitchen_file_lines(text)) {
    const std::size_t colon = line.text.find(':');
    // A line without a colon gives an empty aisle as well, so one test refuses both and colon + 1
    // below starts from a real position.
    const std::string aisle = colon == std::string::npos ? std::string() : trimmed(line.text.substr(0, colon));
    if (aisle.empty()) throw KitchenFileError(line.number, "an aisle is written AISLE: NAME, NAME, ...");
    auto it = std::find(aisles.order_.begin(), aisles.order_.end(), aisle);
    // For a new aisle this distance is the old size, the very index push_back is about to fill.
    const std::size_t index = static_cast<std::size_t>(it - aisles.order_.begin());
    if (it == aisles.order_.end()) aisles.order_.push_back(aisle);
    std::string_view names = std::string_view(line.text).substr(colon + 1);
    while (!names.empty()) {
      const std::size_t comma = names.find(',');
      const std::string name = trimmed(names.substr(0, comma));
      names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
      if (name.empty()) continue;
      // A name repeated under its own aisle passes.
      if (const std::size_t* before = aisles.table_.find(name); before && *before != index)
        throw KitchenFileError(line.number,
                               cp437_to_utf8(name) + " is in " + cp437_to_utf8(aisles.order_[*before]) + " already");
      aisles.table_.add(name, index);
    }
  }
  return aisles;
}

}  // namespace larder
