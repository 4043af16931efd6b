#pragma once
// The open recipe file: five disk files sharing a base name, the header,
// the bucket heads, the state of an index walk, and the operations that
// open the file set and recover when its disk goes missing. Recipes
// themselves are read and written through store/recipes.h, the indexes
// through store/indexes.h.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"
#include "platform/errors.h"
#include "screen/ui.h"
#include "store/links.h"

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
  char printer = 'N';         // 'Y': a printer is attached
  char auto_line_feed = 'Y';  // 'Y': the printer feeds paper on CR by itself
  int last_line = 50;         // 50 full layout, 14 short layout
  std::array<int, 6> index_on{};  // [1..5]: 1 the index is on
  std::string notice_holder;
  std::string notice_year;
  std::string subtitle1;
  std::string subtitle2;
  bool operator==(const RecipeHeader&) const = default;
};

struct BucketHeads {
  std::array<int, 651> head{};  // [1..650]
  int recipe_count = 0;
  int highest_record = 0;
};

// Where a walk over an index stands (start_index_walk, next_in_walk).
struct IndexWalk {
  int index = 0;
  int bucket = 0;       // the bucket of the current record
  int last_bucket = 0;  // the range ends after this one
  int steps = 0;        // records visited: a damaged chain cannot loop forever
};

// Program state of the store layer.
class StoreState : public Ui {
 public:
  StoreState(Console& console, Disk& disk) : Ui(console), disk(disk) {}

  Disk& disk;
  std::string drive_prefix = "B:";  // "B:"
  std::string file_name;            // "SOUPS"
  RecipeHeader header;
  BucketHeads heads;
  std::array<IndexLinks, 4> links{};  // per slot [1..3]
  IndexWalk walk;
  std::string printer_line_terminator = "\n";

  std::string recipe_title() const override { return header.title; }
  bool full_layout() const override { return header.last_line != 14; }
  int record_length() const { return full_layout() ? 822 : 259; }
  // "B:SOUPS" + suffix
  std::string file_named(std::string_view suffix) const;
  // A record number that names a recipe of the file: 1 to the highest.
  bool in_file(int n) const { return n >= 1 && n <= heads.highest_record; }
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

// The disk-missing recovery screen: beeps, asks for the recipe disk and
// retries open_recipe_files until it succeeds. The caller then shows the
// main menu.
void disk_missing_recovery(StoreState& s);

}  // namespace larder
