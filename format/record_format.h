#pragma once
// The record format of a recipe file: which recipe line is which, how wide
// each is stored, the sizes of the records and the pointer file's extra
// records. The store, the screens and larder-file all take these from here.
#include <array>
#include <string>
#include <string_view>

namespace larder {

// Recipe lines: 0 the link block, 1-14 the form fields, 15 Serves, 16-31
// the ingredients, 32-50 the instructions. The short layout ends at 14.
inline constexpr int kLinkLine = 0;
inline constexpr int kFirstFieldLine = 1;
inline constexpr int kLastKeyLine = 5;  // fields 1-5 carry the five indexes
inline constexpr int kLastFieldLine = 14;
inline constexpr int kServesLine = 15;
inline constexpr int kFirstIngredientLine = 16;
inline constexpr int kLastIngredientLine = 31;
inline constexpr int kFirstInstructionLine = 32;
inline constexpr int kLastInstructionLine = 50;
inline constexpr int kShortLastLine = 14;
inline constexpr int kFullLastLine = 50;
inline constexpr int kIngredientLines = kLastIngredientLine - kFirstIngredientLine + 1;
inline constexpr int kInstructionLines = kLastInstructionLine - kFirstInstructionLine + 1;

inline constexpr int kServesWidth = 3;
inline constexpr int kIngredientWidth = 35;
inline constexpr int kInstructionWidth = 47;
inline constexpr int kQuantityMaxLength = 6;
// The text of an ingredient line after its quantity and a blank (or after
// the blank that begins a line without one).
inline constexpr int kIngredientTextWidth = kIngredientWidth - kQuantityMaxLength - 1;

inline constexpr int kLinkBlockLength = 41;
inline constexpr int kFullRecordLength = 822;
inline constexpr int kShortRecordLength = 259;
inline constexpr int kInstructionRecordLength = kInstructionLines * kInstructionWidth;  // 893

// The pointer file: 650 bucket heads, then the recipe count and the
// highest record number, each a 2-byte record.
inline constexpr int kBucketRecords = 650;
inline constexpr int kRecipeCountRecord = 651;
inline constexpr int kHighestRecordRecord = 652;
inline constexpr int kPointerRecords = 652;

// Record numbers are four digits inside a link block.
inline constexpr int kHighestRecordNumber = 9999;
inline constexpr char kEmptyMarker = '\\';

// Stored widths of lines 0-14; at namespace scope, so that a call does not
// build the table again.
inline constexpr std::array<int, 15> kFormLineWidths = {
    kLinkBlockLength, 31, 20, 15, 12, 30, 9, 3, 2, 4, 1, 5, 22, 32, 32};

// Stored width of recipe line 0-50; 0 for any other number.
constexpr int line_width(int line) {
  if (line >= kLinkLine && line <= kLastFieldLine) return kFormLineWidths[static_cast<std::size_t>(line)];
  if (line == kServesLine) return kServesWidth;
  if (line >= kFirstIngredientLine && line <= kLastIngredientLine) return kIngredientWidth;
  if (line >= kFirstInstructionLine && line <= kLastInstructionLine) return kInstructionWidth;
  return 0;
}

// The characters a recipe line takes in: its stored width, but the Name
// keeps its last stored column free.
constexpr int field_entry_width(int line) { return line == kFirstFieldLine ? line_width(line) - 1 : line_width(line); }

// The layout a header's last line number stands for: short at 14, full
// otherwise (a header file holds no other), and what each layout holds.
constexpr bool is_full_layout(int last_line) { return last_line != kShortLastLine; }
constexpr int layout_last_line(bool full) { return full ? kFullLastLine : kShortLastLine; }
constexpr int layout_record_length(bool full) { return full ? kFullRecordLength : kShortRecordLength; }

// Recipe lines 0-50 of one recipe.
using RecipeLines = std::array<std::string, 51>;

// The recipe table's slots. What each holds is seen by the user: slot 1 is
// the recipe on the screen; slot 2 keeps the words of the choice fields as
// the search form last took them (the criteria of a search are a Criteria
// of its own, store/criteria.h); slot 3 the words of a choice field or the
// original ingredient lines of a resized recipe.
enum Slot : int { kRecipeSlot = 1, kCriteriaSlot = 2, kSpareSlot = 3 };

struct RecipeTable {
  std::array<RecipeLines, 4> slots{};
  std::string& at(int slot, int line) {
    return slots.at(static_cast<std::size_t>(slot)).at(static_cast<std::size_t>(line));
  }
  const std::string& at(int slot, int line) const {
    return slots.at(static_cast<std::size_t>(slot)).at(static_cast<std::size_t>(line));
  }
  RecipeLines& lines(int slot) { return slots.at(static_cast<std::size_t>(slot)); }
  const RecipeLines& lines(int slot) const { return slots.at(static_cast<std::size_t>(slot)); }
};

// What the layers that share one recipe table derive from, so that a
// program state made of several of them holds a single table.
struct RecipeTableOwner {
  RecipeTable table;
};

// The quantity rule of an ingredient line: 1 to 6 characters, the first
// 1-9, the last a digit, a whole number, a fraction or a whole number,
// "-" and a fraction.
bool check_quantity_text(std::string_view text);

}  // namespace larder
