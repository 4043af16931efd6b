/*
 * Replaces character references in a text by the UTF-8 of their characters. One pass copies bytes;
 * at a "&" the name up to the next ";" is looked up as a code point, and 0 means the "&" is copied
 * as plain text. Numeric references are computed here, named ones come from libxml2's HTML table.
 */
#include "tools/import/html_entities.h"

#include <libxml/HTMLparser.h>

#include "platform/cp437.h"

namespace larder::tool {

namespace {

// The character a reference between "&" and ";" stands for; 0 for none.
char32_t referenced(std::string_view name) {
  if (name.size() >= 2 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    std::string_view digits = name.substr(hex ? 2 : 1);
    // Eight digits at most keep the value within 32 bits, even in hexadecimal.
    if (digits.empty() || digits.size() > 8) return 0;
    char32_t value = 0;
    for (char c : digits) {
      int d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (hex && c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        return 0;
      value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
    }
    // Not a character: no surrogate, nothing past U+10FFFF, no NUL.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return value;
  }
  if (name.empty() || name.size() > 32) return 0;
  // The lookup needs a terminated string, which a string_view does not promise.
  const std::string z(name);
  const htmlEntityDesc* e = htmlEntityLookup(reinterpret_cast<const xmlChar*>(z.c_str()));
  return e ? static_cast<char32_t>(e->value) : 0;
}

}  // namespace

std::string decode_entities(std::string_view text) {
  if (text.find('&') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      const std::size_t semi = text.find(';', i + 1);
      if (semi != std::string_view::npos && semi - i <= 34) {
        if (const char32_t c = referenced(text.substr(i + 1, semi - i - 1))) {
          append_utf8(out, c);
          // What was decoded is not scanned again: "&amp;lt;" becomes "&lt;", not "<".
          i = semi + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace larder::tool
