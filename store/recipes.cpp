#include "store/recipes.h"

#include "store/indexes.h"
#include "store/open_files.h"
#include "format/record_bytes.h"

namespace larder {

namespace {

// Tests the range a record number may have, not the file's own highest record: a number above
// heads.highest_record still passes.
void check_number(int n) {
  if (n < 1 || n > kHighestRecordNumber)
    throw DeviceError(error::bad_record_number, "record " + std::to_string(n) + " does not exist");
}

RecipeLines& lines_of(StoreState& s, int slot) { return s.table.slots.at(static_cast<std::size_t>(slot)); }

std::string get_record(StoreState& s, int n) {
  check_number(n);
  return store_files::records(s).get_record(n);
}

void put_record(StoreState& s, int n, const std::string& bytes) {
  check_number(n);
  store_files::records(s).put_record(n, bytes);
}

void write_slot1(StoreState& s, int n, const std::string& link_block) {
  write_recipe_record(s, n, link_block);
  if (s.full_layout()) store_files::instructions(s).put_record(n, pack_instructions(lines_of(s, 1)));
}

}  // namespace

void read_recipe(StoreState& s, int slot, int n) { read_recipe_from(s, slot, get_record(s, n)); }

void read_recipe_from(StoreState& s, int slot, std::string_view bytes) {
  RecipeLines& lines = lines_of(s, slot);
  unpack_record(bytes, s.full_layout(), lines);
  s.links.at(static_cast<std::size_t>(slot)) = unpack_link_block(lines[0]);
}

std::string_view peek_record(StoreState& s, int n) {
  check_number(n);
  RecordFile& file = store_files::records(s);
  return file.peek_part(n, 0, file.record_length());
}

std::string_view peek_record_head(StoreState& s, int n) {
  check_number(n);
  return store_files::records(s).peek_part(n, 0, kRecordHeadLength);
}

// The record file is looked up once here instead of at every peek, so an instance suits a walk
// during which no file is opened or closed.
RecordHeads::RecordHeads(StoreState& s) : disk_(s.disk), file_(store_files::records(s)) {}

std::string_view RecordHeads::peek(int n) {
  check_number(n);
  const std::optional<unsigned> op = disk_.operation();
  const auto at = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(file_.record_length());
  // The held bytes start at record 1, so record 3 begins two record lengths in. They are reused
  // only within the operation that fetched them; outside an operation, or when the head would run
  // past their end, the file is asked again.
  if (op && op == held_in_ && at + kRecordHeadLength <= held_.size()) return held_.substr(at, kRecordHeadLength);
  const std::string_view head = file_.peek_part(n, 0, kRecordHeadLength);
  held_ = op ? file_.held_bytes() : std::string_view();
  held_in_ = op;
  return head;
}

void record_head_bytes(StoreState& s, int n, std::string& out) {
  check_number(n);
  store_files::records(s).read_part(n, 0, kRecordHeadLength, out);
}

void read_links(StoreState& s, int slot, int n) {
  std::string& block = lines_of(s, slot)[0];
  check_number(n);
  store_files::records(s).read_part(n, 0, kLinkBlockLength, block);
  s.links.at(static_cast<std::size_t>(slot)) = unpack_link_block(block);
}

void read_recipe_head(StoreState& s, int slot, int n) {
  check_number(n);
  std::string head;
  store_files::records(s).read_part(n, 0, kRecordHeadLength, head);
  RecipeLines& lines = lines_of(s, slot);
  unpack_record_head(head, lines);
  s.links.at(static_cast<std::size_t>(slot)) = unpack_link_block(lines[0]);
}

// Returns the links by value and leaves every slot alone, so neighbours can be read while slot 1
// holds the recipe being linked.
IndexLinks record_links(StoreState& s, int n) {
  check_number(n);
  std::string block;
  store_files::records(s).read_part(n, 0, kLinkBlockLength, block);
  return unpack_link_block(block);
}

RecipeLines record_lines(StoreState& s, int n) {
  RecipeLines lines;
  unpack_record(get_record(s, n), s.full_layout(), lines);
  return lines;
}

// Overwrites just the start of the record. Links held in a slot for the same recipe are not
// updated.
void write_links(StoreState& s, int n, const IndexLinks& links) {
  check_number(n);
  store_files::records(s).write_part(n, 0, pack_link_block(links));
}

void write_bucket_head(StoreState& s, int bucket, int n) {
  // A bucket out of range is ignored without an error, which also keeps head[0] unwritten.
  if (bucket < 1 || bucket > kBucketRecords) return;
  // Disk first: when the write fails, memory still equals the pointer file.
  store_files::put_number(store_files::pointers(s), bucket, n);
  s.heads.head[static_cast<std::size_t>(bucket)] = n;
}

void load_instructions(StoreState& s, int n) {
  if (!s.full_layout()) return;  // a short-layout file has no instruction file
  check_number(n);
  RecipeLines& lines = lines_of(s, 1);
  unpack_instructions(store_files::instructions(s).get_record(n), lines);
  for (std::size_t line = 32; line <= 50; ++line)
    if (!lines[line].empty() && lines[line][0] == kEmptyMarker) lines[line].clear();
}

void clear_empty_markers(StoreState& s) {
  RecipeLines& lines = lines_of(s, 1);
  for (int line = 1; line <= s.last_line(); ++line) {
    std::string& text = lines[static_cast<std::size_t>(line)];
    if (!text.empty() && text[0] == kEmptyMarker) text.clear();
  }
}

// Instruction lines are 32 to 50, so a last filled line of 40 gives 9 and a full set gives 19. A
// line still holding its empty marker counts as filled, so markers must be cleared first.
int last_instruction_line(const StoreState& s) {
  if (!s.full_layout()) return 0;
  for (int line = 50; line >= 32; --line)
    if (!s.table.at(kRecipeSlot, line).empty()) return line - 31;
  return 0;
}

void write_recipe_record(StoreState& s, int n, const std::string& link_block) {
  put_record(s, n, pack_record(lines_of(s, 1), link_block, s.full_layout()));
}

// Only the disk gets the cleared block; slot 1 keeps its old links until link_recipe replaces
// them.
void store_recipe(StoreState& s, int n) { write_slot1(s, n, cleared_link_block()); }

void rewrite_recipe(StoreState& s, int n) { write_slot1(s, n, s.table.at(kRecipeSlot, 0)); }

// Slot 1 must already hold recipe n with its links and keys as read. Clearing the links on disk
// first loses nothing, because unlinking works from the slot.
void delete_recipe(StoreState& s, int n) {
  std::string record = get_record(s, n);
  record.resize(static_cast<std::size_t>(s.record_length()), ' ');
  record.replace(0, kLinkBlockLength, cleared_link_block());
  put_record(s, n, record);
  release_recipe(s, n);
  open_recipe_files(s);
}

void release_recipe(StoreState& s, int n) {
  unlink_recipe(s);
  RecordFile& available = store_files::available(s);
  const int top = store_files::get_number(available, 1);
  // Record 1 holds the position of the last entry and entries start at record 2: with 0 there, n
  // goes into record 2; with 2 there, into record 3.
  const int t = top <= 0 ? 2 : top + 1;
  store_files::put_number(available, 1, t);
  store_files::put_number(available, t, n);
  // The counters change in memory only once the pointer file holds them.
  const int count = s.heads.recipe_count - 1;
  // Deleting record 12 of 12 lowers the highest to 11, while deleting 7 leaves it at 12. It drops
  // by one at most, even if record 11 was released earlier.
  const int highest = n == s.heads.highest_record ? n - 1 : s.heads.highest_record;
  RecordFile& pointers = store_files::pointers(s);
  store_files::put_number(pointers, kRecipeCountRecord, count);
  s.heads.recipe_count = count;
  store_files::put_number(pointers, kHighestRecordRecord, highest);
  s.heads.highest_record = highest;
}

}  // namespace larder
