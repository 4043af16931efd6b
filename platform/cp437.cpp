/*
 * Converts between code page 437 bytes, Unicode code points and UTF-8, and gives an ASCII
 * substitute for each byte. kGlyphs is the one source: the two sorted reverse tables are made from
 * it at compile time, the UTF-8 form of each glyph on first use. The two directions differ for
 * control codes: bytes go out as their PC glyphs, while incoming text may hold either the control
 * code or the glyph. A newline byte 0x0A therefore becomes U+25D9 on the way out, but U+000A comes
 * in as 0x0A.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/utf8.h"

namespace larder {
namespace {

// clang-format off
constexpr std::array<char32_t, 256> kGlyphs = {
    // 0x00-0x1F: the PC glyphs of the control codes (0x00 is a blank).
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20-0x7E are ASCII; 0x7F is the house.
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    // 0x80-0xFF
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// What a terminal without Unicode shows instead (0x20-0x7E are themselves).
constexpr std::string_view kAsciiLow =
    " oo*****#o#????*"  // 0x00
    "><|!PS-|^v><L-^v";  // 0x10
// Indexed by byte - 0x80, one character for each byte: 0xC4 reads index 68, a '-'. The
// static_assert below catches a row that is too long or too short.
constexpr std::string_view kAsciiHigh =
    "CueaaaaceeeiiiAA"  // 0x80
    "EaAooouuyOUcLYPf"  // 0x90
    "aiounNao?--%%!<>"  // 0xA0
    "###|++++++|+++++"  // 0xB0
    "++++-++++++++=++"  // 0xC0 (0xCD, the double horizontal, is '=')
    "+++++++++++#####"  // 0xD0
    "aBGpSsutFTOd8fen"  // 0xE0
    "=+><()/~o..vn2# ";  // 0xF0
// clang-format on
static_assert(kAsciiLow.size() == 32 && kAsciiHigh.size() == 128);

using ReversePair = std::pair<char32_t, std::uint8_t>;

constexpr std::array<ReversePair, 256> make_reverse() {
  std::array<ReversePair, 256> pairs{};
  for (int b = 0; b < 256; ++b) {
    // Below 0x80 the code points are the bytes themselves; the glyphs of
    // 0x01-0x1F and 0x7F are added as their own code points below.
    char32_t cp = b < 0x80 ? static_cast<char32_t>(b) : kGlyphs[b];
    pairs[b] = {cp, static_cast<std::uint8_t>(b)};
  }
  // find searches by halves, so the pairs must be in order of code point.
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// The second way in for the bytes whose glyph is not their own code point: 0x01-0x1F fill slots
// 0-30 and 0x7F takes slot 31. 0x00 is left out because its glyph is a blank, which belongs to
// 0x20.
constexpr std::array<ReversePair, 32> make_glyph_reverse() {
  std::array<ReversePair, 32> pairs{};
  for (int b = 1; b < 32; ++b) pairs[b - 1] = {kGlyphs[b], static_cast<std::uint8_t>(b)};
  pairs[31] = {kGlyphs[0x7F], 0x7F};
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

constexpr auto kReverse = make_reverse();
constexpr auto kGlyphReverse = make_glyph_reverse();

// The UTF-8 bytes of one glyph. No zero ends them, so length must go along with bytes.
struct GlyphBytes {
  std::array<char, 4> bytes{};
  std::uint8_t length = 0;
};

std::array<GlyphBytes, 256> make_utf8_table() {
  std::array<GlyphBytes, 256> table{};
  for (int b = 0; b < 256; ++b) {
    std::string s;
    append_utf8(s, kGlyphs[b]);
    // The glyphs all lie below U+10000 and take at most 3 bytes, so the array of 4 has room. A
    // longer sequence would be written past its end.
    std::copy(s.begin(), s.end(), table[b].bytes.begin());
    table[b].length = static_cast<std::uint8_t>(s.size());
  }
  return table;
}

std::optional<std::uint8_t> find(const auto& pairs, char32_t ch) {
  // The comparison looks at the code point alone, so the 0 beside ch in the probe has no effect.
  auto it = std::lower_bound(pairs.begin(), pairs.end(), ReversePair{ch, 0},
                             [](const ReversePair& a, const ReversePair& b) { return a.first < b.first; });
  // lower_bound stops at the first code point not below ch, which may be a larger one, so equality
  // is still to be tested.
  if (it == pairs.end() || it->first != ch) return std::nullopt;
  return it->second;
}

}  // namespace

// Any byte is a valid index, as the table has 256 entries.
char32_t cp437_to_unicode(std::uint8_t byte) { return kGlyphs[byte]; }

std::optional<std::uint8_t> unicode_to_cp437(char32_t ch) {
  // Control codes and ASCII come first, then the glyphs: U+0001 and U+263A both give 0x01. Byte
  // 0x00 does not survive a round trip, since its glyph U+0020 is found here as 0x20.
  if (auto b = find(kReverse, ch)) return b;
  return find(kGlyphReverse, ch);
}

std::string_view cp437_glyph_utf8(std::uint8_t byte) {
  // The view returned points into this static table, so it stays valid after the call.
  static const std::array<GlyphBytes, 256> table = make_utf8_table();
  return {table[byte].bytes.data(), table[byte].length};
}

char cp437_ascii_stand_in(std::uint8_t byte) {
  if (byte < 0x20) return kAsciiLow[byte];
  if (byte < 0x7F) return static_cast<char>(byte);
  // 0x7F lies between the two tables and needs its own answer.
  if (byte == 0x7F) return '^';
  return kAsciiHigh[byte - 0x80];
}

// The lead byte carries the top bits and each byte after it six more. U+00E9 gives 0xC3 0xA9;
// U+2502 gives 0xE2 0x94 0x82.
void append_utf8(std::string& out, char32_t ch) {
  auto put = [&out](unsigned v) { out.push_back(static_cast<char>(v)); };
  if (ch < 0x80) {
    put(ch);
  } else if (ch < 0x800) {
    put(0xC0 | (ch >> 6));
    put(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    put(0xE0 | (ch >> 12));
    put(0x80 | ((ch >> 6) & 0x3F));
    put(0x80 | (ch & 0x3F));
  } else {
    put(0xF0 | (ch >> 18));
    put(0x80 | ((ch >> 12) & 0x3F));
    put(0x80 | ((ch >> 6) & 0x3F));
    put(0x80 | (ch & 0x3F));
  }
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  // Only a lower bound: a glyph can take up to 3 bytes, and the string then grows.
  out.reserve(bytes.size());
  for (char c : bytes) out += cp437_glyph_utf8(static_cast<std::uint8_t>(c));
  return out;
}

std::optional<std::string> utf8_to_cp437(std::string_view text) {
  // Most text is ASCII: its bytes are looked up, not decoded.
  static const std::array<int, 128> ascii = [] {
    // int rather than a byte, so that -1 can mark a code point with no byte while all of 0-255
    // stay usable.
    std::array<int, 128> table{};
    for (char32_t ch = 0; ch < 128; ++ch) {
      const std::optional<std::uint8_t> b = unicode_to_cp437(ch);
      table[ch] = b ? *b : -1;
    }
    return table;
  }();
  std::string out;
  out.reserve(text.size());
  // All or nothing: the first character that cannot be converted discards what was gathered. An
  // empty text gives an empty string, not nothing.
  while (!text.empty()) {
    const auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80) {
      if (ascii[first] < 0) return std::nullopt;
      out.push_back(static_cast<char>(ascii[first]));
      text.remove_prefix(1);
      continue;
    }
    // From 0x80 up a character takes several bytes: 0xC3 0xA9 decodes to U+00E9 and is stored as
    // the single byte 0x82.
    Utf8Char u = decode_utf8(text);
    if (u.status != Utf8Char::complete) return std::nullopt;
    auto b = unicode_to_cp437(u.ch);
    if (!b) return std::nullopt;
    out.push_back(static_cast<char>(*b));
    // Moves on by the whole sequence, so the next round starts at the first byte of a character.
    text.remove_prefix(static_cast<std::size_t>(u.length));
  }
  return out;
}

}  // namespace larder
