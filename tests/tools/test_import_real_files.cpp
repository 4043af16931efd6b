// Recipes as real files write them: MealMaster's two columns, recipes
// without header lines, metadata with any blanks, code pages told apart,
// accented letters, web pages, and the values that once ended an import.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "tools/import/durations.h"
#include "tools/import/imported.h"
#include "tools/import/recipe_fitting.h"

namespace larder::tool {
namespace {

std::vector<std::string> lines_of(const RecipeLines& l, int first, int last) {
  std::vector<std::string> out;
  for (int n = first; n <= last; ++n) out.push_back(l[static_cast<std::size_t>(n)]);
  return out;
}

// The quantity is right-aligned in 7 columns, the unit left-aligned in 2, and the text starts at
// column 12: 2, c and Flour give 16 characters. The buffer holds 63 bytes and snprintf cuts off
// the rest.
std::string column(const std::string& quantity, const std::string& unit, const std::string& text) {
  char line[64];
  std::snprintf(line, sizeof line, "%7s %-2s %s", quantity.c_str(), unit.c_str(), text.c_str());
  return line;
}

// Padded to a width in characters, as a MealMaster program pads.
std::string padded(std::string s, std::size_t width) {
  std::size_t characters = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so Crème fraîche
  // adds 13 for its 15 bytes. Counting bytes would put the second column two places too far left.
  for (char c : s) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  // The comparison comes first because the subtraction is unsigned: for text wider than the column
  // it would wrap to a huge count instead of giving no padding.
  return s + std::string(width > characters ? width - characters : 0, ' ');
}

// The second column at column 42 (MealMaster's own) or 41; continuation
// lines in either column; accented text before it counted in characters.
TEST(ImportMealMaster, TwoColumnsAtColumn42Or41) {
  // The value is the number of characters before the second column, so 41 starts it at column 42
  // and 40 at column 41.
  for (const std::size_t second : {41u, 40u}) {
    // The dash lines have no quantity or unit and continue the ingredient above them in their own
    // column: cold joins the cream, melted the butter. Egg stands alone on the left below them and
    // must still be listed before the right column.
    const std::string text = "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: Scones\n\n" +
                             padded(column("2", "c", "Flour"), second) + column("1", "ts", "Salt") + "\n" +
                             padded(column("1", "c", "Cr\u00E8me fra\u00EEche"), second) + column("3", "tb", "Butter") +
                             "\n" + padded(column("", "", "-cold"), second) + column("", "", "-melted") + "\n" +
                             column("1", "lg", "Egg") + "\n\n  Mix and bake.\n\nMMMMM\n";
    const std::vector<ImportedRecipe> r = parse_mealmaster(text, "s.mmf");
    ASSERT_EQ(r.size(), 1u) << second;
    const Fitted f = fit_recipe(r[0], true, "");
    EXPECT_TRUE(f.problems.empty()) << second << ": " << f.problems.front();
    // Down the left column, then down the right one.
    EXPECT_EQ(lines_of(f.lines, 16, 21),
              (std::vector<std::string>{"2 CUPS FLOUR",
                                        "1 CUP CR\x8AME FRA\x8C"
                                        "CHE COLD",
                                        "1 LG EGG", "1 TSP SALT", "3 TBSP BUTTER MELTED", ""}))
        << second;
    EXPECT_EQ(f.lines[32], "Mix and bake.");
  }
}

TEST(ImportMealMaster, WithoutHeaderLinesAndMetadataWithAnyBlanks) {
  // Neither recipe has a header or closing line, so a Title line has to begin one and end the one
  // before it. The first Categories line ends in a comma and goes on in the next line.
  const std::string text =
      "From: a friend\n\n"
      "      Title: Aunt Sally's Stew\n"
      " Categories: Main dish,Stews,\n"
      "             Winter\n"
      "    Recipe   By     :     Aunt   Sally\n"
      "     Source :  The Family Book\n"
      "       Date:   1994-03-02\n"
      "      Yield: 4\n\n"
      "      1 lb Beef\n      2    Carrots\n\n  Stew it all.\n\n"
      "Title: Plain Rice\n\n      1 c  Rice\n\n  Boil.\n";
  const std::vector<ImportedRecipe> r = parse_mealmaster(text, "b.mmf");
  ASSERT_EQ(r.size(), 2u);
  // This is the Title line; the From line above it belongs to no recipe.
  EXPECT_EQ(r[0].line, 3);
  EXPECT_EQ(r[0].authors, (std::vector<std::string>{"Aunt Sally", "The Family Book"}));
  EXPECT_EQ(r[0].categories, (std::vector<std::string>{"Main dish", "Stews", "Winter"}));
  const Fitted stew = fit_recipe(r[0], true, "B");
  EXPECT_TRUE(stew.problems.empty()) << stew.problems.front();
  // The categories are spread out: Winter goes to lines[12] and Stews to lines[13], behind the
  // date. BEEF in lines[2] is the first ingredient without its amount, and UNKNOWN stands where
  // the source names no cuisine.
  EXPECT_EQ(lines_of(stew.lines, 1, 18),
            (std::vector<std::string>{"AUNT SALLY'S STEW", "BEEF", "STEWED", "UNKNOWN", "AUNT SALLY, THE FAMILY BOOK",
                                      "", "", "3", "", "", "", "WINTER", "DATE: 1994-03-02, STEWS", "", "4",
                                      "1 LB BEEF", "2 CARROTS", ""}));
  EXPECT_EQ(lines_of(stew.lines, 32, 33), (std::vector<std::string>{"Stew it all.", ""}));
  EXPECT_EQ(r[1].title, "Plain Rice");
  EXPECT_EQ(r[1].paragraphs, std::vector<std::string>{"Boil."});
}

TEST(Decoding, AutoTellsCodePage437FromLatin1AndWindows1252) {
  struct Case {
    const char* bytes;
    Encoding told;
    const char* text;
  };
  // The same words come in different bytes, so the bytes must decide. E9 is é in Latin-1 but a
  // Greek letter in code page 437, where é is 82. The bytes 92 to 96 are control characters in
  // Latin-1 and punctuation in Windows-1252. CD is a box line in code page 437 and Í in Latin-1.
  const Case cases[] = {
      {"P\xE2t\xE9 at 350\xB0"
       "F",
       Encoding::latin1, "P\u00E2t\u00E9 at 350\u00B0F"},
      {"P\x83t\x82 at 350\xF8"
       "F",
       Encoding::cp437, "P\u00E2t\u00E9 at 350\u00B0F"},
      {"Mom\x92s \x93"
       "best\x94 pie \x96 caf\xE9",
       Encoding::windows1252, "Mom\u2019s \u201Cbest\u201D pie \u2013 caf\u00E9"},
      {"\xCD\xCD\xCD\xCD\xCD\xCD Caf\x82 \xCD\xCD\xCD\xCD\xCD\xCD", Encoding::cp437,
       "\u2550\u2550\u2550\u2550\u2550\u2550 Caf\u00E9 \u2550\u2550\u2550\u2550\u2550\u2550"},
      {"K\xE4sesp\xE4tzle und Jalape\xF1o", Encoding::latin1, "K\u00E4sesp\u00E4tzle und Jalape\u00F1o"},
      {"K\x84sesp\x84tzle und Jalape\xA4o", Encoding::cp437, "K\u00E4sesp\u00E4tzle und Jalape\u00F1o"},
      {"Caf\xC3\xA9", Encoding::utf8, "Caf\u00E9"},
  };
  for (const Case& c : cases) {
    // No row expects automatic, so the check on used fails if decode_text does not report its
    // choice.
    Encoding used = Encoding::automatic;
    EXPECT_EQ(decode_text(c.bytes, Encoding::automatic, "f", &used), c.text) << c.bytes;
    EXPECT_EQ(encoding_name(used), encoding_name(c.told)) << c.bytes;
  }
}

// A recipe with one step and no ingredients raises no problem or note of its own, so what the
// tests below compare comes from the title or the fields they set.
ImportedRecipe named(const std::string& title) {
  ImportedRecipe r;
  r.title = title;
  r.paragraphs = {"Stir."};
  return r;
}

// Capitals where code page 437 has them, a letter without one kept as it
// is, a key's accented first letters sorted by their base letters (said in
// the notes), and a character with no form transliterated (a problem).
TEST(Fitting, AccentedLettersAndCharactersWithoutAForm) {
  struct Case {
    const char* title;
    const char* name;
    std::vector<std::string> problems;
    std::vector<std::string> notes;
  };
  // Accents go from the first two letters here: â, second in Pâté, becomes A, while è, third in
  // Crème, stays. Names hold code page 437 bytes, problems and notes UTF-8. Capitals come before
  // the look-up, so œ is reported as U+0152. U+2190, U+266A and U+25D9 are the pictures code page
  // 437 draws for the control bytes 1B, 0D and 0A, and they are reported as having no form.
  const Case cases[] = {
      {"Jalape\u00F1o K\u00E4sesp\u00E4tzle Caf\u00E9", "JALAPE\xA5O K\x8ESESP\x8ETZLE CAF\x90", {}, {}},
      {"Cr\u00E8me Br\u00FBl\u00E9e",
       "CR\x8AME BR\x96L\x90"
       "E",
       {},
       {}},
      {"\u00C9lodie's Tart",
       "ELODIE'S TART",
       {},
       {"Name \u00C9LODIE'S TART is stored as ELODIE'S TART, so that it sorts by its first letters"}},
      {"P\u00E2t\u00E9",
       "PAT\x90",
       {},
       {"Name P\u00E2T\u00C9 is stored as PAT\u00C9, so that it sorts by its first letters"}},
      {"\u00C6bleskiver",
       "AEBLESKIVER",
       {},
       {"Name \u00C6BLESKIVER is stored as AEBLESKIVER, so that it sorts by its first letters"}},
      {"B\u0153uf\tEn Daube",
       "BOEUF EN DAUBE",
       {"Name: the character \u0152 (U+0152) has no code page 437 form; written as OE"},
       {}},
      {"Pie \u2190 \u266A \u25D9",
       "PIE <- ? ?",
       {"Name: the character \u2190 (U+2190) has no code page 437 form; written as <-",
        "Name: the character \u266A (U+266A) has no code page 437 form; written as ?",
        "Name: the character \u25D9 (U+25D9) has no code page 437 form; written as ?"},
       {}},
      {"Esc\x1B[1m", "ESC?[1M", {"Name: the character U+001B has no code page 437 form; written as ?"}, {}},
  };
  for (const Case& c : cases) {
    const Fitted f = fit_recipe(named(c.title), true, "");
    EXPECT_EQ(f.lines[1], c.name) << c.title;
    EXPECT_EQ(f.problems, c.problems) << c.title;
    EXPECT_EQ(f.notes, c.notes) << c.title;
  }
  // The Source from a file name is made code page 437 capitals as well.
  EXPECT_EQ(fit_recipe(named("Pie"), true, "Cr\u00E8me br\u00FBl\u00E9e").lines[5],
            "CR\x8AME BR\x96L\x90"
            "E");
}

TEST(Fitting, AKeyOfDigitsOnlyGetsTheDefaultAndGoesToTheComments) {
  ImportedRecipe r = named("Pie");
  // Each pair is an index into lines and the raw text for it. 1234 gives way to UNKNOWN whole,
  // while \Nordic loses only its backslash; both raw texts are kept in lines[13], in capitals.
  r.fields = {{3, "1234"}, {4, "\\Nordic"}, {6, "\\x"}};
  const Fitted f = fit_recipe(r, true, "");
  EXPECT_EQ(f.lines[3], "UNKNOWN");
  EXPECT_EQ(f.lines[4], "NORDIC");
  EXPECT_EQ(f.lines[6], " \\X");  // a backslash first would read back as empty
  EXPECT_EQ(f.lines[13], "1234, \\NORDIC");
  // The text for lines[6] is not among the problems, since it is stored whole behind a blank.
  EXPECT_EQ(f.problems,
            (std::vector<std::string>{"Key Word 1234 holds no letter; UNKNOWN stored, the text put in the comments",
                                      "Cuisine does not begin with a letter: \\NORDIC became NORDIC"}));
}

TEST(ImportJson, EntitiesReferencesEveryAuthorAndCookingMethod) {
  // Entities come in three forms: named, decimal and hex. The authors and the second step are only
  // @id references, which have to be looked up among the other members of @graph.
  const std::string page =
      "<html><head><title>Feta &amp; Herb</title>\n<script type=\"application/ld+json\">\n"
      "{\"@context\":\"https://schema.org\",\"@graph\":[\n"
      " {\"@type\":\"Person\",\"@id\":\"#ada\",\"name\":\"Ada Field\"},\n"
      " {\"@type\":\"Person\",\"@id\":\"#bo\",\"name\":\"Bo Brant\"},\n"
      " {\"@type\":\"HowToStep\",\"@id\":\"#s2\",\"text\":\"Bake for 10&ndash;12 minutes at 200&#176;C &#x2014; no "
      "more.\"},\n"
      " {\"@type\":\"Recipe\",\"name\":\"Feta &amp; Herb Parcels\",\"author\":[{\"@id\":\"#ada\"},{\"@id\":\"#bo\"}],\n"
      "  \"cookingMethod\":\"Roasting\",\"recipeYield\":\"4\",\n"
      "  \"recipeIngredient\":[\"200 g feta &amp; ricotta\"],\n"
      "  \"recipeInstructions\":[{\"@type\":\"HowToStep\",\"text\":\"Wrap &quot;tightly&quot;.\"},{\"@id\":\"#s2\"}]}\n"
      "]}\n</script></head></html>\n";
  const std::vector<ImportedRecipe> r = parse_json_recipes(page, "p.html");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].authors, (std::vector<std::string>{"Ada Field", "Bo Brant"}));
  EXPECT_EQ(r[0].paragraphs, (std::vector<std::string>{"Wrap \"tightly\".",
                                                       "Bake for 10\u201312 minutes at 200\u00B0C \u2014 no more."}));
  const Fitted f = fit_recipe(r[0], true, "");
  EXPECT_EQ(f.lines[1], "FETA & HERB PARCELS");
  EXPECT_EQ(f.lines[3], "ROASTED");  // cookingMethod, as a verb
  EXPECT_EQ(f.lines[5], "ADA FIELD, BO BRANT");
  EXPECT_EQ(f.lines[16], "200 G FETA & RICOTTA");
  // An author with no room in the Source is named in the notes.
  ImportedRecipe many = r[0];
  // The two names stored take 19 columns; this one, with its comma and blank, would make 46. The
  // stew's two authors above still fit at 27.
  many.authors.push_back("Constance Wetherby-Smythe");
  EXPECT_EQ(
      fit_recipe(many, true, "").notes,
      std::vector<std::string>{"Source holds ADA FIELD, BO BRANT; no room for the author CONSTANCE WETHERBY-SMYTHE"});
}

TEST(ImportJson, ValuesThatCannotBeReadAreNamedAndTheRecipeGoesOn) {
  // 1E400 is past the largest double, about 1.8E308, and so are 400 nines; PT.M has the shape of a
  // duration but no digit. If one of them threw, both recipes would be lost.
  const std::string text =
      "[{\"@type\":\"Recipe\",\"name\":\"Big\",\"recipeYield\":1E400,\"totalTime\":\"PT.M\"},\n"
      " {\"@type\":\"Recipe\",\"name\":\"Small\",\"cookTime\":\"PT" +
      std::string(400, '9') + "M\"}]";
  const std::vector<ImportedRecipe> r = parse_json_recipes(text, "b.json");
  ASSERT_EQ(r.size(), 2u);
  // The duration is listed before the number although the yield stands first in the text;
  // comparing whole vectors pins that order.
  EXPECT_EQ(r[0].unread, (std::vector<std::string>{"totalTime PT.M is not a duration; left out",
                                                   "the number 1E400 on line 1 is out of range; read as text"}));
  EXPECT_EQ(r[0].yield, "1E400");
  EXPECT_FALSE(r[1].minutes);
  EXPECT_EQ(r[1].unread.size(), 2u);
  const std::vector<ImportedRecipe> cook =
      parse_cooklang("---\ntime: .. hours\nprep time: PT.M\n---\nStir.\n", "t.cook");
  EXPECT_EQ(cook[0].unread, (std::vector<std::string>{"time .. hours is not a time; left out",
                                                      "prep time PT.M is not a time; left out"}));
  EXPECT_EQ(cook[0].paragraphs, std::vector<std::string>{"Stir."});
  // Nesting past any recipe's is refused before it is parsed.
  try {
    // The leading newline puts the brackets on the second line, so the message also shows that
    // lines are counted. A parser that recursed once per bracket could run out of stack at 40000
    // levels.
    parse_json_recipes("\n" + std::string(40000, '[') + std::string(40000, ']'), "deep.json");
    FAIL() << "no error";
  } catch (const ImportError& e) {
    EXPECT_EQ(std::string(e.what()), "deep.json:2: not read: the JSON is nested more than 64 deep");
  }
}

TEST(Durations, NoNumberAndNoSizeEndsAReading) {
  // Days and hours add up in minutes: P1DT2H is 1440 + 120 = 1560. Twenty nines fit a double but
  // no int, and 400 nines not even a double, so each limit has its own row. Unreadable text gives
  // nullopt, not 0, which could pass for a real duration.
  const std::pair<std::string, std::optional<int>> cases[] = {{"PT1H30M", 90},
                                                              {"P1DT2H", 1560},
                                                              {"PT.M", std::nullopt},
                                                              {"PT..5M", std::nullopt},
                                                              {"P99999999999999999999DT1H", std::nullopt},
                                                              {"PT" + std::string(400, '9') + "M", std::nullopt},
                                                              {".. hours", std::nullopt},
                                                              {"1h 30m", 90},
                                                              {std::string(400, '9') + " minutes", std::nullopt},
                                                              {"1E400 minutes", std::nullopt}};
  for (const auto& [text, want] : cases) EXPECT_EQ(loose_minutes(text), want) << text;
}

}  // namespace
}  // namespace larder::tool
