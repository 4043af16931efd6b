/*
 * Packs the records of a save into one checksummed block of bytes and unpacks them again.
 * encode_journal() builds the body first, because the header carries its length and CRC.
 * decode_journal() checks the header, length and CRC before it reads an entry, then matches each
 * entry against the caller's targets. It returns all the entries or none, so a caller never gets
 * part of a journal.
 */
#include "platform/journal.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace larder {

namespace {

void put_u16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFFu);
  out += static_cast<char>((v >> 8) & 0xFFu);
}

void put_u32(std::string& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFFu);
}

// Starts at the highest byte: 34 12 (hex) with width 2 gives 0x12, then 0x1234. The caller must
// have checked that the bytes are there.
std::uint32_t get_u(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int k = width - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  return v;
}

std::uint32_t crc_of(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes the length as a uInt: a body of more than 4 GB comes in pieces.
  while (!bytes.empty()) {
    const std::size_t piece = std::min<std::size_t>(bytes.size(), 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(piece));
    bytes.remove_prefix(piece);
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace

std::string encode_journal(const std::vector<JournalEntry>& entries) {
  std::string body;
  for (const JournalEntry& e : entries) {
    // The length has one byte, so a suffix may have at most 255 characters. With ".R" and a
    // 128-byte record, an entry takes 1 + 2 + 4 + 128 = 135 bytes.
    body += static_cast<char>(e.suffix.size());
    body += e.suffix;
    put_u16(body, static_cast<unsigned>(e.record_length));
    put_u16(body, static_cast<unsigned>(e.record));
    std::string bytes = e.bytes;
    // Short records are padded with blanks and long ones cut, since the decoder steps by
    // record_length and would lose its place otherwise.
    bytes.resize(static_cast<std::size_t>(e.record_length), ' ');
    body += bytes;
  }
  std::string out(kJournalMagic);
  put_u32(out, static_cast<std::uint32_t>(body.size()));
  put_u32(out, crc_of(body));
  out += body;
  return out;
}

std::optional<std::vector<JournalEntry>> decode_journal(std::string_view bytes,
                                                        const std::vector<JournalTarget>& targets) {
  if (bytes.size() < kJournalHeaderLength || bytes.substr(0, kJournalMagic.size()) != kJournalMagic)
    return std::nullopt;
  const std::size_t length = get_u(bytes, 8, 4);
  // The size test above keeps this subtraction from wrapping. A journal cut off within its body
  // stops here.
  if (length > bytes.size() - kJournalHeaderLength) return std::nullopt;
  const std::string_view body = bytes.substr(kJournalHeaderLength, length);
  if (crc_of(body) != get_u(bytes, 12, 4)) return std::nullopt;
  std::vector<JournalEntry> entries;
  std::size_t at = 0;
  while (at < body.size()) {
    const std::size_t suffix_length = static_cast<unsigned char>(body[at++]);
    // The first test keeps the subtraction in the second from wrapping; 4 is the size of the two
    // numbers after the suffix.
    if (suffix_length > body.size() - at || body.size() - at - suffix_length < 4) return std::nullopt;
    JournalEntry e;
    e.suffix = std::string(body.substr(at, suffix_length));
    at += suffix_length;
    e.record_length = static_cast<int>(get_u(body, at, 2));
    e.record = static_cast<int>(get_u(body, at + 2, 2));
    at += 4;
    const auto target = std::find_if(targets.begin(), targets.end(), [&](const JournalTarget& t) {
      return t.suffix == e.suffix && t.record_length == e.record_length;
    });
    // One unacceptable entry voids the whole journal, even after good ones. Record numbers start
    // at 1, so 0 is refused.
    if (target == targets.end() || e.record < 1 || e.record > target->most_records || e.record_length < 1)
      return std::nullopt;
    if (static_cast<std::size_t>(e.record_length) > body.size() - at) return std::nullopt;
    e.bytes = std::string(body.substr(at, static_cast<std::size_t>(e.record_length)));
    at += static_cast<std::size_t>(e.record_length);
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace larder
