#pragma once
// What a stored value may hold, shared by pack (which refuses the rest) and
// check (which reports it), so that check passes only sets whose unpacked
// source packs again. Values are code page 437, as stored, trailing blanks
// dropped. Each rule gives the reason, worded after the source key, or
// nothing when the value is fine.
#include <optional>
#include <string>
#include <string_view>

namespace larder::tool {

using Fault = std::optional<std::string>;

inline constexpr int kMaxHeaderText = 80;

// A stored line as the source gives it: a line that begins with the empty
// marker is empty, trailing blanks (and zero bytes, drawn as blanks)
// dropped.
std::string stored_value(const std::string& line);

// A byte below 32: in the header's text file it would end or break a line.
bool is_control_byte(char c);

// title, notice-holder, notice-year, subtitle-1, subtitle-2.
Fault header_text_fault(const char* key, std::string_view text);
// title, notice-holder, notice-year, subtitle-1 and subtitle-2.
bool is_header_text_key(std::string_view key);
// Lines 1-14 of a record, by line number (the key names come with it).
Fault form_field_fault(int line, std::string_view value);
const char* form_field_key(int line);
Fault serves_fault(std::string_view value);
// Only what cannot be stored as it stands; see ingredient_warning.
Fault ingredient_fault(std::string_view value);
// A line the programs show as it stands but whose quantity they cannot
// read (another program's "0.5 CUP MILK"): kept, with this note.
Fault ingredient_warning(std::string_view value);
Fault step_fault(std::string_view value);

}  // namespace larder::tool
