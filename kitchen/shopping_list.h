#pragma once
// A shopping list from chosen recipes, each made for the servings asked:
// every ingredient line rescaled exactly, the lines that name one
// ingredient summed where their amounts add (within a family, or within a
// dimension when the list is in US or metric measures, or from volume to
// weight where the density table names the ingredient), the rest side by
// side. Lines without an amount are listed as they stand, never summed and
// never dropped; what the pantry holds is taken off and listed apart.
// Amounts stay exact here; kitchen/amount_text.h writes them.
#include <optional>
#include <string>
#include <vector>

#include "kitchen/aisles.h"
#include "kitchen/amount.h"
#include "kitchen/densities.h"
#include "kitchen/pantry.h"
#include "kitchen/synonyms.h"
#include "kitchen/units.h"

namespace larder {

struct ChosenRecipe {
  int number = 0;    // its record number
  std::string name;  // code page 437
  // The servings it is written for; nothing when Serves holds no number.
  std::optional<Rational> serves;
  // The servings it is made for; nothing: as written.
  std::optional<Rational> servings;
  std::vector<std::string> ingredient_lines;  // as stored, in order
};

// servings / serves, or 1 when either is missing.
Rational scale_of(const ChosenRecipe& recipe);

// The servings of a Serves text ("4", " 12", "2.5", "4-6" gives 4):
// nothing when it does not begin with a number above 0.
std::optional<Rational> servings_of(std::string_view serves_text);

// An ingredient line of a chosen recipe: its record number and its place
// among the ingredient lines (1-16).
struct LineRef {
  int number = 0;
  int line = 0;
  bool operator==(const LineRef&) const = default;
};

struct ShoppingItem {
  std::string ingredient;
  std::string aisle;
  std::vector<std::string> notes;  // each once, as first written
  std::vector<int> from;           // record numbers, as first met
  std::vector<LineRef> lines;
  // One amount for each family whose amounts add; those that cannot be
  // added (a count and a weight, two kinds of can) stand side by side, in
  // the order first written.
  std::vector<Amount> amounts;
};

struct UnsummedLine {
  std::string text;  // the line as written (without its leading blank)
  std::vector<int> from;
  std::vector<LineRef> lines;
};

// What the pantry holds of an ingredient the recipes need: the amounts it
// covers (none for a line without an amount).
struct CoveredItem {
  std::string ingredient;
  std::vector<Amount> amounts;
  std::vector<int> from;
  std::vector<LineRef> lines;
};

struct ShoppingList {
  std::vector<ShoppingItem> items;     // by aisle in the aisle file's order, then by name
  std::vector<UnsummedLine> unsummed;  // in recipe and line order; a text repeated is one entry
  std::vector<CoveredItem> covered;    // by name
};

struct KitchenFiles {
  Synonyms synonyms;
  Densities densities;
  Pantry pantry;
  Aisles aisles;
};

ShoppingList shopping_list(const std::vector<ChosenRecipe>& recipes, UnitSystem units, const KitchenFiles& files);

}  // namespace larder
