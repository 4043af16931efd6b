// Import, then export, then import again: the recipes an import would add
// come back from every format's export with the same lines as the record
// holds them, and would be added again; every export is valid UTF-8, and
// its code page 437 form (of the recipes it can hold) holds no control
// byte but the line end and reads back the same.
// The first byte picks the format read (low two bits) and the layout (bit
// 2); the rest is the text.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/cp437.h"
#include "platform/utf8.h"
#include "tools/export/exports.h"
#include "tools/import/imported.h"
#include "tools/import/recipe_fitting.h"
#include "tools/set/field_rules.h"

using namespace larder;
using namespace larder::tool;

namespace {

std::vector<ImportedRecipe> read(Format format, std::string_view text) {
  switch (format) {
    case Format::mealmaster: return parse_mealmaster(text, "fuzz");
    case Format::cooklang: return parse_cooklang(text, "fuzz");
    case Format::json: return parse_json_recipes(text, "fuzz");
  }
  return {};
}

// One text per recipe for Cooklang, one for all otherwise.
std::vector<std::string> exported(Format format, const std::vector<ExportedRecipe>& recipes) {
  switch (format) {
    case Format::mealmaster: return {export_mealmaster(recipes)};
    case Format::json: return {export_json(recipes)};
    case Format::cooklang: {
      std::vector<std::string> texts;
      for (auto& [name, text] : export_cooklang(recipes)) texts.push_back(std::move(text));
      return texts;
    }
  }
  return {};
}

bool valid_utf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const Utf8Char c = decode_utf8(bytes);
    if (c.status != Utf8Char::complete) return false;
    bytes.remove_prefix(static_cast<std::size_t>(c.length));
  }
  return true;
}

bool holds_control_byte(const ExportedRecipe& r) {
  for (int n = 1; n <= layout_last_line(r.full); ++n)
    for (char c : r.lines[static_cast<std::size_t>(n)])
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

bool breaks_a_rule(const ExportedRecipe& r) {
  const RecipeLines& l = r.lines;
  for (int n = 1; n <= kLastFieldLine; ++n)
    if (form_field_fault(n, l[static_cast<std::size_t>(n)]) ||
        (n <= kLastKeyLine && l[static_cast<std::size_t>(n)].empty()))
      return true;
  if (!r.full) return false;
  if (serves_fault(l[kServesLine])) return true;
  for (int n = kFirstIngredientLine; n <= kLastIngredientLine; ++n)
    if (ingredient_fault(l[static_cast<std::size_t>(n)])) return true;
  for (int n = kFirstInstructionLine; n <= kLastInstructionLine; ++n)
    if (step_fault(l[static_cast<std::size_t>(n)])) return true;
  return false;
}

// Deep nesting is the JSON reader's own concern (and target's), not this
// property's.
bool nested_deeply(std::string_view text) {
  int depth = 0;
  for (char c : text) {
    if (c == '[' || c == '{') ++depth;
    if (c == ']' || c == '}') --depth;
    if (depth > 200) return true;
  }
  return false;
}

void compare(const std::vector<ExportedRecipe>& recipes, Format format, const std::vector<std::string>& texts,
             Encoding encoding) {
  std::vector<ImportedRecipe> back;
  for (const std::string& t : texts)
    for (ImportedRecipe& r : read(format, decode_text(t, encoding, "export"))) back.push_back(std::move(r));
  if (back.size() != recipes.size()) {
    std::fprintf(stderr, "%s: %zu recipes exported, %zu read back\n", std::string(format_name(format)).c_str(),
                 recipes.size(), back.size());
    fuzz::fault("an export does not read back to as many recipes");
  }
  for (std::size_t k = 0; k < back.size(); ++k) {
    const Fitted f = fit_recipe(back[k], recipes[k].full, "FUZZ");
    if (!f.problems.empty()) {
      std::fprintf(stderr, "%s: %s\n", std::string(format_name(format)).c_str(), f.problems.front().c_str());
      fuzz::fault("import would refuse a recipe it read from an export");
    }
    for (int n = 1; n <= layout_last_line(recipes[k].full); ++n)
      if (as_stored(f.lines, n) != recipes[k].lines[static_cast<std::size_t>(n)]) {
        std::fprintf(stderr, "%s line %d: \"%s\" came back as \"%s\"\n", std::string(format_name(format)).c_str(), n,
                     cp437_to_utf8(recipes[k].lines[static_cast<std::size_t>(n)]).c_str(),
                     cp437_to_utf8(as_stored(f.lines, n)).c_str());
        fuzz::fault("a line does not come back from an export");
      }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const Format from = data[0] % 4 == 1 ? Format::cooklang : data[0] % 4 == 2 ? Format::json : Format::mealmaster;
  const bool full = (data[0] & 4) == 0;
  const std::string_view bytes = fuzz::as_text(data + 1, size - 1);
  if (from == Format::json && nested_deeply(bytes)) return 0;

  // What an import would add, as the records hold it.
  std::vector<ExportedRecipe> recipes;
  try {
    for (const ImportedRecipe& r : read(from, decode_text(bytes, Encoding::automatic, "fuzz"))) {
      // A few recipes say as much as many, in a fraction of the time.
      if (recipes.size() == 8) break;
      const Fitted f = fit_recipe(r, full, "FUZZ");
      if (!f.problems.empty()) continue;
      ExportedRecipe e{static_cast<int>(recipes.size()) + 1, {}, full};
      for (int n = 1; n <= layout_last_line(full); ++n) e.lines[static_cast<std::size_t>(n)] = as_stored(f.lines, n);
      // A recipe check would refuse is the import targets' to find.
      if (breaks_a_rule(e)) continue;
      recipes.push_back(std::move(e));
    }
  } catch (const std::exception&) {
    return 0;  // the first read's faults are the import targets' to find
  }

  std::vector<ExportedRecipe> in_cp437;
  for (const ExportedRecipe& r : recipes)
    if (!holds_control_byte(r)) in_cp437.push_back(r);
  for (Format to : {Format::mealmaster, Format::json, Format::cooklang}) {
    const std::vector<std::string> texts = exported(to, recipes);
    for (const std::string& t : texts)
      if (!valid_utf8(t)) fuzz::fault("an export is not valid UTF-8");
    compare(recipes, to, texts, Encoding::utf8);

    std::vector<std::string> bytes437;
    for (const std::string& t : exported(to, in_cp437)) {
      const std::optional<std::string> b = utf8_to_cp437(t);
      if (!b) fuzz::fault("an export has a character without a code page 437 form");
      for (char c : *b)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F)
          fuzz::fault("a code page 437 export holds a control byte");
      bytes437.push_back(*b);
    }
    compare(in_cp437, to, bytes437, Encoding::cp437);
  }
  return 0;
}
