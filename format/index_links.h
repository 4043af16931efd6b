#pragma once
// The index links of one record, as unpacked from its link block.
#include <array>

namespace larder {

struct IndexLinks {
  char status = '0';          // '1' in use and linked, '0' deleted
  std::array<int, 6> next{};  // [1..5]
  std::array<int, 6> prev{};
  bool operator==(const IndexLinks&) const = default;
};

}  // namespace larder
