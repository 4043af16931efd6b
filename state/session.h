#pragma once
// All state of one run of the program. A restart from the exit screen
// destroys it and builds a new one.
#include <array>

#include "platform/printer.h"
#include "screen/ui.h"
#include "state/print_job.h"
#include "store/criteria.h"
#include "store/index_cursor.h"
#include "store/recipe_file.h"

namespace larder {

enum class Edition { full, reduced };

// A search while its recipes are browsed: what it looks for, and where its
// walk stands, so that Forward goes on with the same walk.
struct SearchState {
  Criteria criteria;
  IndexCursor cursor;
  // The walk's progress rows as last drawn: what the grid's write count,
  // the order and the colours were then.
  bool progress_drawn = false;
  unsigned progress_grid_writes = 0;
  int progress_order = 0;
  int progress_fg = 0;
  int progress_bg = 0;
};

struct MarkedEntry {
  int record = 0;
  float servings = 0;  // 0: as stored
};

struct MarkedList {
  int count = 0;
  std::array<MarkedEntry, 51> entries{};  // [1..50]
};

// The screen's state and the store's state share one recipe table (their
// common virtual base), so a recipe read by the store is the one the form
// shows.
class Session : public Ui, public StoreState, private DiskPrompt {
 public:
  Session(Console& console, Disk& disk, Printer& printer, Edition edition)
      : Ui(console), StoreState(disk), printer(printer), edition(edition) {
    disk_prompt = this;
    disk.set_operation_counter(&console.input_epoch());
  }
  ~Session() override { disk.set_operation_counter(nullptr); }

  std::string recipe_title() const override { return header.title; }
  bool full_layout() const override { return StoreState::full_layout(); }
  using Ui::last_line;

  Printer& printer;
  const Edition edition;

  SearchState search;
  std::array<int, 21> history{};  // RecipeHistory [1..20], 1 the newest
  MarkedList marked;
  bool resized = false;
  int instruction_count = 0;

  PrintJob print_job;
  int left_margin = 7;  // first column of a printed recipe

 private:
  void ask_for_recipe_disk(const std::string& drive_prefix) override;
};

}  // namespace larder
