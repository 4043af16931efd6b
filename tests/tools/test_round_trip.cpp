// Lines a Larder user may well have typed, exported in each format and read
// back: the same lines come back.
#include <gtest/gtest.h>

#include "tools/export/exports.h"
#include "tools/import/imported.h"
#include "tools/import/recipe_fitting.h"

namespace larder::tool {
namespace {

ExportedRecipe awkward() {
  ExportedRecipe r;
  r.record = 12;
  RecipeLines& l = r.lines;
  l[1] = "GRANDMA'S \"BEST\" HASH";
  l[2] = "POTATOES";
  l[3] = "FRIED";
  l[4] = "NORDIC";  // no cuisine word, and it must stay
  l[5] = "NOTES: KITCHEN #2";
  l[6] = "";
  l[7] = "111";
  l[8] = "53";
  l[9] = "14";
  l[10] = "3";
  l[11] = "2";
  l[12] = "";
  l[13] = "";
  l[14] = "- KEEPS: 2 DAYS, COLD";
  l[15] = "2-3";
  l[16] = "2 CUP POTATOES, DICED";      // CUP with 2: not turned into CUPS
  l[17] = "1 C ONION";                  // C alone is not a unit word here
  l[18] = "10/16 OZ BUTTER";
  l[19] = "";                           // an empty line between groups
  l[20] = " FOR THE TOP";
  l[21] = "3 LG EGGS";
  l[22] = "1 FL OZ CREAM";
  l[23] = "4 TBSP";                     // a unit and nothing else
  l[32] = "Peel the potatoes.  Dice them small.";  // two blanks kept
  l[33] = "Fry.";                       // would fit on the line before: a new paragraph
  l[34] = "";
  l[35] = "";
  l[36] = "Add the eggs and cook without stirring until";
  l[37] = "the whites are set; serve from the pan at once.";
  return r;
}

std::vector<ImportedRecipe> read_back(Format format, const std::vector<ExportedRecipe>& recipes) {
  switch (format) {
    case Format::mealmaster: return parse_mealmaster(export_mealmaster(recipes), "x");
    case Format::json: return parse_json_recipes(export_json(recipes), "x");
    case Format::cooklang: {
      std::vector<ImportedRecipe> out;
      for (const auto& [name, text] : export_cooklang(recipes))
        for (ImportedRecipe& r : parse_cooklang(text, name)) out.push_back(std::move(r));
      return out;
    }
  }
  return {};
}

TEST(RoundTrip, AwkwardLinesComeBackInEveryFormat) {
  const ExportedRecipe r = awkward();
  for (Format format : {Format::mealmaster, Format::json, Format::cooklang}) {
    const std::vector<ImportedRecipe> back = read_back(format, {r, r});
    ASSERT_EQ(back.size(), 2u) << format_name(format);
    const Fitted f = fit_recipe(back[1], true, "OTHER");
    EXPECT_TRUE(f.problems.empty()) << format_name(format) << ": " << f.problems.front();
    for (int n = 1; n <= 50; ++n)
      EXPECT_EQ(f.lines[static_cast<std::size_t>(n)], r.lines[static_cast<std::size_t>(n)])
          << format_name(format) << " line " << n;
  }
}

}  // namespace
}  // namespace larder::tool
