#include <gtest/gtest.h>

#include <string>

#include "tools/set/field_rules.h"

namespace larder::tool {
namespace {

// A lower-case letter is found wherever it stands in a value of any length
// up to an ingredient line's width, eight bytes at a time or in the rest.
TEST(FieldRules, ALowerCaseLetterAnywhereIsFound) {
  for (std::size_t length = 1; length <= 35; ++length)
    for (std::size_t at = 0; at < length; ++at)
      for (char letter : {'a', 'm', 'z'}) {
        std::string value(length, 'Q');
        value[at] = letter;
        EXPECT_EQ(ingredient_fault(value), "ingredient must be in capitals") << length << " " << at << letter;
        value[at] = 'A';
        EXPECT_EQ(ingredient_fault(value), std::nullopt) << length << " " << at;
      }
}

// The bytes next to a-z, and the code-page bytes whose low seven bits are
// a lower-case letter (0xE1 is 0x80 + 'a'), are not lower-case letters.
TEST(FieldRules, BytesBesideTheLetterRangeAreNotLowerCase) {
  for (unsigned char byte : {0x60, 0x7B, 0x40, 0x5B, 0x7F, 0x80, 0x81, 0xE1, 0xFA, 0xFF, 0x00}) {
    for (std::size_t at : {0u, 7u, 8u, 15u, 20u}) {
      std::string value(21, 'B');
      value[at] = static_cast<char>(byte);
      EXPECT_EQ(ingredient_fault(value), std::nullopt) << int(byte) << " at " << at;
      EXPECT_EQ(form_field_fault(12, value), std::nullopt) << int(byte) << " at " << at;
    }
  }
  EXPECT_EQ(serves_fault("4x"), "serves must be in capitals");
  EXPECT_EQ(form_field_fault(1, "APPLE Pie"), "name must be in capitals");
}

// Each rule's reasons in the order they are asked: the first that fails.
TEST(FieldRules, TheFirstFailingRuleGivesTheReason) {
  const struct {
    int line;
    std::string value;
    Fault fault;
  } cases[] = {
      {1, std::string(31, 'a'), "name must be in capitals"},
      {1, std::string(31, 'A'), "name is longer than 30 characters"},
      {1, "\\PIE", "name cannot begin with a backslash"},
      {1, "1ST PIE", "name must begin with a letter A-Z, followed by a letter or a blank"},
      {7, "18", "meals holds choice codes 1 to 7 only"},
      {7, "1234567", "meals is longer than 3 characters"},
      {12, "", std::nullopt},
      {10, "3", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(form_field_fault(c.line, c.value), c.fault) << c.line << " " << c.value;
  EXPECT_EQ(serves_fault("1234"), "serves is longer than 3 characters");
  EXPECT_EQ(ingredient_fault(std::string(36, 'A')), "ingredient is longer than 35 characters");
  EXPECT_EQ(ingredient_fault("\\ A"), "ingredient cannot begin with a backslash");
  EXPECT_EQ(step_fault(std::string(48, 'a')), "step is longer than 47 characters");
  EXPECT_EQ(step_fault("\\STEP"), "step cannot begin with a backslash");
  EXPECT_EQ(step_fault("stir well"), std::nullopt);
  EXPECT_EQ(header_text_fault("title", std::string(81, 'T')), "title is longer than 80 characters");
}

}  // namespace
}  // namespace larder::tool
