#include <array>

#include "screen/form.h"

namespace larder {

namespace {

struct Triple {
  const char* label;
  int width;
  int row;
};

constexpr std::array<Triple, 15> triples = {{
    {"", 0, 0},
    {"Name:", 31, 3},
    {"Key Ingred:", 20, 4},
    {"Key Word:", 15, 5},
    {"Cuisine:", 12, 6},
    {"Source:", 30, 7},
    {"Food Group:", 9, 9},
    {"Meal(s):", 3, 10},
    {"Course(s):", 2, 11},
    {"Temperature(s):", 4, 12},
    {"Effort:", 1, 13},
    {"Time:", 5, 13},
    {"Occasion:", 22, 15},
    {"Comments:", 32, 16},
    {"Comments:", 32, 17},
}};

constexpr int time_field = 11;

// Two-digit numbers start a column earlier so that every point stands in
// column 11; Time shares the row of Effort, to its right.
constexpr FieldSpec derive(int i) {
  const Triple& t = triples[static_cast<std::size_t>(i)];
  const int label_column = i == time_field ? 50 : (i >= 10 ? 9 : 10);
  const int input_column = i == time_field ? 60 : 34;
  // Name keeps its last stored column free.
  const int input_width = i == 1 ? 30 : t.width;
  return {t.label, t.width, t.row, label_column, input_column, input_width};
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
