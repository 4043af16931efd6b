/*
 * Brings stored code page 437 text and typed UTF-8 text to the same folded bytes, so that they can
 * be compared byte by byte. fold_table is built once from lower() and the code page conversions;
 * folded maps stored bytes through it, and folded_utf8 decodes, converts and then uses the same
 * table.
 */
#include "tools/plan/folding.h"

#include <cstdint>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace larder::tool {

namespace {

// Latin capitals to their small letters; what has no case stays.
char32_t lower(char32_t ch) {
  // Without the exception the multiplication sign, 0xD7, would turn into the division sign, 0xF7.
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7)) return ch + 0x20;
  return ch;
}

}  // namespace

const std::array<unsigned char, 256>& fold_table() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const std::optional<std::uint8_t> small = unicode_to_cp437(lower(cp437_to_unicode(static_cast<std::uint8_t>(b))));
      // Bytes below 0x20, and those whose small letter has no byte, map to themselves.
      t[static_cast<std::size_t>(b)] = b >= 0x20 && small ? *small : static_cast<unsigned char>(b);
    }
    return t;
  }();
  return table;
}

bool valid_utf8(std::string_view text) {
  while (!text.empty()) {
    const Utf8Char u = decode_utf8(text);
    if (u.status != Utf8Char::complete) return false;
    text.remove_prefix(static_cast<std::size_t>(u.length));
  }
  return true;
}

std::string folded(std::string_view cp437) {
  const std::array<unsigned char, 256>& fold = fold_table();
  std::string out(cp437);
  for (char& c : out) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
  return out;
}

std::optional<std::string> folded_utf8(std::string_view utf8) {
  const std::array<unsigned char, 256>& fold = fold_table();
  std::string out;
  while (!utf8.empty()) {
    const Utf8Char u = decode_utf8(utf8);
    if (u.status != Utf8Char::complete) return std::nullopt;
    utf8.remove_prefix(static_cast<std::size_t>(u.length));
    // The small letter is tried first: È has no byte, but è has.
    std::optional<std::uint8_t> b = unicode_to_cp437(lower(u.ch));
    if (!b) b = unicode_to_cp437(u.ch);
    if (!b) return std::nullopt;
    out.push_back(static_cast<char>(fold[*b]));
  }
  return out;
}

}  // namespace larder::tool
