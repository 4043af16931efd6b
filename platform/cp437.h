#pragma once
// Code page 437, the character set of the screen and of the recipe files:
// every byte has a glyph (control codes included, so no byte of a file can
// ever reach the terminal as a command), and typed or imported Unicode
// text is brought back to bytes where it has a form here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace larder {

// The glyph of a byte. 0x00 is drawn as a blank, 0x01-0x1F and 0x7F as the
// PC glyphs (smiley ... triangles, house).
char32_t cp437_to_unicode(std::uint8_t byte);
// The byte of a character: ASCII code points (controls included) are
// themselves, the PC glyphs give their control bytes; nullopt when the
// character has no form in the code page.
std::optional<std::uint8_t> unicode_to_cp437(char32_t ch);

// UTF-8 of one byte's glyph, from a fixed table (1 to 3 bytes).
std::string_view cp437_glyph_utf8(std::uint8_t byte);
// A printable ASCII character that stands for the glyph on a terminal that
// cannot show Unicode: frames become + - = |, shades #, accents their
// letter; never a control byte.
char cp437_ascii_stand_in(std::uint8_t byte);

void append_utf8(std::string& out, char32_t ch);
std::string cp437_to_utf8(std::string_view bytes);
// nullopt when the text is not valid UTF-8 or a character has no CP437 form.
std::optional<std::string> utf8_to_cp437(std::string_view text);

}  // namespace larder
