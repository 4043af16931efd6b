/*
 * Checks how plural and singular names are matched: by proposing possible singulars, by comparing
 * two names, by choosing one listed name within a set, and by looking names up in a table.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "kitchen/ingredient_name.h"

namespace larder {
namespace {

TEST(IngredientName, PluralsFindTheirSingulars) {
  using V = std::vector<std::string>;
  EXPECT_EQ(singular_forms("ONIONS"), (V{"ONION"}));
  EXPECT_EQ(singular_forms("TOMATOES"), (V{"TOMATOE", "TOMATO"}));
  // Candidates come in a fixed order and need not be words: dropping S gives BERRIE, dropping ES
  // gives BERRI, and turning IES into Y gives BERRY.
  EXPECT_EQ(singular_forms("BERRIES"), (V{"BERRIE", "BERRI", "BERRY"}));
  EXPECT_EQ(singular_forms("BAY LEAVES"), (V{"BAY LEAVE", "BAY LEAV", "BAY LEAF"}));
  // A double S is no plural ending, and neither is a last word that is just S, as in VITAMIN S
  // below.
  EXPECT_EQ(singular_forms("GLASS"), V{});
  EXPECT_EQ(singular_forms("EGG"), V{});
  EXPECT_EQ(singular_forms("VITAMIN S"), V{});
  EXPECT_TRUE(same_ingredient("CHERRY TOMATO", "CHERRY TOMATOES"));
  EXPECT_TRUE(same_ingredient("EGGS", "EGG"));
  EXPECT_FALSE(same_ingredient("PEAS", "PEAR"));
}

TEST(IngredientName, APluralIsListedUnderItsSingularOnlyWhenBothOccur) {
  const std::map<std::string, std::string> listed =
      listed_names({"ONION", "ONIONS", "TOMATOES", "HUMMUS", "POTATO", "POTATOES", "EGGS"});
  EXPECT_EQ(listed.at("ONIONS"), "ONION");
  EXPECT_EQ(listed.at("ONION"), "ONION");
  EXPECT_EQ(listed.at("POTATOES"), "POTATO");
  // TOMATO is not in the set, so the plural stays as it is.
  EXPECT_EQ(listed.at("TOMATOES"), "TOMATOES");
  EXPECT_EQ(listed.at("HUMMUS"), "HUMMUS");
  EXPECT_EQ(listed.at("EGGS"), "EGGS");
}

TEST(IngredientName, ATableFindsANameUnderEitherForm) {
  NameTable<int> table;
  EXPECT_TRUE(table.add("TOMATO", 1));
  EXPECT_TRUE(table.add("ONIONS", 2));
  // TOMATOES matches the stored TOMATO, so the add is refused and the first value, 1, stays.
  EXPECT_FALSE(table.add("TOMATOES", 3));
  ASSERT_NE(table.find("TOMATOES"), nullptr);
  EXPECT_EQ(*table.find("TOMATOES"), 1);
  ASSERT_NE(table.find("ONION"), nullptr);
  EXPECT_EQ(*table.find("ONION"), 2);
  EXPECT_EQ(table.find("LEEK"), nullptr);
}

}  // namespace
}  // namespace larder
