#pragma once
// What a command that would write shows on a recipe file opened read-only.
#include "state/session.h"

namespace larder {

inline constexpr const char* kReadOnlyLine1 = "This recipe file is open read-only;";
inline constexpr const char* kReadOnlyLine2 = "nothing was changed.  Press any key: ";

// On a read-only file: the two lines at the row and column, then a key;
// true, and the caller writes nothing. False on a file we hold.
bool refused_read_only(Session& s, int row, int column);

}  // namespace larder
