// The three readers on the small collections in tests/fixtures/import, and
// the decoding of a source's bytes.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "tools/import/imported.h"
#include "tools/import/recipe_fitting.h"

namespace larder::tool {
namespace {

std::string collection(const std::string& name) {
  return test::read_file(std::filesystem::path(LARDER_SOURCE_DIR) / "tests" / "fixtures" / "import" / name);
}

// Both ends are included: 16 to 26 gives eleven strings, and a first above last gives none. The
// numbers index RecipeLines directly, so the caller must keep them within its size.
std::vector<std::string> lines_of(const RecipeLines& l, int first, int last) {
  std::vector<std::string> out;
  for (int n = first; n <= last; ++n) out.push_back(l[static_cast<std::size_t>(n)]);
  return out;
}

TEST(ImportMealMaster, BothHeadersTwoColumnsHeadingsContinuationsAndChatterBetween) {
  const std::vector<ImportedRecipe> r = parse_mealmaster(collection("awkward.mmf"), "awkward.mmf");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].line, 7);
  EXPECT_EQ(r[1].line, 39);
  // The original starts at the header line itself, and the next check shows that it keeps the
  // closing MMMMM with its newline.
  EXPECT_EQ(r[0].original.substr(0, 44), "MMMMM----- Recipe via an old kitchen program");
  EXPECT_EQ(r[0].original.substr(r[0].original.size() - 6), "MMMMM\n");

  Fitted soup = fit_recipe(r[0], true, "AWKWARD");
  ASSERT_EQ(soup.problems.size(), 1u);  // the continued parsnip line is too long
  // The width applies to unit and text without the quantity: LB PARSNIPS, PEELED AND CUT takes 27
  // columns, and INTO with its blank would make 32, past 28. So the text breaks before INTO, while
  // the problem quotes all 39 columns.
  EXPECT_EQ(soup.problems[0],
            "ingredient 3: the text is longer than 28 columns: LB PARSNIPS, PEELED AND CUT INTO CHUNKS");
  // The long text goes on over a line of its own, as MealMaster's did.
  const std::vector<std::string> ingredients = {"2 TBSP BUTTER",
                                                "1 LG ONION, CHOPPED",
                                                "1-1/2 LB PARSNIPS, PEELED AND CUT",
                                                " -INTO CHUNKS",
                                                "2 RIPE PEARS, CORED",
                                                "1/2 TSP GROUND NUTMEG",
                                                "4 CUPS VEGETABLE STOCK",
                                                " SALT AND PEPPER",
                                                " GARNISH",
                                                "1/4 CUP TOASTED WALNUTS",
                                                ""};
  // Ingredients start at lines[16]. One without a quantity begins with a blank, and so does the
  // GARNISH heading. The range runs one entry past the walnuts, so a stray extra ingredient fails
  // the check too.
  EXPECT_EQ(lines_of(soup.lines, 16, 26), ingredients);
  const std::vector<std::string> steps = {"Melt the butter in a large pot and soften the",
                                          "onion for five minutes without letting it",
                                          "brown.",
                                          "Add the parsnips, pears and nutmeg, then the",
                                          "stock. Simmer until the parsnips are very",
                                          "tender, about 25 minutes.",
                                          "",  // two blank lines in the source
                                          "Blend until smooth, season and serve with the",
                                          "walnuts on top.",
                                          ""};
  // The method starts at lines[32] and fits a width of 47: "brown." with its blank would take the
  // second line from 41 columns to 48, so it wraps. A new paragraph starts a new line without an
  // empty one before it.
  EXPECT_EQ(lines_of(soup.lines, 32, 41), steps);
  // AWKWARD, the third argument of fit_recipe, is stored in lines[5] here. The bread below gets
  // the same argument but stores the name found in its own text, so the argument is a fallback.
  EXPECT_EQ(lines_of(soup.lines, 1, 15),
            (std::vector<std::string>{"PARSNIP AND PEAR SOUP", "BUTTER", "SIMMERED", "VEGETARIAN", "AWKWARD", "", "",
                                      "6", "", "1", "", "AUTUMN", "LOW-FAT", "", "6"}));

  const Fitted bread = fit_recipe(r[1], true, "AWKWARD");
  EXPECT_TRUE(bread.problems.empty());
  // The left column first, then the right one.
  EXPECT_EQ(lines_of(bread.lines, 16, 21),
            (std::vector<std::string>{"2 CUPS FLOUR", "1 TSP BAKING POWDER", "2 TBSP OIL", "1 TSP SALT",
                                      "3/4 CUP YOGURT", ""}));
  EXPECT_EQ(bread.lines[5], "NEIGHBOUR INES");  // from the last paragraph, not an instruction
  EXPECT_EQ(bread.lines[4], "INDIAN");
  EXPECT_EQ(bread.lines[13], "BREADS");
  EXPECT_EQ(bread.lines[15], "4");
  EXPECT_EQ(lines_of(bread.lines, 32, 35),
            (std::vector<std::string>{"Mix everything into a soft dough, roll thin and",
                                      "cook in a dry hot pan for two minutes a side.", "", ""}));
}

TEST(ImportCooklang, MetadataIngredientsCookwareTimersCommentsSectionsAndNotes) {
  const std::vector<ImportedRecipe> r = parse_cooklang(collection("supper.cook"), "supper.cook");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].left_out, std::vector<std::string>{"description"});
  const Fitted f = fit_recipe(r[0], true, "SUPPER");
  // The streamed operand is evaluated only when the check fails, which is when problems has a
  // first entry; front() on an empty vector would be undefined.
  EXPECT_TRUE(f.problems.empty()) << f.problems.front();
  EXPECT_EQ(lines_of(f.lines, 1, 15),
            (std::vector<std::string>{"CHARRED LEEK TOASTS", "LEEKS", "TOASTED", "VEGETARIAN", "TOMAS BRILL", "", "3",
                                      "", "", "", "0:25", "", "QUICK", "", "2"}));
  // A section heading is written twice: in capitals behind a blank among the ingredients, and in
  // its own case among the steps, as the next check shows.
  EXPECT_EQ(lines_of(f.lines, 16, 22), (std::vector<std::string>{"2 LG LEEKS", " ASSEMBLY", "2 SLICES SOURDOUGH BREAD",
                                                                 "1 TSP MUSTARD", "50 G CHEDDAR", " SALT", ""}));
  EXPECT_EQ(
      lines_of(f.lines, 32, 39),
      (std::vector<std::string>{
          "Trim leeks and slice them in half lengthways.", "Char the leeks in a dry cast iron pan for 6",
          "minutes, turning once.", "Assembly", "Toast sourdough bread, spread with mustard and",
          "pile the leeks on top; finish with cheddar and", "a pinch of salt.", "Good with a sharp green salad."}));
}

TEST(ImportJson, GraphSectionsYieldsDurationsAndWhatHasNoPlace) {
  const std::vector<ImportedRecipe> r = parse_json_recipes(collection("graph.json"), "graph.json");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].line, 7);
  EXPECT_EQ(r[0].left_out, std::vector<std::string>{"description"});
  const Fitted f = fit_recipe(r[0], true, "GRAPH");
  EXPECT_TRUE(f.problems.empty()) << f.problems.front();
  EXPECT_EQ(lines_of(f.lines, 1, 15),
            (std::vector<std::string>{"GLAZED LEMON LOAF", "SELF-RAISING FLOUR", "BAKED", "BRITISH", "WREN HALLOWAY",
                                      "", "", "7", "", "1", "1:15", "", "LEMON, LOAF CAKE", "", "10"}));
  // The 0.33 stays in the text as a decimal, so its entry begins with the blank of an ingredient
  // without a quantity; 3/4 and 1-1/2 are stored as quantities.
  EXPECT_EQ(lines_of(f.lines, 16, 20), (std::vector<std::string>{"1-1/2 CUPS SELF-RAISING FLOUR", "3/4 CUP SUGAR",
                                                                 "2 LG EGGS", " ZEST OF 2 LEMONS", " 0.33 CUP MILK"}));
  EXPECT_EQ(f.lines[32], "Loaf");
  // F8 is the degree sign in code page 437. The literal is split before the F because a hex escape
  // takes in every hex digit after it, and F8F would be too large for a char.
  EXPECT_EQ(f.lines[33],
            "Heat the oven to 350\xF8"
            "F and line a loaf tin.");
  EXPECT_EQ(f.lines[36], "Glaze");
}

TEST(ImportJson, AnArrayInAPageAndTypesAsArrays) {
  const std::vector<ImportedRecipe> r = parse_json_recipes(collection("page.html"), "page.html");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].line, 7);
  EXPECT_EQ(r[1].line, 11);
  const Fitted rice = fit_recipe(r[0], true, "PAGE");
  EXPECT_EQ(rice.lines[15], "3");
  EXPECT_EQ(lines_of(rice.lines, 32, 33),
            (std::vector<std::string>{"Cook the rice in the stock.", "Stir in the chopped coriander."}));
  const Fitted peas = fit_recipe(r[1], true, "PAGE");
  EXPECT_EQ(peas.lines[3], "FRIED");
  EXPECT_EQ(peas.lines[7], "5");
  EXPECT_EQ(peas.lines[8], "5");
  EXPECT_EQ(peas.lines[16], "1 CAN CHICKPEAS");
}

TEST(ImportJson, BadJsonNamesTheFileAndLine) {
  try {
    parse_json_recipes("{\n  \"@type\": \"Recipe\",\n  \"name\": oops\n}", "bad.json");
    // Without this a parser that threw nothing would pass the test with no check run.
    FAIL() << "no error";
  } catch (const ImportError& e) {
    // Only the 27 characters up to the last colon are compared, which leaves the wording of the
    // detail after it free.
    EXPECT_EQ(std::string(e.what()).substr(0, 27), "bad.json:3: not valid JSON:") << e.what();
  }
}

TEST(Decoding, CodePagesAndDetectedUtf8) {
  struct Case {
    std::string bytes;
    Encoding encoding;
    std::string want;
  };
  // An 82 with no lead byte before it cannot be UTF-8, hence the fallback in the second row. The
  // last row loses the byte order mark, the carriage return and the final 1A, the end-of-file byte
  // of DOS text.
  const Case cases[] = {
      {"Caf\xC3\xA9", Encoding::automatic, "Caf\xC3\xA9"},            // valid UTF-8 is taken as it is
      {"Caf\x82 \xAB", Encoding::automatic, "Caf\xC3\xA9 \xC2\xBD"},  // otherwise code page 437
      {"Caf\xE9", Encoding::latin1, "Caf\xC3\xA9"},
      {"\x93quoted\x94", Encoding::windows1252, "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
      {"\xEF\xBB\xBFplain\r\nline\x1A", Encoding::automatic, "plain\r\nline"},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_text(c.bytes, c.encoding, "f"), c.want) << c.bytes;
}

TEST(Decoding, ABadByteNamesTheFileLineAndByte) {
  // One input serves all four rows: its third line holds abcd, then FF at column 5, 81 at 6 and 01
  // at 7. UTF-8 stops at FF; Windows-1252 and Latin-1 accept FF but not 81; code page 437 has
  // characters for both and stops at 01.
  const std::pair<Encoding, const char*> cases[] = {
      {Encoding::utf8, "f.mmf:3: byte 0xFF at column 5 is not valid UTF-8"},
      {Encoding::windows1252, "f.mmf:3: byte 0x81 at column 6 is not used in Windows-1252"},
      {Encoding::latin1, "f.mmf:3: byte 0x81 at column 6 is a control character in Latin-1"},
      {Encoding::cp437, "f.mmf:3: byte 0x01 at column 7 is a control character"},
  };
  for (const auto& [encoding, want] : cases) {
    try {
      decode_text("one\ntwo\nabcd\xFF\x81\x01", encoding, "f.mmf");
      FAIL() << want;
    } catch (const ImportError& e) {
      EXPECT_EQ(std::string(e.what()), want);
    }
  }
}

TEST(Guessing, TheFormatFromTheNameOrTheText) {
  // The name x.txt settles nothing, so the text has to decide; the empty text with x.cook is the
  // opposite case. With no sign from either the result is nullopt, not a default format.
  EXPECT_EQ(guess_format(collection("awkward.mmf"), "x.txt"), Format::mealmaster);
  EXPECT_EQ(guess_format(collection("supper.cook"), "x.txt"), Format::cooklang);
  EXPECT_EQ(guess_format("", "x.cook"), Format::cooklang);
  EXPECT_EQ(guess_format(collection("graph.json"), "x.txt"), Format::json);
  EXPECT_EQ(guess_format(collection("page.html"), "x.html"), Format::json);
  EXPECT_EQ(guess_format("just some words", "notes.txt"), std::nullopt);
}

}  // namespace
}  // namespace larder::tool
