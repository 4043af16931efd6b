/*
 * Turns the numbered lines of a recipe into fixed-width record bytes and back. Packing puts the
 * link block first and then each line cut or padded to its width, so a field's offset is the sum
 * of the widths before it, and the readers step over the same widths. An empty line is written as
 * a marker, which unpacking leaves in place for the caller to clear. Unpacking pads short input
 * with blanks first, so a truncated record reads as blank fields. No state is kept between calls.
 */
#include "store/record_layout.h"

#include <string.h>

namespace larder {

namespace {

constexpr int kServesOffset = kShortRecordLength;
constexpr int kIngredientOffset = kServesOffset + kServesWidth;

// Appends exactly four digits: the sign is dropped, 7 becomes 0007 and 12345 becomes 2345. A wider
// field would shift everything stored behind it.
void append_link(std::string& out, int value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  out += digits.substr(digits.size() - 4);
}

// The value of the digits a link field starts with; anything else is 0.
int link_value(std::string_view field) {
  // "12:4" gives 12, while "  12" gives 0 because the first blank already ends the number.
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
  // Only a text of no characters gets the marker; a text of blanks stays blanks, so the two can be
  // told apart after reading.
  std::string out = text.empty() ? std::string(1, kEmptyMarker) : std::string(text);
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

// The blank falls in the last digit of prev[5], whose field "000 " still reads as 0.
std::string cleared_link_block() { return std::string(40, '0') + ' '; }

std::string pack_link_block(const IndexLinks& links) {
  std::string out(1, links.status);
  for (int i = 1; i <= 5; ++i) {
    append_link(out, links.next[static_cast<std::size_t>(i)]);
    append_link(out, links.prev[static_cast<std::size_t>(i)]);
  }
  return out;
}

IndexLinks unpack_link_block(std::string_view block) {
  // Declared outside the if because block, and then b, may view its storage until the function
  // returns.
  std::string short_block;
  if (block.size() < kLinkBlockLength) {
    short_block = padded(block, kLinkBlockLength);
    block = short_block;
  }
  const std::string_view b = block;
  IndexLinks links;
  links.status = b[0];
  // Forty digits, as every sound block has: read without a test per digit.
  bool digits = true;
  for (std::size_t k = 1; k < kLinkBlockLength; ++k) digits = digits && b[k] >= '0' && b[k] <= '9';
  if (digits) {
    auto four = [&b](std::size_t at) {
      return (b[at] - '0') * 1000 + (b[at + 1] - '0') * 100 + (b[at + 2] - '0') * 10 + (b[at + 3] - '0');
    };
    for (std::size_t i = 1; i <= 5; ++i) {
      // For i = 2 the pair is read at offsets 9 and 13, just behind the status byte and the first
      // pair.
      links.next[i] = four(1 + 8 * (i - 1));
      links.prev[i] = four(5 + 8 * (i - 1));
    }
    return links;
  }
  // One byte that is not a digit sends the whole block here, where a damaged field affects only
  // its own link.
  for (std::size_t i = 1; i <= 5; ++i) {
    links.next[i] = link_value(std::string_view(b).substr(1 + 8 * (i - 1), 4));
    links.prev[i] = link_value(std::string_view(b).substr(5 + 8 * (i - 1), 4));
  }
  return links;
}

std::string pack_record(const RecipeLines& lines, std::string_view link_block, bool full) {
  std::string out = padded(link_block, kLinkBlockLength);
  const int last = full ? 31 : 14;
  for (int line = 1; line <= last; ++line)
    out += stored_line(lines[static_cast<std::size_t>(line)], line_width(line));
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
    // substr throws when at lies past the end, so callers pad the record before calling.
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
    // The caller may reuse lines from a longer record, whose old texts would otherwise remain
    // here.
    for (std::size_t line = 15; line <= 31; ++line) lines[line].clear();
    return;
  }
  unpack_lines(bytes, kServesLine, kLastIngredientLine, lines);
}

std::string_view stored_field(std::string_view record, int line) {
  std::size_t at = kLinkBlockLength;
  for (int l = 1; l < line; ++l) at += static_cast<std::size_t>(line_width(l));
  // A record that ends before the field gives an empty view, and one that ends inside it gives the
  // shorter piece, without padding.
  if (at >= record.size()) return {};
  return record.substr(at, static_cast<std::size_t>(line_width(line)));
}

bool ingredients_may_hold(std::string_view record, std::string_view text) {
  if (record.size() <= kIngredientOffset) return false;
  const std::string_view area = record.substr(kIngredientOffset);
  // The lines are searched as one run of bytes, so a match may straddle two of them: true only
  // means that the lines are worth unpacking and checking.
  return ::memmem(area.data(), area.size(), text.data(), text.size()) != nullptr;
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
