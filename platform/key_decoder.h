#pragma once
// Turns the bytes a terminal sends into keys, without doing any I/O: bytes
// and the time they arrived are pushed in, and asking for a key answers a
// key, "again" (an incomplete sequence is waiting for more bytes) or
// nothing. A lone Escape is told from the start of an escape sequence by
// time: if nothing follows it within the escape timeout, it is the Escape
// key. A control byte right after an Escape cannot continue a sequence, so
// it settles the Escape at once (Escape then Return typed fast are two keys).
//
// Alt+key (Escape and a character arriving together) gives the character
// alone: the Alt is dropped, the character is kept.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace larder {

// Codes of the two-character keys that keys.h has no name for.
namespace extended {
inline constexpr char f11 = '\x85';
inline constexpr char f12 = '\x86';
// A complete escape sequence that names no key we know.
inline constexpr char unknown = '\xFF';
}  // namespace extended

class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;
  // Long enough for a sequence split by a remote link, short enough that a
  // lone Escape does not feel slow.
  static constexpr std::chrono::milliseconds default_escape_timeout{100};

  enum class Status { key, again, none };
  struct Result {
    Status status = Status::none;
    Key key;
  };

  // utf8: the terminal sends UTF-8. Otherwise bytes 0x80-0xFF are in a
  // character set we cannot know and are ignored.
  explicit KeyDecoder(bool utf8 = true, std::chrono::milliseconds escape_timeout = default_escape_timeout)
      : escape_timeout_(escape_timeout), utf8_(utf8) {}

  std::chrono::milliseconds escape_timeout() const { return escape_timeout_; }

  void push(std::string_view bytes, Clock::time_point now);
  Result next(Clock::time_point now);
  // When a wait for input should end so that next() can time out the
  // incomplete bytes; nullopt when nothing is pending.
  std::optional<Clock::time_point> deadline() const;
  void clear() {
    buffer_.clear();
    stale_ = 0;
  }

 private:
  struct Parse {
    Status status;
    Key key;  // empty with status key: the bytes are swallowed
    std::size_t used = 0;
  };
  // Each looks at the start of the bytes; timed_out says nothing more will
  // follow them, so an incomplete sequence must be settled now.
  Parse parse(std::string_view bytes, bool timed_out) const;
  Parse parse_escape(std::string_view bytes, bool timed_out) const;
  Parse parse_csi(std::string_view bytes, bool timed_out) const;
  Parse parse_ss3(std::string_view bytes, bool timed_out) const;
  Parse parse_text(std::string_view bytes, bool timed_out) const;

  std::string buffer_;
  // The first stale_ bytes of the buffer were followed by a pause longer
  // than the timeout (they were pushed before it, the rest after).
  std::size_t stale_ = 0;
  Clock::time_point last_input_{};
  std::chrono::milliseconds escape_timeout_;
  bool utf8_;
};

// The escape timeout that the ESCDELAY variable asks for (whole
// milliseconds, as terminal programs read it); the default when it is unset
// or not a number.
std::chrono::milliseconds escape_delay_from(const char* escdelay);

}  // namespace larder
