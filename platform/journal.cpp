/*
 * Turns a Journal into the bytes of its file and back, without touching the disk. Encoding builds
 * the body first, because the header in front of it carries the body's length and CRC-32. Decoding
 * goes the other way: the magic, the length and the CRC are checked before a BodyReader walks the
 * body, and the first field that is short or not acceptable gives up the whole journal, so a
 * caller gets a complete result or nullopt.
 */
#include "platform/journal.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace larder {

namespace {

// The sum of what put_stamp writes, 1 + 8 + 8 + 4. BodyReader::stamp relies on it, so a change to
// the stamp's fields has to change all three.
constexpr std::size_t kStampLength = 21;

void put_u16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFFu);
  out += static_cast<char>((v >> 8) & 0xFFu);
}

void put_u(std::string& out, std::uint64_t v, int width) {
  for (int k = 0; k < width; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFFu);
}

// Does not check bounds: the caller makes sure that width bytes follow at. Going from the last
// byte to the first undoes the low-byte-first order: 2C 01 gives 0x01, then 0x012C, which is 300.
std::uint64_t get_u(std::string_view bytes, std::size_t at, int width) {
  std::uint64_t v = 0;
  for (int k = width - 1; k >= 0; --k)
    v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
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

void put_stamp(std::string& out, const SetStamp& s) {
  out += static_cast<char>(s.there ? 1 : 0);
  put_u(out, s.size, 8);
  // A negative count goes out as its 64-bit pattern, and the cast back in BodyReader::stamp
  // restores it.
  put_u(out, static_cast<std::uint64_t>(s.seconds), 8);
  put_u(out, s.nanoseconds, 4);
}

// A short text (a suffix, a file name) after its 1-byte length.
void put_text(std::string& out, std::string_view text) {
  out += static_cast<char>(text.size());
  out += text;
}

// Reads the body in order; every read says whether the bytes were there.
class BodyReader {
 public:
  explicit BodyReader(std::string_view body) : body_(body) {}
  bool at_end() const { return at_ == body_.size(); }
  bool number(int width, std::uint64_t& out) {
    // at_ never passes the end of the body, so this subtraction cannot wrap. A failed read leaves
    // at_ where it was.
    if (body_.size() - at_ < static_cast<std::size_t>(width)) return false;
    out = get_u(body_, at_, width);
    at_ += static_cast<std::size_t>(width);
    return true;
  }
  bool bytes(std::size_t length, std::string& out) {
    if (body_.size() - at_ < length) return false;
    out = std::string(body_.substr(at_, length));
    at_ += length;
    return true;
  }
  bool text(std::string& out) {
    std::uint64_t length = 0;
    return number(1, length) && bytes(static_cast<std::size_t>(length), out);
  }
  bool stamp(SetStamp& s) {
    // Tested once for all four fields, which is why the results of the reads below can be ignored.
    if (body_.size() - at_ < kStampLength) return false;
    std::uint64_t there = 0, size = 0, seconds = 0, nanoseconds = 0;
    number(1, there);
    number(8, size);
    number(8, seconds);
    number(4, nanoseconds);
    if (there > 1) return false;
    s = {there == 1, size, static_cast<std::int64_t>(seconds), static_cast<std::uint32_t>(nanoseconds)};
    return true;
  }

 private:
  std::string_view body_;
  std::size_t at_ = 0;
};

// The body of a whole journal, or nothing.
std::optional<std::string_view> body_of(std::string_view bytes) {
  if (bytes.size() < kJournalHeaderLength || bytes.substr(0, kJournalMagic.size()) != kJournalMagic)
    return std::nullopt;
  const std::size_t length = get_u(bytes, 8, 4);
  // The size was found to be at least 16 above, so the subtraction cannot wrap. A file of 100
  // bytes may claim a body of up to 84; a claim of 85 means the journal was cut short.
  if (length > bytes.size() - kJournalHeaderLength) return std::nullopt;
  const std::string_view body = bytes.substr(kJournalHeaderLength, length);
  if (crc_of(body) != get_u(bytes, 12, 4)) return std::nullopt;
  return body;
}

// Null targets ask for the head alone: a save then stops after its stamp, while a replacement is
// read to its end either way.
std::optional<Journal> decode(std::string_view bytes, const std::vector<JournalTarget>* targets) {
  const std::optional<std::string_view> body = body_of(bytes);
  if (!body) return std::nullopt;
  BodyReader in(*body);
  Journal j;
  std::uint64_t kind = 0;
  if (!in.number(1, kind) || !in.stamp(j.stamp)) return std::nullopt;
  if (kind == static_cast<std::uint64_t>(JournalKind::replacement)) {
    j.kind = JournalKind::replacement;
    if (!in.stamp(j.new_stamp)) return std::nullopt;
    while (!in.at_end()) {
      ReplacedFile f;
      if (!in.text(f.suffix) || !in.text(f.scratch) || f.suffix.empty() || f.scratch.empty()) return std::nullopt;
      j.replaced.push_back(std::move(f));
    }
    return j;
  }
  if (kind != static_cast<std::uint64_t>(JournalKind::save)) return std::nullopt;
  if (!targets) return j;
  while (!in.at_end()) {
    JournalEntry e;
    std::uint64_t length = 0, record = 0;
    if (!in.text(e.suffix) || !in.number(2, length) || !in.number(2, record)) return std::nullopt;
    e.record_length = static_cast<int>(length);
    e.record = static_cast<int>(record);
    const auto target = std::find_if(targets->begin(), targets->end(), [&](const JournalTarget& t) {
      return t.suffix == e.suffix && t.record_length == e.record_length;
    });
    // The test for end() has to come first, since the later ones read through target. Record
    // numbers start at 1, so a 0 is refused.
    if (target == targets->end() || e.record < 1 || e.record > target->most_records || e.record_length < 1)
      return std::nullopt;
    if (!in.bytes(length, e.bytes)) return std::nullopt;
    j.entries.push_back(std::move(e));
  }
  return j;
}

}  // namespace

std::string encode_journal(const Journal& j) {
  std::string body;
  body += static_cast<char>(j.kind);
  put_stamp(body, j.stamp);
  if (j.kind == JournalKind::replacement) {
    put_stamp(body, j.new_stamp);
    for (const ReplacedFile& f : j.replaced) {
      put_text(body, f.suffix);
      put_text(body, f.scratch);
    }
  } else {
    for (const JournalEntry& e : j.entries) {
      put_text(body, e.suffix);
      put_u16(body, static_cast<unsigned>(e.record_length));
      put_u16(body, static_cast<unsigned>(e.record));
      std::string bytes = e.bytes;
      // Padded with blanks or cut, so that exactly the length written above follows; otherwise the
      // decoder would look for the next suffix in the wrong place. With the suffix ".R" and a
      // length of 64, an entry takes 1 + 2 + 2 + 2 + 64 = 71 bytes.
      bytes.resize(static_cast<std::size_t>(e.record_length), ' ');
      body += bytes;
    }
  }
  std::string out(kJournalMagic);
  put_u(out, body.size(), 4);
  put_u(out, crc_of(body), 4);
  out += body;
  return out;
}

std::string encode_journal(const std::vector<JournalEntry>& entries, const SetStamp& stamp) {
  Journal j;
  j.stamp = stamp;
  j.entries = entries;
  return encode_journal(j);
}

std::optional<Journal> decode_journal(std::string_view bytes, const std::vector<JournalTarget>& targets) {
  return decode(bytes, &targets);
}

std::optional<Journal> decode_journal_head(std::string_view bytes) { return decode(bytes, nullptr); }

}  // namespace larder
