#pragma once
// What the program shows when another program shares its recipe file: a
// command that would write on a file opened read-only, and a file that was
// changed under the program.
#include <string_view>

#include "state/session.h"

namespace larder {

inline constexpr const char* kReadOnlyLine1 = "This recipe file is open read-only;";
inline constexpr const char* kReadOnlyLine2 = "nothing was changed.  Press any key: ";

// On a read-only file: the two lines at the row and column, then a key;
// true, and the caller writes nothing. False on a file we hold.
bool refused_read_only(Session& s, int row, int column);

inline constexpr const char* kChangedLine1 = "The recipe file was changed by another program;";
inline constexpr const char* kChangedReadAgain = "it was read again.  Press any key: ";
inline constexpr const char* kChangedNowReadOnly = "it is open read-only now.  Press any key: ";
inline constexpr const char* kChangedRecipeGone = "this recipe was deleted there.  Press any key: ";

// The file was found replaced and has been read again: the first line and
// the given second line at the row and column, then a key.
void changed_elsewhere_notice(Session& s, int row, int column, std::string_view second_line);

}  // namespace larder
