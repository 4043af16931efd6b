/*
 * Converts a whole text in two passes. The bytes are first tested as UTF-8 and, if they qualify,
 * turned into code page 437; then tabs are expanded. The order matters: tab stops count one column
 * per byte, and a UTF-8 character of several bytes would push them out of place.
 */
#include "platform/document_text.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace larder {

namespace {

constexpr int kTabStop = 8;

std::string from_utf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string out;
  while (!bytes.empty()) {
    // Only bytes that is_utf8_document accepted get here, so each decode is complete and its
    // length moves the loop on.
    const Utf8Char u = decode_utf8(bytes);
    bytes.remove_prefix(static_cast<std::size_t>(u.length));
    if (u.ch < 0x80) {
      out += static_cast<char>(u.ch);
      continue;
    }
    // The glyph forms of control codes (the note is CR) would act as them.
    const auto byte = unicode_to_cp437(u.ch);
    const bool acts = byte && (*byte == '\r' || *byte == '\n' || *byte == '\t' || *byte == 26);
    out += byte && !acts ? static_cast<char>(*byte) : '?';
  }
  return out;
}

std::string expand_tabs(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  int column = 0;
  for (char c : bytes) {
    if (c == '\t') {
      // A tab gives at least one blank: at column 5 it adds three, at column 8 a full eight.
      do {
        out += ' ';
        column++;
      } while (column % kTabStop != 0);
    } else {
      out += c;
      column = (c == '\r' || c == '\n') ? 0 : column + 1;
    }
  }
  return out;
}

}  // namespace

bool is_utf8_document(std::string_view bytes) {
  bool wide = false;
  while (!bytes.empty()) {
    const Utf8Char u = decode_utf8(bytes);
    if (u.status != Utf8Char::complete) return false;
    if (u.ch >= 0x80) wide = true;
    bytes.remove_prefix(static_cast<std::size_t>(u.length));
  }
  return wide;
}

std::string document_to_cp437(std::string_view bytes) {
  return expand_tabs(is_utf8_document(bytes) ? from_utf8(bytes) : std::string(bytes));
}

}  // namespace larder
