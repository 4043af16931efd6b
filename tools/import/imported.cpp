// What every import shares: names of formats and encodings, decoding the
// source's bytes, guessing its format, and the labels of Larder's fields.
#include <algorithm>
#include <array>
#include <cstdio>

#include "format/record_format.h"
#include "platform/cp437.h"
#include "tools/import/ascii_text.h"
#include "tools/import/imported.h"

namespace larder::tool {

namespace {

// 0x80-0x9F of Windows-1252; 0 where the code page leaves a byte unused.
constexpr std::array<char32_t, 32> kWindows1252 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string hex(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

[[noreturn]] void bad_byte(const std::string& file, std::string_view bytes, std::size_t at, const char* why) {
  int line = 1;
  std::size_t line_start = 0;
  for (std::size_t k = 0; k < at; ++k)
    if (bytes[k] == '\n') {
      ++line;
      line_start = k + 1;
    }
  throw ImportError(file + ":" + std::to_string(line) + ": byte " + hex(static_cast<unsigned char>(bytes[at])) +
                    " at column " + std::to_string(at - line_start + 1) + " " + why);
}

bool allowed_control(unsigned char c) { return c == '\n' || c == '\r' || c == '\t' || c == '\f'; }

// The length of the UTF-8 sequence at i, 0 when it is not valid.
std::size_t utf8_length(std::string_view s, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, and a sequence cut off by the end of
  // the text is refused before the loop can read past it.
  if (len == 0 || (len == 2 && c < 0xC2) || i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  if (len == 3) {
    const unsigned char d = static_cast<unsigned char>(s[i + 1]);
    // 0xE0 followed by less than 0xA0 would be an overlong form, and 0xED followed by 0xA0 or more
    // would encode a surrogate (U+D800-U+DFFF).
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0)) return 0;
  }
  if (len == 4) {
    const unsigned char d = static_cast<unsigned char>(s[i + 1]);
    // The same for four bytes: no overlong forms, and nothing above U+10FFFF, which is F4 8F BF
    // BF.
    if (c > 0xF4 || (c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90)) return 0;
  }
  return len;
}

bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = utf8_length(s, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

constexpr std::array<const char*, 15> kLabels = {
    "",       "",           "Key Ingredient", "Key Word",  "Cuisine",
    "Source", "Food Group", "Meal(s)",        "Course(s)", "Temperature(s)",
    "Effort", "Time",       "Occasion",       "Comments",  "Comments 2"};

}  // namespace

std::string_view format_name(Format f) {
  switch (f) {
    case Format::mealmaster: return "mealmaster";
    case Format::cooklang: return "cooklang";
    case Format::json: return "json";
  }
  return "";
}

std::optional<Format> format_named(std::string_view name) {
  if (name == "mealmaster") return Format::mealmaster;
  if (name == "cooklang") return Format::cooklang;
  if (name == "json") return Format::json;
  return std::nullopt;
}

std::optional<Encoding> encoding_named(std::string_view name) {
  const std::string n = lower_ascii(name);
  if (n == "auto") return Encoding::automatic;
  if (n == "utf-8" || n == "utf8") return Encoding::utf8;
  if (n == "cp437" || n == "437") return Encoding::cp437;
  if (n == "latin-1" || n == "latin1" || n == "iso-8859-1") return Encoding::latin1;
  if (n == "windows-1252" || n == "cp1252" || n == "1252") return Encoding::windows1252;
  return std::nullopt;
}

std::string_view encoding_name(Encoding e) {
  switch (e) {
    case Encoding::automatic: return "auto";
    case Encoding::utf8: return "utf-8";
    case Encoding::cp437: return "cp437";
    case Encoding::latin1: return "latin-1";
    case Encoding::windows1252: return "windows-1252";
  }
  return "";
}

namespace {

// How a byte 0x80-0xFF reads in a code page, for telling code page 437
// from Windows-1252 (Latin-1) by the bytes alone.
enum class Reads { letter, capital, symbol, quote, degree, unlikely, unused };

Reads in_cp437(unsigned char b) {
  if (b == 0x80 || b == 0x8E || b == 0x8F || b == 0x90 || b == 0x92 || b == 0x99 || b == 0x9A || b == 0xA5)
    return Reads::capital;
  if (b <= 0x9A || (b >= 0xA0 && b <= 0xA4) || b == 0xE1) return Reads::letter;
  if (b == 0xF8) return Reads::degree;
  switch (b) {
    case 0x9B:
    case 0x9C:
    case 0x9D:
    case 0xA6:
    case 0xA7:
    case 0xA8:
    case 0xAB:
    case 0xAC:
    case 0xAD:
    case 0xAE:
    case 0xAF:
    case 0xE6:
    case 0xF1:
    case 0xFA:
    case 0xFD: return Reads::symbol;
    default: return Reads::unlikely;  // frames, shades, Greek and mathematics
  }
}

Reads in_windows1252(unsigned char b) {
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return Reads::capital;
  if ((b >= 0xDF && b != 0xF7) || b == 0x9A || b == 0x9C || b == 0x9E) return Reads::letter;
  if (b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9F) return Reads::capital;
  if (b == 0xB0) return Reads::degree;
  switch (b) {
    // These five are the bytes kWindows1252 holds as 0; the two lists must agree, or detected
    // could choose an encoding in which decode_text then throws.
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D: return Reads::unused;
    case 0x91:
    case 0x92:
    case 0x93:
    case 0x94: return Reads::quote;
    case 0x80:
    case 0x82:
    case 0x84:
    case 0x85:
    case 0x8B:
    case 0x95:
    case 0x96:
    case 0x97:
    case 0x99:
    case 0x9B:
    case 0xA0:
    case 0xA1:
    case 0xA2:
    case 0xA3:
    case 0xA5:
    case 0xA7:
    case 0xA9:
    case 0xAA:
    case 0xAB:
    case 0xAE:
    case 0xB1:
    case 0xB2:
    case 0xB3:
    case 0xB5:
    case 0xB7:
    case 0xBA:
    case 0xBB:
    case 0xBC:
    case 0xBD:
    case 0xBE:
    case 0xBF:
    case 0xD7:
    case 0xF7: return Reads::symbol;
    default: return Reads::unlikely;
  }
}

bool ascii_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool ascii_lower(unsigned char c) { return c >= 'a' && c <= 'z'; }

// How much the bytes look like text in a code page: accented letters
// inside words count for it, frame and Greek characters inside words
// against it; a byte the code page does not use rules it out.
long text_score(std::string_view bytes, Reads (*reads)(unsigned char)) {
  long score = 0;
  auto letter_at = [&](std::size_t k) {
    if (k >= bytes.size()) return false;
    const unsigned char c = static_cast<unsigned char>(bytes[k]);
    if (c < 0x80) return ascii_letter(c);
    const Reads r = reads(c);
    return r == Reads::letter || r == Reads::capital;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) continue;
    const unsigned char before = i > 0 ? static_cast<unsigned char>(bytes[i - 1]) : ' ';
    // The same byte twice or more in a row is more like a drawn line than a word: 0xC4 repeated
    // gains 1 each time as a code page 437 frame but loses 1 each time as a Windows-1252 capital.
    const bool run = before == b || (i + 1 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) == b);
    const bool in_word = (i > 0 && letter_at(i - 1)) || letter_at(i + 1);
    switch (reads(b)) {
      case Reads::unused: return -1000000;
      // A capital straight after a lower-case ASCII letter earns nothing. In "don\x92t" the byte
      // 0x92 is a capital in code page 437 and scores 0, but a quote inside a word in Windows-1252
      // and scores 2, so Windows-1252 wins.
      case Reads::capital:
        if (run)
          score -= 1;
        else if (!ascii_lower(before))
          score += in_word ? 3 : 1;
        break;
      case Reads::letter: score += run ? -1 : in_word ? 3 : 1; break;
      case Reads::quote: score += in_word ? 2 : 1; break;
      case Reads::degree: score += before >= '0' && before <= '9' ? 3 : 1; break;
      case Reads::symbol: score += run ? 1 : in_word ? 0 : 1; break;
      case Reads::unlikely: score += run ? 1 : in_word ? -3 : 0; break;
    }
  }
  return score;
}

Encoding detected(std::string_view bytes) {
  if (valid_utf8(bytes)) return Encoding::utf8;
  // A tie goes to code page 437. In "350\xF8F" the byte 0xF8 is a degree sign after a digit there
  // (3) and a letter beside F in Windows-1252 (also 3), so the text reads as 350 degrees.
  if (text_score(bytes, in_windows1252) <= text_score(bytes, in_cp437)) return Encoding::cp437;
  const bool c1 = std::any_of(bytes.begin(), bytes.end(), [](char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return b >= 0x80 && b < 0xA0;
  });
  return c1 ? Encoding::windows1252 : Encoding::latin1;
}

}  // namespace

std::string decode_text(std::string_view bytes, Encoding encoding, const std::string& file, Encoding* used) {
  // In code page 437 these three bytes are printable characters, so the mark is dropped only for
  // the other settings, and before detection.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF" && encoding != Encoding::cp437) bytes.remove_prefix(3);
  // A DOS end-of-file character ends the text.
  if (const std::size_t eof = bytes.find('\x1A'); eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  // Comes after both cuts, so bytes behind the end-of-file character cannot sway the guess.
  if (encoding == Encoding::automatic) encoding = detected(bytes);
  if (used) *used = encoding;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // Checked ahead of the encoding, so control bytes are refused in every encoding, even those
    // for which code page 437 has glyphs.
    if (c < 0x20 || c == 0x7F) {
      if (!allowed_control(c)) bad_byte(file, bytes, i, "is a control character");
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    switch (encoding) {
      case Encoding::utf8: {
        // This can fail only when UTF-8 was asked for by name; a detected UTF-8 text has already
        // passed valid_utf8. The continue goes on with the outer loop, past the ++i at its end, as
        // i has moved by len.
        const std::size_t len = utf8_length(bytes, i);
        if (len == 0) bad_byte(file, bytes, i, "is not valid UTF-8");
        out.append(bytes.substr(i, len));
        i += len;
        continue;
      }
      case Encoding::cp437: append_utf8(out, cp437_to_unicode(c)); break;
      case Encoding::latin1:
        if (c < 0xA0) bad_byte(file, bytes, i, "is a control character in Latin-1");
        append_utf8(out, c);
        break;
      // Windows-1252, since automatic was replaced by a real encoding above. Byte 0x93 takes entry
      // 0x13 of the table, U+201C, while from 0xA0 up the byte is its own code point.
      default:
        if (c < 0xA0) {
          const char32_t u = kWindows1252[c - 0x80];
          if (u == 0) bad_byte(file, bytes, i, "is not used in Windows-1252");
          append_utf8(out, u);
        } else {
          append_utf8(out, c);
        }
        break;
    }
    ++i;
  }
  return out;
}

std::optional<Format> guess_format(std::string_view text, const std::string& file) {
  const std::string name = lower_ascii(file);
  auto ends = [&](std::string_view suffix) {
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  // The first test that hits decides, so their order matters. A .cook or .json name settles it
  // without a look at the text, while a MealMaster name counts only after the check for a leading
  // brace or bracket.
  if (ends(".cook")) return Format::cooklang;
  if (ends(".json") || ends(".jsonld")) return Format::json;
  const std::string start = trim(text.substr(0, 200));
  if (!start.empty() && (start[0] == '{' || start[0] == '[')) return Format::json;
  if (ends(".mmf") || ends(".mm") || ends(".mmf.txt")) return Format::mealmaster;
  if (text.find("MMMMM-----") != std::string_view::npos || text.find("---------- Recipe") != std::string_view::npos)
    return Format::mealmaster;
  // Must precede the search for a title line: front matter between --- lines may hold "title:
  // Soup", which the loop below would take for MealMaster.
  if (text.substr(0, 4) == "---\n" || text.substr(0, 5) == "---\r\n") return Format::cooklang;
  // A MealMaster recipe without its header line: a "Title:" line.
  for (std::size_t at = 0; at < text.size() && at < 65536;) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = trim(text.substr(at, end - at));
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos && lower_ascii(trim(line.substr(0, colon))) == "title") return Format::mealmaster;
    at = end + 1;
  }
  // Catches JSON that does not begin the text, as in a web page. It has to come before the test
  // for '@', which "@context" would satisfy.
  if (lower_ascii(text.substr(0, 4096)).find("application/ld+json") != std::string::npos ||
      text.find("\"@context\"") != std::string_view::npos)
    return Format::json;
  if (text.find('@') != std::string_view::npos || text.find(">>") != std::string_view::npos ||
      text.substr(0, 4) == "---\n" || text.substr(0, 5) == "---\r\n")
    return Format::cooklang;
  return std::nullopt;
}

int larder_field_of_label(std::string_view label) {
  std::string want = lower_ascii(trim(label));
  if (want == "meals") want = "meal(s)";
  if (want == "courses") want = "course(s)";
  if (want == "temperatures") want = "temperature(s)";
  // Starts at 2 because the first two labels are empty and an empty label would match them.
  for (std::size_t n = 2; n < kLabels.size(); ++n)
    if (want == lower_ascii(kLabels[n])) return static_cast<int>(n);
  return 0;
}

std::string exact_line_label(int line) { return "Line " + std::to_string(line); }

int exact_line_of_label(std::string_view label) {
  const std::string want = lower_ascii(trim(label));
  if (want.size() <= 5 || want.size() > 7 || want.compare(0, 5, "line ") != 0 ||
      want.find_first_not_of("0123456789", 5) != std::string::npos)
    return 0;
  const int line = std::stoi(want.substr(5));
  return line >= 1 && line <= kFullLastLine ? line : 0;
}

std::string_view larder_field_label(int line) {
  if (line == 1) return "Name";
  if (line == kServesLine) return "Serves";
  if (line < 2 || line > kLastFieldLine) return "";
  return kLabels[static_cast<std::size_t>(line)];
}

}  // namespace larder::tool
