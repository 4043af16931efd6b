#pragma once
// The fuzz targets' view of an input. A file set comes as its five files
// one after another, .RNA .R .RA .RPO .RAV, split by kSeparator; a file
// after the last separator given is missing. The seeds are made with cat.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/set/file_set.h"
#include "platform/memory_disk.h"
#include "store/recipe_file.h"

namespace larder::fuzz {

inline constexpr std::string_view kSeparator = "|@@|";
inline constexpr const char* kSuffixes[] = {".RNA", ".R", ".RA", ".RPO", ".RAV"};

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline std::vector<std::string> sections(std::string_view input) {
  std::vector<std::string> out;
  while (out.size() < 4) {
    const std::size_t at = input.find(kSeparator);
    if (at == std::string_view::npos) break;
    out.emplace_back(input.substr(0, at));
    input.remove_prefix(at + kSeparator.size());
  }
  out.emplace_back(input);
  return out;
}

// The files into a memory disk as drive B's F.*.
inline void load(MemoryDisk& disk, const std::vector<std::string>& files) {
  for (std::size_t k = 0; k < files.size(); ++k) disk.files[std::string("B:F") + kSuffixes[k]] = files[k];
}

// The files loaded, and s (on that disk) named F with its header read as
// the programs read it; false when they would not open the set.
inline bool load_and_read_header(MemoryDisk& disk, StoreState& s, const std::vector<std::string>& files) {
  load(disk, files);
  s.file_name.assign(1, 'F');  // in place: g++ 12 warns wrongly on assigning the literal
  try {
    read_header(s);
  } catch (const DeviceError&) {
    return false;
  }
  return true;
}

// The available file cut to two entries more than a stack over the records
// could hold (its odd last byte kept): the entries past that reach nothing
// those before them do not, yet each draws a report of check's, thousands
// of them for a few bytes of input.
inline void cut_available(tool::FileSet& set) {
  const std::size_t entries = set.records.size() / kShortRecordLength + 3;
  if (set.available.size() > 2 * entries + 1) set.available.erase(2 * entries + set.available.size() % 2);
}

// The tool's in-memory set of the files, with the header the store's
// reader made of them.
inline tool::FileSet file_set(std::vector<std::string> files, const RecipeHeader& header) {
  tool::FileSet set;
  set.header = header;
  auto take = [&](std::size_t k, std::string& bytes, bool* present) {
    if (present) *present = k < files.size();
    if (k < files.size()) bytes = std::move(files[k]);
  };
  take(1, set.records, &set.has_records);
  take(2, set.instructions, &set.has_instructions);
  take(3, set.pointers, nullptr);
  take(4, set.available, &set.has_available);
  cut_available(set);
  return set;
}

// The same, its header read by the store's reader; nullopt when the store
// would not open it.
inline std::optional<tool::FileSet> file_set(const std::vector<std::string>& files) {
  MemoryDisk disk;
  load(disk, files);
  StoreState s(disk);
  s.file_name = "F";
  try {
    read_header(s);
  } catch (const DeviceError&) {
    return std::nullopt;
  }
  return file_set(files, s.header);
}

// A broken property: abort so that the fuzzer keeps the input.
[[noreturn]] inline void fault(const char* what) {
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace larder::fuzz
