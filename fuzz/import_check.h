/*
 * Raw bytes enter at read_and_check, which decodes and parses them and passes the recipes to
 * check_fitted; recipes built by hand can go straight to check_fitted. There each recipe is fitted
 * once per layout, its lines go through check_lines, and the pieces are gathered into a source
 * that is built and checked as a whole set. A broken rule ends the process through fault. An
 * ImportError is an accepted outcome, while any other exception escapes to the fuzzer.
 */
#pragma once
// What every import fuzz target asks of the recipes a reader gave: each
// fitted in both layouts holds only what a record may (no control byte,
// every field by the rules pack and check keep), and a set made of them
// passes check.
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "tools/import/imported.h"
#include "tools/import/recipe_fitting.h"
#include "tools/set/check.h"
#include "tools/set/field_rules.h"
#include "tools/set/pack.h"
#include "tools/set/source.h"

namespace larder::fuzz {

inline void check_lines(const RecipeLines& lines, bool full) {
  for (int n = kFirstFieldLine; n <= (full ? kLastInstructionLine : kLastFieldLine); ++n) {
    const std::string& l = lines[static_cast<std::size_t>(n)];
    // The cast matters where char is signed: 0x82 would be -126 there and be taken for a control
    // byte.
    for (char c : l)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) fault("a control byte in a fitted line");
    // The order of the tests picks the rule: the serves line is asked for before the ingredient
    // range, whose upper bound alone would also take it in. An empty result means the line is
    // accepted.
    tool::Fault f = n <= kLastFieldLine        ? tool::form_field_fault(n, l)
                    : n == kServesLine         ? tool::serves_fault(l)
                    : n <= kLastIngredientLine ? tool::ingredient_fault(l)
                                               : tool::step_fault(l);
    if (f) {
      std::fprintf(stderr, "line %d: %s\n", n, f->c_str());
      fault("a fitted line breaks the record's rules");
    }
  }
  // The loop above ends at the last field line in the short layout, so the lines after it are
  // looked at here.
  if (!full)
    for (int n = kServesLine; n <= kLastInstructionLine; ++n)
      if (!lines[static_cast<std::size_t>(n)].empty()) fault("a short-layout recipe holds a line past 14");
}

inline void check_fitted(const std::vector<tool::ImportedRecipe>& recipes) {
  for (const bool full : {true, false}) {
    tool::Source source;
    source.header.title = "FUZZ";
    source.header.last_line = layout_last_line(full);
    // All five indexes are switched on, so that building and checking the set deal with each of
    // them.
    for (int i = 1; i <= 5; ++i) source.header.index_on[static_cast<std::size_t>(i)] = 1;
    for (const tool::ImportedRecipe& r : recipes) {
      const tool::Fitted f = tool::fit_recipe(r, full, r.file);
      // A recipe too long for one record goes on in f.more. The pointers gathered next point into
      // f, which must stay alive and unchanged while they are used.
      std::vector<const RecipeLines*> all = {&f.lines};
      for (const RecipeLines& more : f.more) all.push_back(&more);
      if (!full && !f.more.empty()) fault("a short-layout recipe continued");
      for (const RecipeLines* lines : all) {
        check_lines(*lines, full);
        tool::SourceRecipe s;
        s.lines = *lines;
        // Every piece has its lines checked, but only the first 200 enter the set, which bounds
        // the work of building it.
        if (source.recipes.size() < 200) source.recipes.push_back(std::move(s));
      }
    }
    if (source.recipes.empty()) continue;
    const tool::FileSet set = tool::build_file_set(source);
    const tool::CheckResult checked = tool::check_file_set(set, "F");
    if (!checked.problems.empty()) {
      std::fprintf(stderr, "%s\n", checked.problems.front().c_str());
      fault("check refuses a set of imported recipes");
    }
  }
}

// The first byte names the encoding the rest is read in.
inline void read_and_check(const std::uint8_t* data, std::size_t size, tool::Format format) {
  // Without this, data[0] would be read from nothing and size - 1 would wrap round.
  if (size == 0) return;
  constexpr tool::Encoding kEncodings[] = {tool::Encoding::automatic, tool::Encoding::utf8, tool::Encoding::cp437,
                                           tool::Encoding::latin1, tool::Encoding::windows1252};
  // The remainder keeps any byte in range: 7 gives 2, which is cp437.
  const tool::Encoding encoding = kEncodings[data[0] % 5];
  std::vector<tool::ImportedRecipe> recipes;
  try {
    const std::string text = tool::decode_text(as_text(data + 1, size - 1), encoding, "f");
    recipes = format == tool::Format::mealmaster ? tool::parse_mealmaster(text, "f.mmf")
              : format == tool::Format::cooklang ? tool::parse_cooklang(text, "f.cook")
                                                 : tool::parse_json_recipes(text, "f.json");
  } catch (const tool::ImportError&) {
    return;  // a file refused whole, with its reason
  }
  // The cut comes after parsing, so the reader still meets the whole input and only the fitting is
  // limited.
  if (recipes.size() > 50) recipes.resize(50);
  check_fitted(recipes);
}

}  // namespace larder::fuzz
