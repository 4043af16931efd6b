/*
 * Checks the conversion between code page 437 bytes, Unicode code points and UTF-8, and the plain
 * ASCII characters that can take the place of the glyphs. Sweeps over the byte values catch a
 * single wrong table entry and name its byte, while short lists fix chosen glyphs, control codes
 * and input that must be refused. The tests share no state.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace larder {
namespace {

TEST(Cp437, EveryByteSurvivesTheRoundTripThroughUtf8) {
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    auto back = utf8_to_cp437(cp437_to_utf8(byte));
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(*back, byte) << "byte " << b;
  }
  // 0x00 is drawn as a blank, and reads back as one.
  EXPECT_EQ(cp437_to_utf8(std::string(1, '\0')), " ");
}

TEST(Cp437, GlyphsAreDistinctAndNeverControls) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    char32_t cp = cp437_to_unicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) << "byte " << b;
    // insert() reports false for a code point already seen. Two bytes with one glyph could not
    // both survive the round trip above.
    EXPECT_TRUE(seen.insert(cp).second) << "byte " << b << " repeats a glyph";
  }
}

TEST(Cp437, KnownGlyphs) {
  const struct {
    int byte;
    const char* utf8;
  } cases[] = {
      {201, "╔"},  {205, "═"},  {186, "║"},  {187, "╗"},  {200, "╚"},       {188, "╝"},  {196, "─"},
      {0x01, "☺"}, {0x02, "☻"}, {0x07, "•"}, {0x0D, "♪"}, {0x1B, "←"},      {0x1F, "▼"}, {0x7F, "⌂"},
      {'A', "A"},  {0x82, "é"}, {0xE1, "ß"}, {0xFE, "■"}, {0xFF, "\u00A0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437_glyph_utf8(static_cast<std::uint8_t>(c.byte)), c.utf8) << "byte " << c.byte;
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(c.byte))), c.byte);
  }
}

TEST(Cp437, ControlCodePointsAreThemselves) {
  // U+000D and the note glyph both give byte 13, so the way back to bytes takes two code points to
  // one byte.
  EXPECT_EQ(utf8_to_cp437("a\r\n\tb"), "a\r\n\tb");
  EXPECT_EQ(unicode_to_cp437(0), 0);
  EXPECT_EQ(unicode_to_cp437(U'☺'), 1);
}

TEST(Cp437, TextWithoutACp437FormIsRefused) {
  EXPECT_EQ(utf8_to_cp437("caf\xC3\xA9"), std::string("caf\x82"));
  EXPECT_FALSE(utf8_to_cp437("5 \xE2\x82\xAC").has_value());  // the euro sign
  EXPECT_FALSE(utf8_to_cp437("\xC3").has_value());            // cut short
  EXPECT_FALSE(utf8_to_cp437("\xC0\xAF").has_value());        // overlong '/'
  EXPECT_FALSE(utf8_to_cp437("\xED\xA0\x80").has_value());    // a surrogate
  EXPECT_FALSE(unicode_to_cp437(U'\u4E2D').has_value());
}

TEST(Cp437, AsciiStandInsArePrintableAndDrawFrames) {
  for (int b = 0; b < 256; ++b) {
    char c = cp437_ascii_stand_in(static_cast<std::uint8_t>(b));
    // A high byte handed back unchanged fails here whether char is signed (below 0x20) or unsigned
    // (above 0x7E).
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << b;
  }
  EXPECT_EQ(cp437_ascii_stand_in(201), '+');
  EXPECT_EQ(cp437_ascii_stand_in(187), '+');
  EXPECT_EQ(cp437_ascii_stand_in(205), '=');
  EXPECT_EQ(cp437_ascii_stand_in(186), '|');
  EXPECT_EQ(cp437_ascii_stand_in(196), '-');
  EXPECT_EQ(cp437_ascii_stand_in(179), '|');
  EXPECT_EQ(cp437_ascii_stand_in(0x82), 'e');
  EXPECT_EQ(cp437_ascii_stand_in('q'), 'q');
}

}  // namespace
}  // namespace larder
