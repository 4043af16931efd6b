#pragma once
// Byte layouts of the records of a recipe file: the record of a recipe, its
// instruction record and the link block at the front of every record. Pure
// functions of bytes and lines, shared by the store and larder-file.
#include <array>
#include <string>
#include <string_view>

#include "format/index_links.h"
#include "format/record_format.h"

namespace larder {

// A line as the file holds it: the empty string becomes the empty marker,
// then the text is padded with blanks or cut to the width.
std::string stored_line(std::string_view text, int width);

// Forty "0" characters and a blank: status "0", every link 0 (the blank
// ends the last link early, which still reads as 0).
std::string cleared_link_block();
// The status digit and ten four-digit links: 41 characters.
std::string pack_link_block(const IndexLinks& links);
// Any bytes at all: a short block reads as if padded with blanks, and a
// link that is not four digits is the value of the digits it starts with.
IndexLinks unpack_link_block(std::string_view block);
// Index i's next link (1-5), as unpack_link_block reads it. Inline: a walk
// asks it of every record it passes.
int next_link_unpacked(std::string_view block, int i);
inline int next_link(std::string_view block, int i) {
  if (block.size() < kLinkBlockLength || i < 1 || i > 5) return next_link_unpacked(block, i);
  // The value of the digits the four-byte field starts with.
  const char* field = block.data() + 1 + 8 * (i - 1);
  int value = 0;
  for (int at = 0; at < 4; ++at) {
    const unsigned digit = static_cast<unsigned char>(field[at]) - static_cast<unsigned>('0');
    if (digit > 9) break;
    value = value * 10 + static_cast<int>(digit);
  }
  return value;
}

// Lines 1-31 (full) or 1-14 (short) behind the given link block.
std::string pack_record(const RecipeLines& lines, std::string_view link_block, bool full);
// Lines 32-50.
std::string pack_instructions(const RecipeLines& lines);
// Line 0 (the link block) and lines 1-31; in the short layout lines 15-31
// are empty. A record shorter than its length reads as padded with blanks.
void unpack_record(std::string_view bytes, bool full, RecipeLines& lines);
// The link block and the five keys: the head of every record.
inline constexpr int kRecordHeadLength = kLinkBlockLength + 31 + 20 + 15 + 12 + 30;
// Lines 0-5 from a record's head; the other lines are left as they are.
void unpack_record_head(std::string_view bytes, RecipeLines& lines);
// Form field 1-14 as stored in a record (or its head, for 1-5): its full
// width, an empty field as the empty marker; blanks beyond the bytes.
// Inline: asked for at every candidate of a walk.
// Where each of lines 1-14 begins in a record (at namespace scope: a table
// local to the function would be built again at every call).
inline constexpr auto kFieldOffsets = [] {
  std::array<std::size_t, kLastFieldLine + 2> at{};
  at[1] = kLinkBlockLength;
  for (int l = 1; l <= kLastFieldLine; ++l)
    at[static_cast<std::size_t>(l + 1)] = at[static_cast<std::size_t>(l)] + static_cast<std::size_t>(line_width(l));
  return at;
}();
inline std::string_view stored_field(std::string_view record, int line) {
  std::size_t at = kLinkBlockLength;
  if (line >= 1 && line <= kLastFieldLine) {
    at = kFieldOffsets[static_cast<std::size_t>(line)];
  } else {
    for (int l = 1; l < line; ++l) at += static_cast<std::size_t>(line_width(l));
  }
  if (at >= record.size()) return {};
  return record.substr(at, static_cast<std::size_t>(line_width(line)));
}

// A stored line as the store reads it: an empty marker is an empty line.
inline std::string_view as_read(std::string_view stored) {
  return !stored.empty() && stored[0] == kEmptyMarker ? std::string_view() : stored;
}
// False when text is nowhere in the ingredient lines of a full-layout
// record, so that no ingredient line can hold it; true when one may.
bool ingredients_may_hold(std::string_view record, std::string_view text);
// Lines 32-50 as stored (empty markers kept).
void unpack_instructions(std::string_view bytes, RecipeLines& lines);

}  // namespace larder
