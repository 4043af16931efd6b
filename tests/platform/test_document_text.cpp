/*
 * Checks that a text document ends up in code page 437 whether it arrives as UTF-8 or in that code
 * page already, with its tabs turned into spaces. Both tests run document_to_cp437 over tables of
 * input and expected bytes; is_utf8_document is asked directly where the converted text would not
 * show the answer.
 */
#include "platform/document_text.h"

#include <gtest/gtest.h>

namespace larder {
namespace {

// One invalid byte makes the whole text count as code page 437: the \xFF case keeps even its valid
// \xC3\xA9 as it was.
TEST(DocumentText, Utf8IsToldFromCodePage437) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string cp437;
  };
  const Case cases[] = {
      {"plain ASCII", "Stir well.\r\n", "Stir well.\r\n"},
      {"UTF-8",
       "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
       "e\r\n",
       "Cr\x8Ame br\x96l\x82"
       "e\r\n"},
      {"UTF-8 with a byte-order mark",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9\n",
       "caf\x82\n"},
      {"UTF-8 frame characters", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", "\xC9\xCD\xBB"},
      {"no CP437 form", "5 \xE2\x82\xAC or 4 \xC2\xA3", "5 ? or 4 \x9C"},
      {"the note glyph is no line end",
       "a\xE2\x99\xAA"
       "b\r\n",
       "a?b\r\n"},
      {"code page 437",
       "Cr\x8Ame br\x96l\x82"
       "e\r\n",
       "Cr\x8Ame br\x96l\x82"
       "e\r\n"},
      {"invalid UTF-8 after valid", "caf\xC3\xA9 \xFF", "caf\xC3\xA9 \xFF"},
      {"cut short", "caf\xC3", "caf\xC3"},
  };
  for (const Case& c : cases) EXPECT_EQ(document_to_cp437(c.bytes), c.cp437) << c.what;
  EXPECT_FALSE(is_utf8_document("only ascii"));
  EXPECT_TRUE(is_utf8_document("\xEF\xBB\xBF"));
}

TEST(DocumentText, TabsStopEveryEightColumnsFromEachLineStart) {
  // A tab gives one to eight spaces: after seven characters one, after eight a full eight.
  const std::pair<std::string, std::string> cases[] = {
      {"\tx", "        x"},
      {"1234567\tx", "1234567 x"},
      {"12345678\tx", "12345678        x"},
      {"a\t\tb", "a               b"},
      {"ab\r\n\tc\nd\te", "ab\r\n        c\nd       e"},
      // Counted in characters on the screen, not in bytes of the file.
      {"\xC3\xA9\tx", "\x82       x"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(document_to_cp437(in), out) << testing::PrintToString(in);
}

}  // namespace
}  // namespace larder
