#pragma once
// What a search or a printed list looks for, as one value: the criteria
// typed on the search form, the index their walk follows and its key
// cut-off, and the test of a recipe against them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "format/record_format.h"

namespace larder {

struct Criteria {
  // Form fields 1-14 as typed ([0] unused); empty: no criterion. Choice
  // fields hold their codes.
  std::array<std::string, kLastFieldLine + 1> field{};
  // The additional ingredients typed, in line order, each as the form
  // stores it (a blank, then the text); empty lines left out.
  std::vector<std::string> ingredients;
  // "Search by additional ingredients" was answered yes.
  bool ingredient_search = false;
  // The Time criterion in hours; meaningful only when field 11 is given.
  float time_limit = 0;
  // 0 record order, 1-5 the index walked (index i on form field i).
  int index = 0;

  // The walked index's own criterion: once the keys of its chain sort
  // past it, nothing further can match.
  std::string_view cut_off() const {
    return index >= 1 && index <= kLastKeyLine ? std::string_view(field[static_cast<std::size_t>(index)])
                                               : std::string_view();
  }
  bool has_key_criteria() const;
};

// The criteria the form leaves in lines 1 to last (14 or 31) of a recipe
// table slot, walked in record order until an index is chosen.
Criteria criteria_from_form(const RecipeLines& form, int last, bool ingredient_search);

// The index a search by these criteria walks: the first of NAME, KEY
// INGREDIENT, KEY WORD, CUISINE, SOURCE that is on and has a criterion;
// with none, the first of the first four that is on, else SOURCE (whose
// buckets are then empty, so the search finds nothing).
int search_index(const Criteria& c, const std::array<int, 6>& index_on);

// Whether a recipe (lines as read, empty markers cleared) passes the
// criteria. Reads nothing else.
bool record_matches(const RecipeLines& recipe, const Criteria& c);

// True when the keys of a stored record (or its head) already fail the
// criteria, so that record_matches would say false once it is read.
bool keys_rule_out(const Criteria& c, std::string_view record);

}  // namespace larder
