// What every import shares: names of formats and encodings, decoding the
// source's bytes, guessing its format, and the labels of Larder's fields.
#include <array>
#include <cstdio>

#include "format/record_format.h"
#include "platform/cp437.h"
#include "tools/import/ascii_text.h"
#include "tools/import/imported.h"

namespace larder::tool {

namespace {

// 0x80-0x9F of Windows-1252; 0 where the code page leaves a byte unused.
constexpr std::array<char32_t, 32> kWindows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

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
  if (len == 0 || (len == 2 && c < 0xC2) || i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  if (len == 3) {
    const unsigned char d = static_cast<unsigned char>(s[i + 1]);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0)) return 0;
  }
  if (len == 4) {
    const unsigned char d = static_cast<unsigned char>(s[i + 1]);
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

constexpr std::array<const char*, 15> kLabels = {"",         "",         "Key Ingredient", "Key Word",
                                                 "Cuisine",  "Source",   "Food Group",     "Meal(s)",
                                                 "Course(s)", "Temperature(s)", "Effort",  "Time",
                                                 "Occasion", "Comments", "Comments 2"};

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

std::string decode_text(std::string_view bytes, Encoding encoding, const std::string& file) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF" && encoding != Encoding::cp437) bytes.remove_prefix(3);
  // A DOS end-of-file character ends the text.
  if (const std::size_t eof = bytes.find('\x1A'); eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  if (encoding == Encoding::automatic) encoding = valid_utf8(bytes) ? Encoding::utf8 : Encoding::cp437;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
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
  if (ends(".cook")) return Format::cooklang;
  if (ends(".json") || ends(".jsonld")) return Format::json;
  const std::string start = trim(text.substr(0, 200));
  if (!start.empty() && (start[0] == '{' || start[0] == '[')) return Format::json;
  if (text.find("MMMMM-----") != std::string_view::npos || text.find("---------- Recipe") != std::string_view::npos)
    return Format::mealmaster;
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
