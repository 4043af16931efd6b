/*
 * Looks up how many characters a recipe line holds, by line number.
 */
#include "screen/ui.h"

namespace larder {

int line_width(int line) {
  static constexpr std::array<int, 15> form = {41, 31, 20, 15, 12, 30, 9, 3, 2, 4, 1, 5, 22, 32, 32};
  if (line >= 0 && line <= 14) return form[line];
  if (line == 15) return 3;
  if (line >= 16 && line <= 31) return 35;
  if (line >= 32 && line <= 50) return 47;
  // Outside 0 to 50 the width is 0, so padded() would return empty text.
  return 0;
}

}  // namespace larder
