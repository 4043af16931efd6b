// The walk over an index: each candidate examined, the next one, and the
// not-found choices; and the loop that runs the steps of search and browse.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "screen/form.h"
#include "search/flow.h"
#include "search/search.h"
#include "state/record_matches.h"
#include "store/indexes.h"
#include "store/recipes.h"
#include "format/record_bytes.h"

namespace larder {

namespace {

bool in_range(const Session& s, int n) { return n >= 1 && n <= s.heads.highest_record; }

// Rows 21-24 cleared and the two progress lines, in the current colours.
// Drawn again only when something else was drawn since: a walk past
// thousands of candidates does not rewrite them for each.
void show_progress(Session& s) {
  SearchState& w = s.search;
  if (w.progress_drawn && w.progress_grid_writes == s.con.grid_writes() && w.progress_order == w.walk_order &&
      s.con.cursor_row() == 23 && s.con.cursor_column() == 50 && s.con.cursor_visible() &&
      s.con.foreground() == w.progress_fg && s.con.background() == w.progress_bg)
    return;
  clear_rows_from(s, 21, 3);
  clear_rows(s, 1);
  write_at(s, 22, 21, std::string("Searching in ") + order_name(w.walk_order) + " order.");
  write_at(s, 23, 21, "Press <Esc> to cancel search.");
  w.progress_drawn = true;
  w.progress_grid_writes = s.con.grid_writes();
  w.progress_order = w.walk_order;
  w.progress_fg = s.con.foreground();
  w.progress_bg = s.con.background();
}

// The link block of the last record a walk passed over, unpacked into
// slot 1 when the walk stops passing over records.
class LastLinks {
 public:
  explicit LastLinks(Session& s) : s_(s) {}
  ~LastLinks() { done(); }
  LastLinks(const LastLinks&) = delete;
  LastLinks& operator=(const LastLinks&) = delete;
  void keep(std::string_view head) {
    kept_ = std::min(head.size(), block_.size());
    // A whole block, nearly always: a copy of a known length, done inline.
    if (kept_ == block_.size())
      std::memcpy(block_.data(), head.data(), block_.size());
    else
      std::copy_n(head.data(), kept_, block_.data());
  }
  void done() {
    if (kept_ > 0) s_.links[kRecipeSlot] = unpack_link_block(std::string_view(block_.data(), kept_));
    kept_ = 0;
  }

 private:
  Session& s_;
  std::array<char, kLinkBlockLength> block_{};
  std::size_t kept_ = 0;
};

// A key against a criterion: what past_criterion and a prefix test tell,
// from one pass over the bytes.
enum class Prefix { before, begins, after };
Prefix compare_prefix(std::string_view key, std::string_view criterion) {
  const std::size_t n = std::min(key.size(), criterion.size());
  for (std::size_t i = 0; i < n; ++i)
    if (key[i] != criterion[i])
      return static_cast<unsigned char>(key[i]) > static_cast<unsigned char>(criterion[i]) ? Prefix::after
                                                                                           : Prefix::before;
  return key.size() >= criterion.size() ? Prefix::begins : Prefix::before;
}

// Following a chain waits for memory at every record of a large file: the
// next record is asked for while this one is read. The records of a file
// held in memory lie one after another, so where this one's bytes are tells
// where the next one's are; a prefetch is only a hint and never faults,
// whatever the address (the bytes may be a copy, not the file).
void prefetch_next(std::string_view bytes, int n, int next) {
  if (next < 1 || bytes.empty()) return;
  const auto from = reinterpret_cast<std::uintptr_t>(bytes.data());
  const auto at = from + static_cast<std::uintptr_t>(static_cast<std::intptr_t>(next - n) *
                                                     static_cast<std::intptr_t>(bytes.size()));
  for (std::size_t line = 0; line < bytes.size(); line += 64)
    __builtin_prefetch(reinterpret_cast<const char*>(at + line));
}

}  // namespace

Step examine_step(Session& s) {
  show_progress(s);
  if (is_key(s.con.poll_key(), kEscape)) return Step::search_screen;
  if (!in_range(s, s.current_record)) return Step::end_of_walk;

  const int k = s.search.walk_order;
  if (k == 0) {
    read_recipe(s, kRecipeSlot, s.current_record);
    if (s.links[kRecipeSlot].status == '0') return Step::next_candidate;
  } else {
    // Links and keys first, then only the ingredient text: most candidates
    // are decided before the record is unpacked.
    // The bytes are looked at where the file holds them, each view used
    // before the file is asked again.
    if (has_key_criteria(s)) {
      // The candidates that their keys rule out, most of a walk, are passed
      // over here, each polled as the steps would poll it. One passed over
      // needs only its status and its next link; the last one's whole link
      // block is in slot 1 when the loop ends, however it ends.
      const std::string_view criterion = s.table.at(kCriteriaSlot, k);
      RecordHeads heads(s);
      LastLinks last(s);
      IndexLinks& links = s.links[kRecipeSlot];
      for (;;) {
        const std::string_view head = heads.peek(s.current_record);
        last.keep(head);
        links.status = head.empty() ? ' ' : head[0];
        links.next[static_cast<std::size_t>(k)] = next_link(head, k);
        if (links.status != '0') {
          // One comparison of the walk's own key answers both questions:
          // past the criterion (the walk ends), or not beginning with it
          // (ruled out as keys_rule_out would rule it out).
          const Prefix order = compare_prefix(as_read(stored_field(head, k)), criterion);
          if (order == Prefix::after) {
            last.done();
            read_recipe(s, kRecipeSlot, s.current_record);
            clear_empty_markers(s);
            return Step::end_of_walk;
          }
          if (order == Prefix::begins && !keys_rule_out(s, head)) break;
        }
        // As next_candidate_step and then this step would go on.
        s.current_record = next_in_walk(s, k);
        if (s.current_record == 0) return Step::end_of_walk;
        // The progress rows stand as the step above left them: nothing in
        // this loop draws, and a poll never writes to the screen's cells.
        if (is_key(s.con.poll_key(), kEscape)) return Step::search_screen;
        if (!in_range(s, s.current_record)) return Step::end_of_walk;
      }
    }
    const std::string_view bytes = peek_record(s, s.current_record);
    s.links[kRecipeSlot] = unpack_link_block(bytes);
    prefetch_next(bytes, s.current_record, s.links[kRecipeSlot].next[static_cast<std::size_t>(k)]);
    if (s.links[kRecipeSlot].status == '0') return Step::next_candidate;
    if (s.ingredient_search && s.full_layout())
      for (int line = kFirstIngredientLine; line <= kLastIngredientLine; ++line) {
        const std::string& criterion = s.table.at(kCriteriaSlot, line);
        if (!criterion.empty() && !ingredients_may_hold(bytes, criterion)) return Step::next_candidate;
      }
    read_recipe_from(s, kRecipeSlot, bytes);
  }
  clear_empty_markers(s);
  if (k != 0 && !record_matches(s)) return Step::next_candidate;
  s.resized = false;
  push_history(s);
  return Step::show_found;
}

Step next_candidate_step(Session& s) {
  if (s.search.walk_order == 0) {
    s.current_record++;
    return in_range(s, s.current_record) ? Step::examine : Step::end_of_walk;
  }
  s.current_record = next_in_walk(s, s.search.walk_order);
  return s.current_record == 0 ? Step::end_of_walk : Step::examine;
}

Step end_of_walk_step(Session& s) {
  return s.history[1] == 0 ? Step::not_found_retry : Step::not_found_choices;
}

Step not_found_retry_step(Session& s) {
  s.con.beep();
  clear_rows_from(s, 21, 3);
  write_at(s, 22, 21, "Recipe not found. Do you wish to");
  write_at(s, 23, 21, "reenter search criteria");
  return wait_yes_no(s) ? Step::search_screen : Step::main_menu;
}

Step not_found_choices_step(Session& s) {
  for (;;) {
    s.con.beep();
    s.con.clear_screen();
    write_at(s, 22, 21, "Recipe not found. CHOICES: (B)ack,");
    write_at(s, 23, 21, "(C)hange search, (M)ain Menu: ");
    const Key key = wait_key(s);
    if (is_key(key, 'C')) return Step::search_screen;
    if (is_key(key, 'M')) return Step::main_menu;
    if (is_key(key, 'B')) {
      s.current_record = s.history[1];
      if (in_range(s, s.current_record)) {
        read_recipe(s, kRecipeSlot, s.current_record);
        if (s.links[kRecipeSlot].status == '1') {
          clear_empty_markers(s);
          s.resized = false;
          return Step::show_found;
        }
      }
      const Step back = go_back(s, Step::not_found_choices);
      if (back != Step::not_found_choices) return back;
    }
  }
}

void search_screen(Session& s) { run_steps(s, Step::search_screen); }

void show_by_number(Session& s, int n) {
  const Step first = show_by_number_step(s, n);
  run_steps(s, first);
}

void run_steps(Session& s, Step step) {
  while (step != Step::main_menu) {
    switch (step) {
      case Step::search_screen: step = search_screen_step(s); break;
      case Step::criteria: step = criteria_step(s); break;
      case Step::examine: step = examine_step(s); break;
      case Step::next_candidate: step = next_candidate_step(s); break;
      case Step::end_of_walk: step = end_of_walk_step(s); break;
      case Step::not_found_retry: step = not_found_retry_step(s); break;
      case Step::not_found_choices: step = not_found_choices_step(s); break;
      case Step::show_found: step = show_found_step(s); break;
      case Step::browse: step = browse_step(s); break;
      case Step::after_edit: step = after_edit_step(s); break;
      case Step::after_delete: step = after_delete_step(s); break;
      case Step::main_menu: break;
    }
  }
}

}  // namespace larder
