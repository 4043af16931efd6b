/*
 * Sorts the front of a byte string into a whole character, one cut short that more bytes may
 * finish, or a bad byte to skip.
 */
#include "platform/utf8.h"

namespace larder {

Utf8Char decode_utf8(std::string_view bytes) {
  if (bytes.empty()) return {Utf8Char::incomplete};
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {Utf8Char::complete, lead, 1};
  int length = 0;
  char32_t ch = 0;
  char32_t minimum = 0;
  // C0 and C1 could only begin overlong forms, so they end up invalid like stray continuation
  // bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, ch = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, ch = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, ch = lead & 0x07, minimum = 0x10000;
  } else {
    return {Utf8Char::invalid, 0, 1};
  }
  for (int i = 1; i < length; ++i) {
    // Bytes before this one have passed: E2 82 is incomplete, but E2 41 is invalid at once.
    if (i >= static_cast<int>(bytes.size())) return {Utf8Char::incomplete};
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return {Utf8Char::invalid, 0, 1};
    ch = (ch << 6) | (next & 0x3F);
  }
  // E0 80 80 gives 0, below its minimum of 0x800.
  if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return {Utf8Char::invalid, 0, 1};
  return {Utf8Char::complete, ch, length};
}

}  // namespace larder
