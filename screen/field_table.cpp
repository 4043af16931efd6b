#include <array>

#include "screen/form.h"

namespace larder {

namespace {

struct Placed {
  const char* label;
  int row;
};

constexpr std::array<Placed, 15> placed = {{
    {"", 0},
    {"Name:", 3},
    {"Key Ingred:", 4},
    {"Key Word:", 5},
    {"Cuisine:", 6},
    {"Source:", 7},
    {"Food Group:", 9},
    {"Meal(s):", 10},
    {"Course(s):", 11},
    {"Temperature(s):", 12},
    {"Effort:", 13},
    {"Time:", 13},
    {"Occasion:", 15},
    {"Comments:", 16},
    {"Comments:", 17},
}};

constexpr int time_field = 11;

// Two-digit numbers start a column earlier so that every point stands in
// column 11; Time shares the row of Effort, to its right.
constexpr FieldSpec derive(int i) {
  const Placed& t = placed[static_cast<std::size_t>(i)];
  const int width = line_width(i);
  const int label_column = i == time_field ? 50 : (i >= 10 ? 9 : 10);
  const int input_column = i == time_field ? 60 : 34;
  // Name keeps its last stored column free.
  const int input_width = i == 1 ? width - 1 : width;
  return {t.label, width, t.row, label_column, input_column, input_width};
}

constexpr std::array<FieldSpec, 15> build() {
  std::array<FieldSpec, 15> table{};
  table[0] = {"", 0, 0, 0, 0, 0};
  for (int i = 1; i <= 14; ++i) table[static_cast<std::size_t>(i)] = derive(i);
  return table;
}

}  // namespace

const std::array<FieldSpec, 15>& field_table() {
  static constexpr std::array<FieldSpec, 15> table = build();
  return table;
}

}  // namespace larder
