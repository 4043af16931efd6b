#pragma once
// The open recipe file: five disk files sharing a base name, the header,
// the bucket heads, and the operations that
// open the file set and recover when its disk goes missing. Recipes
// themselves are read and written through store/recipes.h, the indexes
// through store/indexes.h.
// Implemented in recipe_file.cpp and record_file_reopen.cpp.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"
#include "format/index_links.h"
#include "format/record_format.h"
#include "platform/errors.h"
#include "platform/file_lock.h"

namespace larder {

namespace error {
// A header that cannot describe a recipe file (ends before line 7, a last
// line number other than 14 or 50), or a pointer file that is missing or
// shorter than its 652 records.
inline constexpr int bad_recipe_file = 80;
// A record number outside 1 to 9999 was asked for.
inline constexpr int bad_record_number = 81;
}  // namespace error

struct RecipeHeader {
  std::string title;
  char printer = 'N';             // 'Y': a printer is attached
  char auto_line_feed = 'Y';      // 'Y': the printer feeds paper on CR by itself
  int last_line = 50;             // 50 full layout, 14 short layout
  std::array<int, 6> index_on{};  // [1..5]: 1 the index is on
  std::string notice_holder;
  std::string notice_year;
  std::string subtitle1;
  std::string subtitle2;
  bool operator==(const RecipeHeader&) const = default;
};

struct BucketHeads {
  std::array<int, kBucketRecords + 1> head{};  // [1..650]
  int recipe_count = 0;
  int highest_record = 0;
};

// What the store calls when the recipe disk has gone: the layers above
// ask the user to put it back and return when a key was pressed. The store
// itself draws nothing.
class DiskPrompt {
 public:
  virtual ~DiskPrompt() = default;
  virtual void ask_for_recipe_disk(const std::string& drive_prefix) = 0;
};

// Program state of the store layer.
class StoreState : public virtual RecipeTableOwner {
 public:
  explicit StoreState(Disk& disk) : disk(disk) {}
  virtual ~StoreState() = default;
  StoreState(const StoreState&) = delete;
  StoreState& operator=(const StoreState&) = delete;

  Disk& disk;
  DiskPrompt* disk_prompt = nullptr;  // none: a missing disk stays an error
  std::string drive_prefix = "B:";    // "B:"
  std::string file_name;              // "SOUPS"
  RecipeHeader header;
  BucketHeads heads;
  std::array<IndexLinks, 4> links{};  // per slot [1..3]
  std::string printer_line_terminator = "\n";
  // The writer's hold on the file set (store/set_lock.h); a read-only
  // opener holds nothing and writes nothing.
  FileLock lock;
  bool read_only = false;
  FileIdentities opened;  // the record files as they were opened
  // Where the record file was last found (store_files::records).
  struct RecordsCache {
    RecordFile* file = nullptr;
    unsigned generation = 0;
    int length = 0;
    std::string drive_prefix;
    std::string file_name;
  };
  RecordsCache records_cache;

  bool full_layout() const { return header.last_line != kShortLastLine; }
  int last_line() const { return full_layout() ? kFullLastLine : kShortLastLine; }
  int record_length() const { return full_layout() ? kFullRecordLength : kShortRecordLength; }
  // "B:SOUPS" + suffix
  std::string file_named(std::string_view suffix) const;
  // A record number that names a recipe of the file: 1 to the highest.
  bool in_file(int n) const { return n >= 1 && n <= heads.highest_record; }
  // A link that names no record of the file ends its chain: 0.
  int checked_link(int link) const { return in_file(link) ? link : 0; }
  // The longest chain a walk or a link may follow before it gives up.
  int step_limit() const { return (heads.highest_record > 0 ? heads.highest_record : 0) + 1; }
};

// The ten lines of a header file as write_header writes them.
std::vector<std::string> header_lines(const RecipeHeader& header);

// Reads the header file into s.header (and the printer line terminator).
// Throws DeviceError 53 when it is missing, error::bad_recipe_file when it
// cannot describe a recipe file or the pointer file is missing or short.
void read_header(StoreState& s);
// Rewrites the header file from s.header; the other files stay open.
void write_header(StoreState& s);
// Closes every file, probes the header, then opens the record file, the
// instruction file (full layout), the pointer and the available file.
void open_recipe_files(StoreState& s);
// Pointer-file records 1-652 into s.heads.
void load_bucket_heads(StoreState& s);

// The record file alone, closed and opened again while the other files of
// the recipe file stay open. The reopen probes the header first, as
// open_recipe_files does, so a wrong disk fails instead of getting an
// empty record file.
void close_record_file(StoreState& s);
void reopen_record_file(StoreState& s);

// The disk-missing recovery: asks for the recipe disk through s.disk_prompt
// and reads the file set again (read_set_again) until that succeeds, so the
// counts and heads are those on the disk put back. The caller then shows
// the main menu. Without a prompt the error of the first retry is thrown.
void disk_missing_recovery(StoreState& s);

}  // namespace larder
