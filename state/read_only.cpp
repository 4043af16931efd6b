#include "state/read_only.h"

#include "screen/primitives.h"

namespace larder {

bool refused_read_only(Session& s, int row, int column) {
  if (!s.read_only) return false;
  write_at(s, row, column, kReadOnlyLine1, ColourRole::alert);
  write_at(s, row + 1, column, kReadOnlyLine2, ColourRole::normal);
  wait_key(s);
  return true;
}

}  // namespace larder
