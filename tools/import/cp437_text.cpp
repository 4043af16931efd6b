#include "tools/import/cp437_text.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace larder::tool {

namespace {

// The byte of a character, nullopt when it has none that a record may hold.
std::optional<char> byte_of(char32_t c) {
  const std::optional<std::uint8_t> b = unicode_to_cp437(c);
  if (!b || *b < 0x20 || *b == 0x7F) return std::nullopt;
  return static_cast<char>(*b);
}

std::string utf8_of(char32_t c) {
  std::string s;
  append_utf8(s, c);
  return s;
}

std::string name_of(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  // A control character is named by its code alone: it must not reach the
  // terminal that shows the report.
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return code;
  return utf8_of(c) + " (" + code + ")";
}

const icu::Transliterator* latin() {
  static const std::unique_ptr<icu::Transliterator> t = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return t.get();
}

// Printable ASCII standing for a character, "" when there is none.
std::string transliterated(char32_t c) {
  const icu::Transliterator* t = latin();
  if (!t) return {};
  icu::UnicodeString s(static_cast<UChar32>(c));
  t->transliterate(s);
  std::string out;
  s.toUTF8String(out);
  for (char ch : out)
    if (ch < 0x20 || ch > 0x7E) return {};
  return out;
}

std::string composed(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::string(utf8);
  const icu::UnicodeString in =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  if (nfc->isNormalized(in, status) && U_SUCCESS(status)) return std::string(utf8);
  status = U_ZERO_ERROR;
  const icu::UnicodeString out = nfc->normalize(in, status);
  if (U_FAILURE(status)) return std::string(utf8);
  std::string bytes;
  out.toUTF8String(bytes);
  return bytes;
}

bool valid_utf8(std::string_view s) {
  while (!s.empty()) {
    const Utf8Char u = decode_utf8(s);
    if (u.status != Utf8Char::complete) return false;
    s.remove_prefix(static_cast<std::size_t>(u.length));
  }
  return true;
}

}  // namespace

std::string to_cp437(std::string_view utf8, LetterCase letter_case, const std::string& where,
                     std::vector<std::string>& changes) {
  // Composed letters first, so that e and a combining accent are é; text
  // that is not UTF-8 at all (a file name) is left as it is, its bad bytes
  // reported one by one below.
  const std::string text = valid_utf8(utf8) ? composed(utf8) : std::string(utf8);
  std::string out;
  out.reserve(text.size());
  std::string_view rest = text;
  while (!rest.empty()) {
    const Utf8Char u = decode_utf8(rest);
    if (u.status != Utf8Char::complete) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(rest[0])));
      changes.push_back(where + ": byte " + hex + " is not UTF-8; written as ?");
      out += '?';
      rest.remove_prefix(1);
      continue;
    }
    rest.remove_prefix(static_cast<std::size_t>(u.length));
    char32_t c = u.ch;
    if (c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0x85 || c == 0x2028 || c == 0x2029) {
      out += ' ';
      continue;
    }
    if (letter_case == LetterCase::capitals) {
      const char32_t upper = static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
      // A letter whose capital has no form keeps its own (â, è, ÿ).
      if (upper != c && (byte_of(upper) || !byte_of(c))) c = upper;
    }
    if (const std::optional<char> b = byte_of(c)) {
      out += *b;
      continue;
    }
    std::string stand_in = transliterated(c);
    if (letter_case == LetterCase::capitals)
      for (char& ch : stand_in)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (stand_in.empty()) stand_in = "?";
    changes.push_back(where + ": the character " + name_of(c) + " has no code page 437 form; written as " + stand_in);
    out += stand_in;
  }
  return out;
}

bool is_cp437_letter(char byte) {
  const unsigned char b = static_cast<unsigned char>(byte);
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return true;
  if (b < 0x80) return false;
  return u_isalpha(static_cast<UChar32>(cp437_to_unicode(b))) != 0;
}

std::string base_letters(char byte) {
  const unsigned char b = static_cast<unsigned char>(byte);
  if (b < 0x80 || !is_cp437_letter(byte)) return {};
  std::string out = transliterated(cp437_to_unicode(b));
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return {};
  }
  return out;
}

}  // namespace larder::tool
