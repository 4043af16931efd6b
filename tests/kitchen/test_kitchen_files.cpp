/*
 * Checks the readers of the kitchen's text files: synonyms, pantry, aisles and densities. The
 * tests begin with the splitting of text into numbered, capitalized lines, then cover the errors
 * that name a bad line, and then what each reader returns for good input. Lookups are tried with
 * singular and plural names, since an entry under one form is found under the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kitchen/aisles.h"
#include "kitchen/amount_text.h"
#include "kitchen/densities.h"
#include "kitchen/kitchen_file.h"
#include "kitchen/pantry.h"
#include "kitchen/synonyms.h"

namespace larder {
namespace {

TEST(KitchenFiles, LinesAreCapitalsWithoutCommentsOrBlankLines) {
  const std::vector<KitchenFileLine> lines =
      kitchen_file_lines("\xEF\xBB\xBF# my pantry\r\n\r\n  olive   oil\t2 cups \nSalt\n   # not here either\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].text, "OLIVE OIL 2 CUPS");
  EXPECT_EQ(lines[1].number, 4);
  EXPECT_EQ(lines[1].text, "SALT");
  // Text is stored as the recipes hold it, in code page 437.
  EXPECT_EQ(kitchen_file_lines("cr\xC3\xA8me fra\xC3\xAE"
                               "che")[0]
                .text,
            "CR\x8A"
            "ME FRA\x8C"
            "CHE");
}

// The line and reason of the KitchenFileError a read throws.
std::string failure(const std::function<void()>& read) {
  // Other exception types are not caught here and fail the calling test. A read that succeeds
  // gives "no error", which matches none of the expected messages.
  try {
    read();
  } catch (const KitchenFileError& e) {
    return std::to_string(e.line) + ": " + e.reason;
  }
  return "no error";
}

TEST(KitchenFiles, BadLinesAreNamedByNumber) {
  EXPECT_EQ(failure([] { kitchen_file_lines("ok\n\xFF\n"); }), "2: not UTF-8, or a character the recipes cannot hold");
  EXPECT_EQ(failure([] { read_synonyms("SCALLION = GREEN ONION\nLEEK\n"); }), "2: a synonym is written NAME = NAME");
  EXPECT_EQ(failure([] { read_synonyms("A = B\n = C\n"); }), "2: a synonym is written NAME = NAME");
  // The plural counts as the same name, so the second line is a duplicate although its spelling
  // differs.
  EXPECT_EQ(failure([] { read_synonyms("SCALLION = GREEN ONION\nSCALLIONS = ONION\n"); }),
            "2: SCALLIONS has a synonym already");
  EXPECT_EQ(failure([] { read_pantry("FLOUR 5 BUCKETS\n"); }), "1: \"BUCKETS\" is no unit");
  EXPECT_EQ(failure([] { read_pantry("FLOUR 0 CUPS\n"); }), "1: an amount of nothing");
  EXPECT_EQ(failure([] { read_aisles("PRODUCE: ONION\nONION, LEEK\n"); }),
            "2: an aisle is written AISLE: NAME, NAME, ...");
  EXPECT_EQ(failure([] { read_aisles("PRODUCE: ONION\nDAIRY: MILK, ONIONS\n"); }), "2: ONIONS is in PRODUCE already");
  EXPECT_EQ(failure([] { read_densities("# g\nFLOUR 1 CUP 120 G\n"); }),
            "2: a density is written NAME AMOUNT UNIT = AMOUNT UNIT, such as FLOUR 1 CUP = 120 G");
  EXPECT_EQ(failure([] { read_densities("FLOUR 100 G = 120 G\n"); }),
            "1: the left side must be a volume (CUP, TBSP, ML, ...)");
  EXPECT_EQ(failure([] { read_densities("FLOUR 1 CUP = 1 CUP\n"); }),
            "1: the right side must be a weight (G, OZ, LB, ...)");
  EXPECT_EQ(failure([] { read_densities("FLOUR 1 CUP = 120 G\nFLOURS 1 TBSP = 8 G\n"); }),
            "2: FLOURS has a density already");
}

TEST(KitchenFiles, SynonymsListTheLeftNameAsTheRight) {
  const Synonyms s = read_synonyms("scallion = green onion\nCORIANDER=CILANTRO\n");
  EXPECT_EQ(s.listed_as("SCALLION"), "GREEN ONION");
  EXPECT_EQ(s.listed_as("SCALLIONS"), "GREEN ONION");
  EXPECT_EQ(s.listed_as("CORIANDER"), "CILANTRO");
  EXPECT_EQ(s.listed_as("LEEK"), "LEEK");
}

TEST(KitchenFiles, DensitiesGiveGramsPerTeaspoon) {
  const Densities d = read_densities("FLOUR 1 CUP = 120 G\nBROWN SUGAR 1/2 CUP = 3-1/2 OZ\nHONEY 1 TBSP = 21 G\n");
  // A cup is 48 teaspoons, so 120 G per cup is 120/48, or 2.5 grams per teaspoon.
  EXPECT_EQ(d.grams_per_tsp("FLOUR"), Rational(120, 48));
  EXPECT_EQ(d.grams_per_tsp("HONEY"), Rational(7));
  // Half a cup is 24 teaspoons, and 3-1/2 OZ is 7/2 times 28.349523125 grams. Exact fractions let
  // the test compare for equality.
  EXPECT_EQ(d.grams_per_tsp("BROWN SUGAR"), Rational(7, 2) * Rational(28349523125, 1000000000) / 24);
  EXPECT_FALSE(d.grams_per_tsp("RICE"));
}

TEST(KitchenFiles, APantryHoldsWhatIsAlwaysThereAndHowMuch) {
  // SALT without an amount is always there, and the later "SALT 1 KG" does not undo that. Decimals
  // such as 1.5 are accepted here.
  const Pantry p = read_pantry("SALT\nFLOUR 5 CUPS\nflour 1 cup\nEGGS 6\nRICE 1.5 KG\nBUTTER 1 1/2 LB\nSALT 1 KG\n");
  ASSERT_NE(p.find("SALT"), nullptr);
  EXPECT_TRUE(p.find("SALT")->always);
  const PantryEntry* flour = p.find("FLOUR");
  ASSERT_NE(flour, nullptr);
  EXPECT_FALSE(flour->always);
  // The two flour lines add up to one amount, 5 + 1 = 6 cups, whatever their case.
  ASSERT_EQ(flour->at_hand.size(), 1u);
  EXPECT_EQ(measured(flour->at_hand[0]).text(), "6 CUP");
  EXPECT_EQ(measured(p.find("EGG")->at_hand[0]).text(), "6");
  EXPECT_EQ(measured(p.find("RICE")->at_hand[0]).text(), "1-1/2 KG");
  EXPECT_EQ(measured(p.find("BUTTER")->at_hand[0]).text(), "1-1/2 LB");
}

TEST(KitchenFiles, AislesKeepTheFileOrderAndOtherComesLast) {
  // PRODUCE appears twice, and its second line adds LEMON to the same aisle. The trailing comma is
  // harmless.
  const Aisles a = read_aisles("PRODUCE: ONION, CARROTS\nDAIRY: MILK, BUTTER\nPRODUCE: LEMON,\n");
  EXPECT_EQ(a.aisle_of("ONIONS"), "PRODUCE");
  EXPECT_EQ(a.aisle_of("CARROT"), "PRODUCE");
  EXPECT_EQ(a.aisle_of("LEMON"), "PRODUCE");
  EXPECT_EQ(a.aisle_of("MILK"), "DAIRY");
  EXPECT_EQ(a.aisle_of("SAFFRON"), kOtherAisle);
  EXPECT_LT(a.rank("PRODUCE"), a.rank("DAIRY"));
  EXPECT_LT(a.rank("DAIRY"), a.rank(kOtherAisle));
  // An OTHER aisle written in the file keeps its place there, so here it ranks before DAIRY
  // instead of last.
  EXPECT_LT(read_aisles("OTHER: SALT\nDAIRY: MILK\n").rank(kOtherAisle),
            read_aisles("OTHER: SALT\nDAIRY: MILK\n").rank("DAIRY"));
}

}  // namespace
}  // namespace larder
