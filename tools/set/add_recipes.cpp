/*
 * Adds recipes to a set, or saves one again, by driving the store's own operations. The functions
 * work through OpenSet, which reads the header, opens the recipe files and loads the bucket heads,
 * in that order, into one StoreState. add_recipes stores and links each recipe before it writes
 * the raised counts; save_recipe loads the old record first, to tell whether its keys change. Both
 * finish with sync_and_close_all and return their result only after it succeeds.
 */
#include "tools/set/add_recipes.h"

#include "store/indexes.h"
#include "store/open_files.h"
#include "store/recipes.h"
#include "tools/set/command_locks.h"

namespace larder::tool {

namespace {

// The open file set as the programs open it.
struct OpenSet {
  OpenSet(Disk& disk, const std::string& set) : store(disk) {
    // "B:NAME" splits into "B:" and "NAME". Without a colon find gives npos, which plus 1 is 0, so
    // the prefix is empty and the whole string is the name.
    store.drive_prefix = set.substr(0, set.find(':') + 1);
    store.file_name = set.substr(set.find(':') + 1);
    try {
      read_header(store);
      open_recipe_files(store);
      load_bucket_heads(store);
    } catch (const DeviceError& e) {
      throw ToolError(store.file_name + ": " + e.what());
    }
  }
  ~OpenSet() { store.disk.stop_holding(); }
  OpenSet(const OpenSet&) = delete;
  OpenSet& operator=(const OpenSet&) = delete;

  int records_held() { return store_files::records(store).record_count(); }

  StoreState store;
};

}  // namespace

int next_record_number(const SetName& set) {
  SetDisk disk(set);
  OpenSet open(disk, set_on_drive(set));
  // Either number can be the larger: with 12 records held and a highest number of 10 the next is
  // 13.
  return std::max(open.records_held(), open.store.heads.highest_record) + 1;
}

std::vector<int> add_recipes(const SetName& set, const std::vector<RecipeLines>& recipes) {
  // A program that has the set open keeps it; the lock outlives the writes.
  const WriterLock lock = lock_set_for_writing(set, LockWait::no);
  SetDisk disk(set);
  return add_recipes(disk, set_on_drive(set), recipes);
}

std::vector<int> add_recipes(Disk& disk, const std::string& set, const std::vector<RecipeLines>& recipes) {
  OpenSet open(disk, set);
  StoreState& s = open.store;
  std::vector<int> numbers;
  // The same starting point as in next_record_number; the loop raises n before each use.
  int n = std::max(open.records_held(), s.heads.highest_record);
  try {
    for (const RecipeLines& lines : recipes) {
      // Tested before anything of this recipe is stored. The throw also leaves before
      // sync_and_close_all is reached.
      if (++n > kHighestRecordNumber) throw ToolError(s.file_name + ": no record number is left above 9999");
      // store_recipe is given only the number, so the lines are handed over in the table's slot 1.
      s.table.slots[1] = lines;
      s.heads.highest_record = n;
      store_recipe(s, n);
      link_recipe(s, n);
      s.heads.recipe_count++;
      store_files::put_number(store_files::pointers(s), kRecipeCountRecord, s.heads.recipe_count);
      store_files::put_number(store_files::pointers(s), kHighestRecordRecord, s.heads.highest_record);
      numbers.push_back(n);
    }
    // All of them or none: the writes reach the set through one journal.
    s.disk.sync_and_close_all();
  } catch (const DeviceError& e) {
    throw ToolError(s.file_name + ": " + e.what() + " (" + std::to_string(numbers.size()) + " recipes were added)");
  }
  return numbers;
}

bool save_recipe(Disk& disk, const std::string& set, int n, const RecipeLines& lines) {
  OpenSet open(disk, set);
  StoreState& s = open.store;
  if (!s.in_file(n)) throw ToolError(s.file_name + ": record " + std::to_string(n) + " is not in the file");
  try {
    // Fills the slot's lines and links; the status test and the key comparison below both need
    // them.
    read_recipe(s, kRecipeSlot, n);
    if (s.links[kRecipeSlot].status != '1')
      throw ToolError(s.file_name + ": record " + std::to_string(n) + " is deleted");
    // Keys compare as stored, at their full width.
    std::array<std::string, 6> old_keys;
    bool keys_changed = false;
    for (int line = 1; line <= kLastKeyLine; ++line) {
      // Kept because the next loop overwrites the slot, and relink_recipe needs the old keys. The
      // new line is compared in its stored form, so a difference in trailing padding alone does
      // not count as a change.
      old_keys[static_cast<std::size_t>(line)] = s.table.at(kRecipeSlot, line);
      if (stored_line(lines[static_cast<std::size_t>(line)], line_width(line)) !=
          old_keys[static_cast<std::size_t>(line)])
        keys_changed = true;
    }
    for (int line = kFirstFieldLine; line <= kFullLastLine; ++line) {
      std::string value = lines[static_cast<std::size_t>(line)];
      // Keys are padded with blanks to their full width, the form in which they are compared;
      // other lines go in as given.
      if (line <= kLastKeyLine) value.resize(static_cast<std::size_t>(line_width(line)), ' ');
      s.table.at(kRecipeSlot, line) = value;
    }
    if (keys_changed)
      relink_recipe(s, n, old_keys);
    else
      rewrite_recipe(s, n);
    // The writes reach the set through one journal, all or none.
    s.disk.sync_and_close_all();
    return keys_changed;
  } catch (const DeviceError& e) {
    throw ToolError(s.file_name + ": " + e.what() + "; record " + std::to_string(n) + " was not saved");
  }
}

}  // namespace larder::tool
