#pragma once
// Reading UTF-8 one character at a time, from text that may end in the
// middle of a character (keyboard input arrives in pieces).
#include <string_view>

namespace larder {

struct Utf8Char {
  enum Status { complete, incomplete, invalid } status;
  char32_t ch = 0;  // when complete
  int length = 0;   // bytes used (complete), or to skip (invalid: always 1)
};

// The character at the start of the bytes. Overlong forms, surrogates and
// code points past U+10FFFF are invalid; so is a lead byte followed by a
// byte that cannot continue it.
Utf8Char decode_utf8(std::string_view bytes);

}  // namespace larder
