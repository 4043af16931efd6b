/*
 * Repairs a set in memory, trusting the status byte of each record over the stored links and
 * counts. It first brings the files to whole records, which the later steps rely on, then sorts
 * records into live and not live, relinks the live ones through link_in_record_order, and rebuilds
 * the stack of released records and the two counts. Nothing is saved here; that is left to the
 * caller.
 */
#include "tools/set/reindex.h"

#include <algorithm>
#include <vector>

#include "tools/set/pack.h"

namespace larder::tool {

namespace {

// In place: reindex has made every record whole.
void clear_links(FileSet& files, int n, const std::string& cleared) {
  files.records.replace(static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(files.record_length()),
                        kLinkBlockLength, cleared);
}

}  // namespace

ReindexReport reindex(FileSet& files) {
  const int records = files.record_count();
  // record_count includes a short last record, so this pads it and never cuts one off.
  files.records.resize(static_cast<std::size_t>(records * files.record_length()), ' ');
  if (files.full()) {
    // Instruction records that went missing come back empty.
    const RecipeLines empty{};
    const std::string blank_instructions = pack_instructions(empty);
    // Drops instructions beyond the last record, then rounds a torn one up to a full record with
    // blanks; only after that can whole blank records be appended in step.
    files.instructions.resize(
        std::min(files.instructions.size(), static_cast<std::size_t>(records) * kInstructionRecordLength));
    files.instructions.resize((files.instructions.size() + kInstructionRecordLength - 1) / kInstructionRecordLength *
                                  kInstructionRecordLength,
                              ' ');
    while (files.instructions.size() < static_cast<std::size_t>(records) * kInstructionRecordLength)
      files.instructions += blank_instructions;
  }
  if (files.pointers.size() < 2 * kPointerRecords) files.pointers.resize(2 * kPointerRecords, '\0');

  std::vector<int> live;
  std::vector<bool> is_live(static_cast<std::size_t>(records) + 1, false);
  const std::string cleared = cleared_link_block();
  for (int n = 1; n <= records; ++n) {
    if (files.record_view(n)[0] == '1') {
      live.push_back(n);
      is_live[static_cast<std::size_t>(n)] = true;
    } else {
      clear_links(files, n, cleared);
    }
  }
  link_in_record_order(files, live);

  // Released numbers already on the stack keep their places; deleted
  // recipes missing from it follow in record order.
  std::vector<int> stack;
  std::vector<bool> on_stack(static_cast<std::size_t>(records) + 1, false);
  // Skips live records and repeats, so a number gets on the stack once at most.
  auto push = [&](int n) {
    if (is_live[static_cast<std::size_t>(n)] || on_stack[static_cast<std::size_t>(n)]) return;
    on_stack[static_cast<std::size_t>(n)] = true;
    stack.push_back(n);
  };
  const int top = files.available_record(1);
  // A top beyond the file's end is held to what is there: top 5 in a file of 3 values reads values
  // 2 and 3.
  for (int k = 2; k <= std::min(top, files.available_count()); ++k) {
    const int n = files.available_record(k);
    if (n >= 1 && n <= records) push(n);
  }
  for (int n = 1; n <= records; ++n) push(n);
  // An available file that already says "none" is left as it is, be it empty or a 0; otherwise it
  // is rewritten.
  const bool empty_and_sound = stack.empty() && top == 0 && files.available.size() % 2 == 0;
  if (!empty_and_sound) files.available = available_stack(stack);

  // The stored number is kept where it is possible: with 10 records and 8 the last live one, 14
  // becomes 10, 3 becomes 8 and 9 stays.
  int highest = files.pointer(kHighestRecordRecord);
  if (highest > records) highest = records;
  if (!live.empty() && highest < live.back()) highest = live.back();
  if (highest < 0) highest = 0;
  files.set_pointer(kRecipeCountRecord, static_cast<int>(live.size()));
  files.set_pointer(kHighestRecordRecord, highest);
  return {static_cast<int>(live.size()), records};
}

}  // namespace larder::tool
