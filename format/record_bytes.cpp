#include "format/record_bytes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace larder {

namespace {

constexpr int kServesOffset = kShortRecordLength;
constexpr int kIngredientOffset = kServesOffset + kServesWidth;

void append_link(std::string& out, int value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  out += digits.substr(digits.size() - 4);
}

// The value of the digits a link field starts with; anything else is 0.
int link_value(std::string_view field) {
  int value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string padded(std::string_view bytes, std::size_t length) {
  std::string out(bytes.substr(0, length));
  out.resize(length, ' ');
  return out;
}

}  // namespace

std::string stored_line(std::string_view text, int width) {
  std::string out = text.empty() ? std::string(1, kEmptyMarker) : std::string(text);
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

std::string cleared_link_block() { return std::string(40, '0') + ' '; }

std::string pack_link_block(const IndexLinks& links) {
  std::string out(1, links.status);
  for (int i = 1; i <= 5; ++i) {
    append_link(out, links.next[static_cast<std::size_t>(i)]);
    append_link(out, links.prev[static_cast<std::size_t>(i)]);
  }
  return out;
}

namespace {

// Eight bytes, the first in the lowest byte on any machine.
std::uint64_t eight_bytes(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

}  // namespace

IndexLinks unpack_link_block(std::string_view block) {
  if (block.size() < kLinkBlockLength) return unpack_link_block(padded(block, kLinkBlockLength));
  IndexLinks links;
  links.status = block[0];
  // Forty digits, as every sound block has: each index's two links are
  // eight digits, tested and turned into numbers eight bytes at a time.
  constexpr std::uint64_t zeros = 0x3030303030303030ULL;
  constexpr std::uint64_t highs = 0xF0F0F0F0F0F0F0F0ULL;
  std::array<std::uint64_t, 5> words;
  std::uint64_t not_digits = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    const std::uint64_t w = eight_bytes(block.data() + 1 + 8 * i);
    // A byte above '9' passes the first test only to fail the second.
    not_digits |= ((w & highs) ^ zeros) | (((w + 0x0606060606060606ULL) & highs) ^ zeros);
    words[i] = w - zeros;
  }
  if (not_digits == 0) {
    for (std::size_t i = 1; i <= 5; ++i) {
      std::uint64_t v = words[i - 1];
      v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
      v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
      links.next[i] = static_cast<int>(v & 0xFFFF);
      links.prev[i] = static_cast<int>(v >> 32);
    }
    return links;
  }
  for (std::size_t i = 1; i <= 5; ++i) {
    links.next[i] = link_value(block.substr(1 + 8 * (i - 1), 4));
    links.prev[i] = link_value(block.substr(5 + 8 * (i - 1), 4));
  }
  return links;
}

int next_link_unpacked(std::string_view block, int i) {
  return unpack_link_block(block).next.at(static_cast<std::size_t>(i));
}

std::string pack_record(const RecipeLines& lines, std::string_view link_block, bool full) {
  std::string out = padded(link_block, kLinkBlockLength);
  const int last = full ? 31 : 14;
  for (int line = 1; line <= last; ++line) out += stored_line(lines[static_cast<std::size_t>(line)], line_width(line));
  return out;
}

std::string pack_instructions(const RecipeLines& lines) {
  std::string out;
  for (std::size_t line = 32; line <= 50; ++line) out += stored_line(lines[line], kInstructionWidth);
  return out;
}

namespace {

// Lines first..last from a record at least that long; the strings keep
// their storage, so a walk that unpacks record after record allocates
// nothing.
void unpack_lines(std::string_view record, int first, int last, RecipeLines& lines) {
  std::size_t at = kLinkBlockLength;
  for (int line = 1; line < first; ++line) at += static_cast<std::size_t>(line_width(line));
  for (int line = first; line <= last; ++line) {
    const auto width = static_cast<std::size_t>(line_width(line));
    lines[static_cast<std::size_t>(line)].assign(record.substr(at, width));
    at += width;
  }
}

}  // namespace

void unpack_record(std::string_view bytes, bool full, RecipeLines& lines) {
  const std::size_t length = full ? kFullRecordLength : kShortRecordLength;
  std::string short_record;
  if (bytes.size() < length) {
    short_record = padded(bytes, length);
    bytes = short_record;
  }
  lines[0].assign(bytes.substr(0, kLinkBlockLength));
  unpack_lines(bytes, 1, kLastFieldLine, lines);
  if (!full) {
    for (std::size_t line = 15; line <= 31; ++line) lines[line].clear();
    return;
  }
  unpack_lines(bytes, kServesLine, kLastIngredientLine, lines);
}

namespace {

// Whether text occurs in area. A walk asks this of every record: the start
// positions are sifted eight at a time by the first and last byte of text,
// and only the few that pass are compared.
bool occurs_in(std::string_view area, std::string_view text) {
  const std::size_t m = text.size();
  if (m == 0) return true;
  if (m > area.size()) return false;
  const char* a = area.data();
  const std::size_t starts = area.size() - m + 1;
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  constexpr std::uint64_t highs = 0x8080808080808080ULL;
  const std::uint64_t first = ones * static_cast<unsigned char>(text.front());
  const std::uint64_t last = ones * static_cast<unsigned char>(text.back());
  auto at = [&](std::size_t p) { return a[p] == text.front() && std::memcmp(a + p, text.data(), m) == 0; };
  std::size_t p = 0;
  for (; p + 8 <= starts; p += 8) {
    std::uint64_t heads, tails;
    std::memcpy(&heads, a + p, 8);
    std::memcpy(&tails, a + p + m - 1, 8);
    // A zero byte where both the first and the last byte match.
    const std::uint64_t z = (heads ^ first) | (tails ^ last);
    if (((z - ones) & ~z & highs) == 0) continue;
    for (std::size_t k = p; k < p + 8; ++k)
      if (at(k)) return true;
  }
  for (; p < starts; ++p)
    if (at(p)) return true;
  return false;
}

}  // namespace

bool ingredients_may_hold(std::string_view record, std::string_view text) {
  if (record.size() <= kIngredientOffset) return false;
  std::string_view area = record.substr(kIngredientOffset);
  // Empty lines at the end hold nothing, and most recipes leave several.
  constexpr auto width = static_cast<std::size_t>(kIngredientWidth);
  std::size_t lines = std::min(static_cast<std::size_t>(kIngredientLines), (area.size() + width - 1) / width);
  while (lines > 0 && area[(lines - 1) * width] == kEmptyMarker) --lines;
  area = area.substr(0, lines * width);
  return occurs_in(area, text);
}

void unpack_record_head(std::string_view bytes, RecipeLines& lines) {
  std::string short_head;
  if (bytes.size() < kRecordHeadLength) {
    short_head = padded(bytes, kRecordHeadLength);
    bytes = short_head;
  }
  lines[0].assign(bytes.substr(0, kLinkBlockLength));
  unpack_lines(bytes, 1, kLastKeyLine, lines);
}

void unpack_instructions(std::string_view bytes, RecipeLines& lines) {
  const std::string record = padded(bytes, kInstructionRecordLength);
  for (std::size_t line = 32; line <= 50; ++line)
    lines[line] = record.substr(kInstructionWidth * (line - kFirstInstructionLine), kInstructionWidth);
}

}  // namespace larder
