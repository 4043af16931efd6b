#pragma once
// All state of one run of the program. A restart from the exit screen
// destroys it and builds a new one.
#include <array>

#include "platform/printer.h"
#include "print/print_job.h"
#include "store/recipe_file.h"

namespace larder {

enum class Edition { full, reduced };

struct SearchState {
  int walk_order = 0;  // 0 record order, 1-5 the index walked
  int current_bucket = 1;
  int last_bucket = 1;
  float time_limit = 0;
  int walk_steps = 0;  // candidates examined since a recipe was last shown
};

struct MarkedEntry {
  int record = 0;
  float servings = 0;  // 0: as stored
};

struct MarkedList {
  int count = 0;
  std::array<MarkedEntry, 51> entries{};  // [1..50]
};

class Session : public StoreState {
 public:
  Session(Console& console, Disk& disk, Printer& printer, Edition edition)
      : StoreState(console, disk), printer(printer), edition(edition) {}

  Printer& printer;
  const Edition edition;

  SearchState search;
  std::array<int, 21> history{};  // RecipeHistory [1..20], 1 the newest
  MarkedList marked;
  bool resized = false;
  int instruction_count = 0;

  PrintJob print_job;
  int left_margin = 7;  // first column of a printed recipe
};

}  // namespace larder
