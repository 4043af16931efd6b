#pragma once
// Reading, writing and deleting the recipes of the open recipe file.
// Record numbers are 1-9999, slots 1-3; every write goes through at once.
#include <optional>

#include "store/recipe_file.h"

namespace larder {

// Record n into the slot: line 0 (the link block), lines 1-15 and the
// ingredient lines, and the slot's IndexLinks. Empty markers stay.
void read_recipe(StoreState& s, int slot, int n);
// Only record n's link block, into line 0 and the slot's IndexLinks.
void read_links(StoreState& s, int slot, int n);
// Record n's link block and keys (lines 0-5) into the slot, with its
// IndexLinks; the other lines of the slot are left as they are.
void read_recipe_head(StoreState& s, int slot, int n);
// The head of record n as stored (the link block and the keys), into out.
void record_head_bytes(StoreState& s, int n, std::string& out);
// Record n's bytes as stored, whole or its head, without a copy: the view
// lasts until the next access to the record file.
std::string_view peek_record(StoreState& s, int n);
std::string_view peek_record_head(StoreState& s, int n);
// peek_record_head for one record after another, as a walk peeks: the
// record file is found once. Lives no longer than the walk step making it.
class RecordHeads {
 public:
  explicit RecordHeads(StoreState& s);
  std::string_view peek(int n);

 private:
  Disk& disk_;
  RecordFile& file_;
  // The file as held in memory, looked at directly for as long as the
  // operation that checked it lasts.
  std::string_view held_;
  std::optional<unsigned> held_in_;
};
// A record's bytes into the slot as read_recipe reads them.
void read_recipe_from(StoreState& s, int slot, std::string_view bytes);
// Record n's links, or its lines 0-31 as stored, read into no slot.
IndexLinks record_links(StoreState& s, int n);
RecipeLines record_lines(StoreState& s, int n);
// Rewrites record n's link block; the rest of the record stays as stored.
void write_links(StoreState& s, int n, const IndexLinks& links);
void write_bucket_head(StoreState& s, int bucket, int n);
// Instruction record n into slot 1 lines 32-50, empty markers made empty.
// Does nothing in the short layout.
void load_instructions(StoreState& s, int n);
// Slot 1 lines 1 to the last line: a line that begins with the empty
// marker becomes the empty string.
void clear_empty_markers(StoreState& s);
// 1-19: the last instruction line of slot 1 that is not empty; 0 if none.
int last_instruction_line(const StoreState& s);
// Slot 1 as record n with a cleared link block (and its instructions).
void store_recipe(StoreState& s, int n);
// Slot 1 as record n with slot 1's line 0 as its link block.
void rewrite_recipe(StoreState& s, int n);
// Slot 1 as record n behind the given link block; the instruction record
// is left alone (the final write of link_recipe).
void write_recipe_record(StoreState& s, int n, const std::string& link_block);
// Recipe n, in slot 1 as read: cleared link block, released, files reopened.
void delete_recipe(StoreState& s, int n);
// Unlinks recipe n (slot 1), lowers the counts and pushes n on the
// available stack.
void release_recipe(StoreState& s, int n);

}  // namespace larder
