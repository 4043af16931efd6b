#pragma once
// Text files written for people (the viewers' menus and subjects), made
// into the screen's code page: a file that is valid UTF-8 and not plain
// ASCII was saved as UTF-8 and is read so; any other file is code page 437
// already. Tabs become blanks up to the next stop of every 8 columns.
#include <string>
#include <string_view>

namespace larder {

// Whether the bytes are valid UTF-8 holding at least one non-ASCII
// character (a byte-order mark alone counts).
bool is_utf8_document(std::string_view bytes);

// The whole file as CP437 bytes with tabs expanded; line ends are kept.
// A character without a CP437 form, or one whose form is a line end or a
// tab, becomes '?'.
std::string document_to_cp437(std::string_view bytes);

}  // namespace larder
