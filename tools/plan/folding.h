#pragma once
// Letters of either case as one: how find and the menus' recipe names
// compare text typed in UTF-8 with text stored in code page 437.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace larder::tool {

// Each byte as its small letter where code page 437 has one: the form
// fields are stored in capitals, the instructions as typed, and some
// accented capitals (È, Ê) have no byte at all.
const std::array<unsigned char, 256>& fold_table();

bool valid_utf8(std::string_view text);

// Stored text, folded.
std::string folded(std::string_view cp437);
// Typed text as the folded bytes stored text would hold; nullopt when it
// is not UTF-8 or holds a character no recipe file can hold.
std::optional<std::string> folded_utf8(std::string_view utf8);

}  // namespace larder::tool
