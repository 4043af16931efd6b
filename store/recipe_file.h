#pragma once
// The open recipe file: five disk files sharing a base name, the header,
// the bucket heads, and the operations that read, rewrite and delete
// recipes.
#include <array>
#include <string>

#include "platform/disk.h"
#include "screen/ui.h"

namespace larder {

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
};

struct BucketHeads {
  std::array<int, 651> head{};  // [1..650]
  int recipe_count = 0;
  int highest_record = 0;
};

struct IndexLinks {
  char status = '0';
  std::array<int, 6> next{};  // [1..5]
  std::array<int, 6> prev{};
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
  std::string printer_line_terminator = "\n";

  std::string recipe_title() const override { return header.title; }
  bool full_layout() const override { return header.last_line != 14; }
  int record_length() const { return full_layout() ? 822 : 259; }
  // "B:SOUPS" + suffix
  std::string file_named(std::string_view suffix) const;
};

void read_header(StoreState& s);
void write_header(StoreState& s);
void open_recipe_files(StoreState& s);
void load_bucket_heads(StoreState& s);

// The disk-missing recovery screen: beeps, asks for the recipe disk and
// retries open_recipe_files until it succeeds. The caller then shows the
// main menu.
void disk_missing_recovery(StoreState& s);

}  // namespace larder
