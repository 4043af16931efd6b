#pragma once
// The journal of one save: every record it writes, as it will stand, kept
// in a file beside the set before any of them reaches its own file. A save
// cut short after its journal is whole is finished from the journal; one
// cut short before leaves the files as they were.
//
// Layout: "LARDERJ1", the body's length and its CRC-32 (4 bytes each,
// little-endian), then the body: per record a 1-byte suffix length, the
// suffix (".R"), the record length and the record number (2 bytes each)
// and the record's bytes. Anything after the body is ignored, so a journal
// written over a longer one needs no truncation; a journal whose first
// bytes are not the magic is void.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace larder {

struct JournalEntry {
  std::string suffix;  // ".R", ".RA", ".RPO", ".RAV"
  int record_length = 0;
  int record = 0;      // 1-65535
  std::string bytes;   // record_length bytes
  bool operator==(const JournalEntry&) const = default;
};

// The files a journal may name, with their record lengths and how many
// records each may hold: an entry that names another file, gives another
// length or a record past the last makes the journal unusable.
struct JournalTarget {
  std::string suffix;
  int record_length = 0;
  int most_records = 65535;  // a record number above it is refused too
};

inline constexpr std::string_view kJournalMagic = "LARDERJ1";
inline constexpr std::size_t kJournalHeaderLength = 16;

std::string encode_journal(const std::vector<JournalEntry>& entries);
// The entries of a whole journal whose every entry names one of the
// targets; nullopt for a void, torn or foreign one.
std::optional<std::vector<JournalEntry>> decode_journal(std::string_view bytes,
                                                        const std::vector<JournalTarget>& targets);

}  // namespace larder
