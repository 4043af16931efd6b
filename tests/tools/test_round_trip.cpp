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
  l[16] = "2 CUP POTATOES, DICED";  // CUP with 2: not turned into CUPS
  l[17] = "1 C ONION";              // C alone is not a unit word here
  l[18] = "10/16 OZ BUTTER";
  l[19] = "";  // an empty line between groups
  l[20] = " FOR THE TOP";
  l[21] = "3 LG EGGS";
  l[22] = "1 FL OZ CREAM";
  l[23] = "4 TBSP";                                // a unit and nothing else
  l[32] = "Peel the potatoes.  Dice them small.";  // two blanks kept
  l[33] = "Fry.";                                  // would fit on the line before: a new paragraph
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

// Whether the export of the recipes carries lines as Larder holds them.
bool carries_lines(Format format, const std::vector<ExportedRecipe>& recipes) {
  switch (format) {
    case Format::mealmaster: return export_mealmaster(recipes).find("\nLine ") != std::string::npos;
    case Format::json: return export_json(recipes).find("\"Line ") != std::string::npos;
    case Format::cooklang:
      for (const auto& [name, text] : export_cooklang(recipes))
        if (text.find("\nline ") != std::string::npos) return true;
      return false;
  }
  return false;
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

// A plain recipe with one line changed, for the table below.
ExportedRecipe with_line(int line, const std::string& value) {
  ExportedRecipe r;
  r.record = 3;
  r.lines[1] = "PLAIN CAKE";
  for (int n = 2; n <= 5; ++n) r.lines[static_cast<std::size_t>(n)] = "CAKE";
  r.lines[15] = "8";
  r.lines[16] = "2 CUPS FLOUR";
  r.lines[17] = "1 CUP SUGAR";
  r.lines[32] = "Mix and bake.";
  r.lines[static_cast<std::size_t>(line)] = value;
  return r;
}

// Lines that a format's own form reads as something else (markup, an end
// line, a quantity, a duration, a second column) or trims: each recipe
// must still come back whole, through its text or the lines carried with
// it ("Line N"), and must not be refused. Where the formats named (m, j, c)
// can say it in their own form, they carry nothing.
TEST(RoundTrip, EveryLineComesBackInEveryFormatWithItsBlanks) {
  struct Case {
    int line;
    std::string value;
    std::string own_form;
    bool no_ingredients = false;
  };
  const Case cases[] = {
      {11, "1 HR", "mj"},  // a duration to Cooklang
      {11, "2H", "mj"},
      {12, "  HARVEST", "mjc"},  // leading blanks of a field
      {13, "\"QUOTED\"", "mjc"},
      {14, "- KEEPS: 2 DAYS #1", "mjc"},
      {15, "A", ""},     // Serves that is no number
      {16, "SALT", ""},  // a line another program stored
      {16,
       "\x90"
       "CLAIR",
       ""},  // ... with an accent: not a quantity
      {16, "0.5 CUP MILK", ""},
      {16, "  TWO BLANKS FIRST", ""},
      {17, "12 OZ  CHEESE", "c"},               // two blanks after the unit (MealMaster reads one)
      {17, " -DASHED", "j"},                    // a MealMaster continuation
      {17, " @AT #HASH ~TILDE {BRACE}", "mj"},  // Cooklang markup
      {17,
       "1 CR\x90"
       "ME FRA\x8c"
       "CHE \x90\x90\x90\x90\x90\x90 12",
       "mjc"},                                        // no second column: counted in characters
      {32, "350", "jc"},                              // a quantity after the ingredients
      {32, "MMMMM", "jc"},                            // a MealMaster end line
      {32, "MMMMM-----NEXT-----", "jc"},              // ... and header
      {32, "Title: not another recipe", "jc", true},  // a header line, where no ingredient stops it
      {32, "Yield : 2 loaves", "jc", true},
      {32, "  Indented by two.", ""},
      {32, "@at #hash ~{5%min} -- no comment", "mjc"},
      {32, ">> key word: FRIED", "mjc"},
      {32, "= Not a section", "mjc"},
      {32, "> Not a note", "mjc"},
      {32, "[- not a comment -]", "mj"},
      {32, "Key Word: BOILED", "mjc"},
      {33, "generously, then mix it  thoroughly well.", "mjc"},  // two blanks where MealMaster wraps
  };
  for (const Case& c : cases) {
    ExportedRecipe r = with_line(c.line, c.value);
    if (c.line == 33) r.lines[32] = "Heat the oven to 350 degrees and grease a tin";
    if (c.no_ingredients) r.lines[16] = r.lines[17] = "";
    for (Format format : {Format::mealmaster, Format::json, Format::cooklang}) {
      SCOPED_TRACE(std::string(format_name(format)) + " line " + std::to_string(c.line) + ": " + c.value);
      const std::vector<ImportedRecipe> back = read_back(format, {r, r});
      ASSERT_EQ(back.size(), 2u);
      for (const ImportedRecipe& b : back) {
        const Fitted f = fit_recipe(b, true, "OTHER");
        EXPECT_TRUE(f.problems.empty()) << f.problems.front();
        for (int n = 1; n <= 50; ++n)
          EXPECT_EQ(as_stored(f.lines, n), r.lines[static_cast<std::size_t>(n)]) << "line " << n;
      }
      const bool own = c.own_form.find(format_name(format)[0]) != std::string::npos;
      EXPECT_EQ(carries_lines(format, {r}), !own);
    }
  }
}

}  // namespace
}  // namespace larder::tool
