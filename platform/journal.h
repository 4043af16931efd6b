#pragma once
// The journal beside a set: what a save or a whole-set replacement will
// do, kept in a file before any of it reaches the set. A change cut short
// after its journal is whole is finished from the journal; one cut short
// before leaves the files as they were.
//
// Layout: "LARDERJ2", the body's length and its CRC-32 (4 bytes each,
// little-endian), then the body: the kind (1 byte: 1 a save, 2 a
// replacement) and the stamp of the set it belongs to; a replacement then
// has the stamp of the new header. A save goes on, per record, with a
// 1-byte suffix length, the suffix (".R"), the record length and the record
// number (2 bytes each) and the record's bytes; a replacement, per file,
// with a 1-byte suffix length, the suffix, a 1-byte name length and the
// name of the scratch file that becomes it. A stamp is 21 bytes: 1 when
// the header was there (else 0), its size (8 bytes), the seconds (8) and
// nanoseconds (4) of its last change. Anything after the body is ignored,
// so a journal written over a longer one needs no truncation; a journal
// whose first bytes are not the magic is void.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace larder {

// Which set a journal belongs to: the header file's size and time of last
// change (a memory disk puts the file's own number in the seconds). A set
// replaced or made anew has a header written anew, so a journal of an
// older set never matches the set beside it now.
struct SetStamp {
  bool there = false;
  std::uint64_t size = 0;
  std::int64_t seconds = 0;
  std::uint32_t nanoseconds = 0;
  bool operator==(const SetStamp&) const = default;
};

struct JournalEntry {
  std::string suffix;  // ".R", ".RA", ".RPO", ".RAV"
  int record_length = 0;
  int record = 0;     // 1-65535
  std::string bytes;  // record_length bytes
  bool operator==(const JournalEntry&) const = default;
};

// One file of a replacement: the scratch file beside the set (a name in
// the set's folder) that is renamed to the set's name and the suffix.
struct ReplacedFile {
  std::string suffix;   // ".RNA", ".R", ...
  std::string scratch;  // ".SOUPS.R.a8Zk2q"
  bool operator==(const ReplacedFile&) const = default;
};

enum class JournalKind : std::uint8_t { save = 1, replacement = 2 };

struct Journal {
  JournalKind kind = JournalKind::save;
  SetStamp stamp;                      // the set it belongs to; a replacement's, the set it replaces
  SetStamp new_stamp;                  // a replacement: the new header's
  std::vector<JournalEntry> entries;   // a save
  std::vector<ReplacedFile> replaced;  // a replacement, in the order of the renames
  bool operator==(const Journal&) const = default;
};

// The files a save's journal may name, with their record lengths and how
// many records each may hold: an entry that names another file, gives
// another length or a record past the last makes the journal unusable.
struct JournalTarget {
  std::string suffix;
  int record_length = 0;
  int most_records = 65535;  // a record number above it is refused too
};

inline constexpr std::string_view kJournalMagic = "LARDERJ2";
inline constexpr std::size_t kJournalHeaderLength = 16;

std::string encode_journal(const Journal& journal);
// A save's journal of the set with that stamp.
std::string encode_journal(const std::vector<JournalEntry>& entries, const SetStamp& stamp = {});
// A whole journal: a save whose every entry names one of the targets, or
// a replacement (whose names the disk checks before it renames anything);
// nullopt for a void, torn or foreign one.
std::optional<Journal> decode_journal(std::string_view bytes, const std::vector<JournalTarget>& targets);
// Its kind and stamp only, without the targets a save needs: nullopt as
// above, except that a save's entries are not looked at.
std::optional<Journal> decode_journal_head(std::string_view bytes);

}  // namespace larder
