#pragma once
// Keys as the program sees them: an empty string when no key waits, one
// character for a key with a character code, two characters (a NUL and a
// code) for cursor and function keys.
#include <string>

namespace larder {

using Key = std::string;

inline constexpr char kBackspace = 8;
inline constexpr char kReturn = 13;
inline constexpr char kEscape = 27;
inline constexpr char kCtrlQ = 17;
inline constexpr char kQuote = 34;
inline constexpr char kCtrlL = 12;  // repaint, answered by the console

// Codes of the two-character keys (second character).
namespace extended {
inline constexpr char up = 'H';
inline constexpr char down = 'P';
inline constexpr char left = 'K';
inline constexpr char right = 'M';
inline constexpr char home = 'G';
inline constexpr char end = 'O';
inline constexpr char page_up = 'I';
inline constexpr char page_down = 'Q';
inline constexpr char insert = 'R';
inline constexpr char del = 'S';
inline constexpr char f1 = ';';  // F1-F10 are ';' to 'D'
}  // namespace extended

inline Key key_of(char c) { return Key(1, c); }
inline Key extended_key(char code) { return Key{'\0', code}; }
inline bool is_extended(const Key& k) { return k.size() == 2; }
inline bool is_key(const Key& k, char c) { return k.size() == 1 && k[0] == c; }
// The character of a one-character key; NUL for none, or a cursor or
// function key, which no command line offers.
inline char key_char(const Key& k) { return k.size() == 1 ? k[0] : '\0'; }
// A one-character key whose code is a control code (0-31, 127).
inline bool is_control_key(const Key& k) {
  return k.size() == 1 && (static_cast<unsigned char>(k[0]) < 32 || k[0] == 127);
}

}  // namespace larder
