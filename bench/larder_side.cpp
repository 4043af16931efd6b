/*
 * Packs a collection, opens it in a Session and calls the program's search, index and save
 * routines directly, with no screen in between. The constructor leaves the header read, the files
 * open and the bucket heads loaded, and every other method relies on that. Searches, walks and
 * saves share the one session and leave their records and links in it, so they run one after
 * another. evict_records changes no data, only where the processor finds it.
 */
#include "larder_side.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "tools/set/pack.h"
#include "tools/set/file_set.h"
#include "platform/numbers.h"
#include "screen/form.h"
#include "search/flow.h"
#include "store/index_cursor.h"
#include "store/indexes.h"
#include "store/open_files.h"
#include "store/recipes.h"

namespace larder::bench {

// session_ is the last member, so it goes before the console, disk and printer that it was made
// with.
LarderSide::LarderSide(const std::filesystem::path& dir, const tool::Source& source, Console* console)
    : drive_(dir / "B") {
  std::filesystem::create_directories(drive_);
  tool::save_file_set(tool::build_file_set(source), tool::SetName{drive_, "BENCH"});
  DriveMap drives;
  drives.set_drive('B', drive_);
  drives.set_program_disk(LARDER_SOURCE_DIR "/data/program");
  disk_ = std::make_unique<Disk>(std::move(drives));
  session_ = std::make_unique<Session>(console ? *console : own_console_, *disk_, printer_, Edition::full);
  Session& s = *session_;
  s.drive_prefix = "B:";
  s.file_name = "BENCH";
  read_header(s);
  open_recipe_files(s);
  load_bucket_heads(s);
}

// The key is read back at once, so none piles up. It goes through own_console_ even when the
// session was given another console.
void LarderSide::key_wait() {
  own_console_.type("\r");
  own_console_.read_key();
}

std::vector<int> LarderSide::search(const std::vector<std::pair<int, std::string>>& criteria) {
  key_wait();
  Session& s = *session_;
  // What the criteria screen leaves behind it, and then the walk's own steps.
  RecipeLines form{};
  bool ingredients = false;
  for (const auto& [line, text] : criteria) {
    form[static_cast<std::size_t>(line)] = text;
    // One ingredient line is enough to turn the ingredient question on for the whole search.
    if (line >= kFirstIngredientLine) ingredients = true;
  }
  // Clears what an earlier search left, so that repeated searches start alike.
  s.history.fill(0);
  Criteria& c = s.search.criteria;
  c = criteria_from_form(form, kLastIngredientLine, ingredients);
  c.index = search_index(c, s.header.index_on);
  std::vector<int> found;
  s.current_record = s.search.cursor.start(s, c);
  // Zero means that the index holds no candidate, so there is nothing to examine.
  if (s.current_record == 0) return found;
  Step step = Step::examine;
  for (;;) {
    if (step == Step::examine) {
      step = examine_step(s);
    } else if (step == Step::show_found) {
      // Noted before stepping on, because the next step moves current_record.
      found.push_back(s.current_record);
      step = next_candidate_step(s);
    } else if (step == Step::next_candidate) {
      step = next_candidate_step(s);
    } else {
      return found;
    }
  }
}

int LarderSide::walk_index(int i) {
  key_wait();
  Session& s = *session_;
  int count = 0;
  // Each member's links: what following the index reads.
  IndexCursor cursor;
  // The body reads the links of n before cursor.next uses them to find the following member, so
  // the read cannot be dropped even though only the count is returned. An empty index starts at 0
  // and gives 0.
  for (int n = cursor.start(s, i, ""); n != 0; n = cursor.next(s, s.links[kRecipeSlot])) {
    read_links(s, kRecipeSlot, n);
    ++count;
  }
  return count;
}

void LarderSide::save_name(int n, const std::string& name) {
  key_wait();
  Session& s = *session_;
  read_recipe(s, kRecipeSlot, n);
  clear_empty_markers(s);
  // Slot 0 stays empty, so that the line number is the index.
  std::array<std::string, 6> old_keys;
  for (int line = 1; line <= kLastKeyLine; ++line) {
    std::string key = s.table.at(kRecipeSlot, line);
    key.resize(static_cast<std::size_t>(line_width(line)), ' ');
    old_keys[static_cast<std::size_t>(line)] = key;
  }
  std::string key = name;
  key.resize(static_cast<std::size_t>(line_width(1)), ' ');
  s.table.at(kRecipeSlot, 1) = key;
  for (int line = 2; line <= kLastKeyLine; ++line)
    s.table.at(kRecipeSlot, line) = old_keys[static_cast<std::size_t>(line)];
  // Needs both sets of keys: the new ones from the table and the old ones to find where the recipe
  // is linked now.
  relink_recipe(s, n, old_keys);
  open_recipe_files(s);
}

bool LarderSide::evict_records() {
  const std::string_view held = store_files::records(*session_).held_bytes();
#if defined(__x86_64__) || defined(__i386__)
  // One flush for each 64-byte cache line: 200 bytes take four, at 0, 64, 128 and 192. The fence
  // after the loop waits for them, so that they do not run on into the time measured next.
  for (std::size_t at = 0; at < held.size(); at += 64) _mm_clflush(held.data() + at);
  _mm_mfence();
  return true;
#elif defined(__aarch64__)
  for (std::size_t at = 0; at < held.size(); at += 64)
    asm volatile("dc civac, %0" : : "r"(held.data() + at) : "memory");
  asm volatile("dsb ish" : : : "memory");
  return true;
#else
  (void)held;
  // Tells the caller that its measurements start warm.
  return false;
#endif
}

}  // namespace larder::bench
