/*
 * Collects terminal bytes in a buffer and cuts keys off its front. push() appends bytes and notes
 * when they came; next() parses the front, erases what the parse used and goes on until it has a
 * key, must wait, or runs out of bytes. The parse functions are const and only report how many
 * bytes they used, so next() alone consumes input. A caller that is told "again" waits until
 * deadline() or for more bytes, then asks again.
 */
#include "platform/key_decoder.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace larder {
namespace {

constexpr char kEsc = 0x1B;
// A sequence longer than this without its final byte is noise.
constexpr std::size_t kLongestSequence = 32;

// These three ranges do not overlap, and a byte from 0x80 up falls in none of them, whether char
// is signed or not.
bool is_parameter(char c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate(char c) { return c >= 0x20 && c <= 0x2F; }
bool is_final(char c) { return c >= 0x40 && c <= 0x7E; }

// Shared by the ESC [ and ESC O forms. Parameters are not passed in, so a modified key such as ESC
// [ 1 ; 5 A is plain Up.
Key cursor_key(char final_byte) {
  switch (final_byte) {
    case 'A': return extended_key(extended::up);
    case 'B': return extended_key(extended::down);
    case 'C': return extended_key(extended::right);
    case 'D': return extended_key(extended::left);
    case 'H': return extended_key(extended::home);
    case 'F': return extended_key(extended::end);
    case 'P': return extended_key(extended::f1);
    case 'Q': return extended_key(extended::f1 + 1);
    case 'R': return extended_key(extended::f1 + 2);
    case 'S': return extended_key(extended::f1 + 3);
    default: return extended_key(extended::unknown);
  }
}

// The "CSI n ~" keys.
Key tilde_key(int n) {
  switch (n) {
    case 1:
    case 7: return extended_key(extended::home);
    case 2: return extended_key(extended::insert);
    case 3: return extended_key(extended::del);
    case 4:
    case 8: return extended_key(extended::end);
    case 5: return extended_key(extended::page_up);
    case 6: return extended_key(extended::page_down);
    case 23: return extended_key(extended::f11);
    case 24: return extended_key(extended::f12);
    default: break;
  }
  // The numbering has a gap at 16: 11 to 15 are F1 to F5, and 17 to 21 are F6 to F10. So 17 gives
  // f1 + 5, and 16 falls through to unknown.
  if (n >= 11 && n <= 15) return extended_key(static_cast<char>(extended::f1 + (n - 11)));
  if (n >= 17 && n <= 21) return extended_key(static_cast<char>(extended::f1 + 5 + (n - 17)));
  return extended_key(extended::unknown);
}

}  // namespace

void KeyDecoder::push(std::string_view bytes, Clock::time_point now) {
  if (bytes.empty()) return;
  // Must run before last_input_ is overwritten, as it measures the pause before these bytes. With
  // a timeout of 100 ms, an Escape at 0 ms and "[A" at 150 ms set stale_ to 1, and next() gives
  // Escape, "[" and "A" instead of Up.
  if (!buffer_.empty() && now - last_input_ >= escape_timeout_) stale_ = buffer_.size();
  buffer_.append(bytes);
  last_input_ = now;
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::deadline() const {
  if (buffer_.empty()) return std::nullopt;
  // Counted from the latest bytes, so each push gives an unfinished sequence the full timeout
  // again. next() compares with >=, so a call at exactly this time already settles it.
  return last_input_ + escape_timeout_;
}

KeyDecoder::Result KeyDecoder::next(Clock::time_point now) {
  while (!buffer_.empty()) {
    const bool stale = stale_ > 0;
    std::string_view bytes(buffer_);
    // Only the part before the pause is shown to the parser, so that later bytes cannot complete a
    // sequence that had already timed out.
    if (stale) bytes = bytes.substr(0, stale_);
    Parse p = parse(bytes, stale || now - last_input_ >= escape_timeout_);
    if (p.status == Status::again) return {Status::again, {}};
    buffer_.erase(0, p.used);
    // Keeps the mark on the same bytes after the erase, which moved them towards the front.
    stale_ = stale_ > p.used ? stale_ - p.used : 0;
    if (!p.key.empty()) return {Status::key, p.key};
  }
  return {Status::none, {}};
}

KeyDecoder::Parse KeyDecoder::parse(std::string_view bytes, bool timed_out) const {
  if (bytes[0] == kEsc) return parse_escape(bytes, timed_out);
  return parse_text(bytes, timed_out);
}

KeyDecoder::Parse KeyDecoder::parse_escape(std::string_view bytes, bool timed_out) const {
  if (bytes.size() == 1) {
    if (timed_out) return {Status::key, key_of(kEscape), 1};
    return {Status::again, {}, 0};
  }
  if (bytes[1] == '[') return parse_csi(bytes, timed_out);
  if (bytes[1] == 'O') return parse_ss3(bytes, timed_out);
  // A control byte (another Escape, Return, Tab) cannot begin a sequence,
  // so the Escape was pressed alone.
  const auto second = static_cast<unsigned char>(bytes[1]);
  // Compared as unsigned: with a signed char, the first byte of a typed UTF-8 character would be
  // negative, pass for a control byte and split Alt+key in two.
  if (second < 0x20 || second == 0x7F) return {Status::key, key_of(kEscape), 1};
  // Alt+key: the key without the Alt.
  Parse p = parse_text(bytes.substr(1), timed_out);
  // Counts the Escape as well. An "again" keeps used at 0, and the Escape stays in the buffer with
  // the rest.
  if (p.status == Status::key) p.used++;
  return p;
}

KeyDecoder::Parse KeyDecoder::parse_csi(std::string_view bytes, bool timed_out) const {
  const std::size_t n = bytes.size();
  auto incomplete = [&]() -> Parse {
    // Settled by the timeout or its length: the bytes are dropped, never
    // shown as text.
    if (timed_out || n > kLongestSequence) return {Status::key, {}, n};
    return {Status::again, {}, 0};
  };
  if (n == 2) {
    if (timed_out) return {Status::key, key_of('['), 2};  // Alt+[
    return {Status::again, {}, 0};
  }
  if (bytes[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A..E
    if (n == 3) return incomplete();
    char c = bytes[3];
    // ESC [ [ C gives f1 + 2, which is F3.
    if (c >= 'A' && c <= 'E') return {Status::key, extended_key(static_cast<char>(extended::f1 + (c - 'A'))), 4};
    return {Status::key, extended_key(extended::unknown), 4};
  }
  std::size_t i = 2;
  while (i < n && is_parameter(bytes[i])) i++;
  const std::size_t params_end = i;
  while (i < n && is_intermediate(bytes[i])) i++;
  if (i == n) return incomplete();
  const char final_byte = bytes[i];
  // A byte that cannot stand in a sequence breaks it off; it is read anew.
  if (!is_final(final_byte)) return {Status::key, {}, i};
  const std::size_t used = i + 1;
  std::string_view params = bytes.substr(2, params_end - 2);
  // Sequences with intermediate bytes, or with parameters that begin with <, =, > or ?, are
  // consumed whole as an unknown key; their final byte would otherwise pass for a cursor key.
  if (params_end != i || (!params.empty() && !(params[0] >= '0' && params[0] <= ';')))
    return {Status::key, extended_key(extended::unknown), used};
  if (final_byte == '~') {
    int number = 0;
    // Reads the first parameter only: "5;3" stops at the semicolon and gives 5, Page Up. The limit
    // lets number reach 9999 at most, so a long run of digits cannot overflow it.
    for (std::size_t k = 0; k < params.size() && params[k] >= '0' && params[k] <= '9' && number < 1000; ++k)
      number = number * 10 + (params[k] - '0');
    return {Status::key, tilde_key(number), used};
  }
  return {Status::key, cursor_key(final_byte), used};
}

KeyDecoder::Parse KeyDecoder::parse_ss3(std::string_view bytes, bool timed_out) const {
  const std::size_t n = bytes.size();
  if (n == 2) {
    if (timed_out) return {Status::key, key_of('O'), 2};  // Alt+O
    return {Status::again, {}, 0};
  }
  std::size_t i = 2;
  while (i < n && is_parameter(bytes[i])) i++;
  if (i == n) {
    if (timed_out || n > kLongestSequence) return {Status::key, {}, n};
    return {Status::again, {}, 0};
  }
  const char c = bytes[i];
  if (!is_final(c)) return {Status::key, {}, i};
  const std::size_t used = i + 1;
  if (c == 'M') return {Status::key, key_of(kReturn), used};  // keypad Enter
  // The keypad in application mode: ESC O j .. ESC O y are * + , - . / 0-9.
  if (c >= 'j' && c <= 'y') return {Status::key, key_of(static_cast<char>('*' + (c - 'j'))), used};
  return {Status::key, cursor_key(c), used};
}

KeyDecoder::Parse KeyDecoder::parse_text(std::string_view bytes, bool timed_out) const {
  const auto b = static_cast<unsigned char>(bytes[0]);
  // Terminals differ in which of the two codes they send for Backspace, so both are taken.
  if (b == 127 || b == 8) return {Status::key, key_of(kBackspace), 1};
  if (b == 13 || b == 10) return {Status::key, key_of(kReturn), 1};
  if (b == 0) return {Status::key, {}, 1};  // Ctrl-Space: no key of ours
  if (b < 0x80) return {Status::key, key_of(static_cast<char>(b)), 1};
  if (!utf8_) return {Status::key, {}, 1};
  Utf8Char u = decode_utf8(bytes);
  if (u.status == Utf8Char::incomplete) {
    if (timed_out) return {Status::key, {}, bytes.size()};
    return {Status::again, {}, 0};
  }
  // One byte is dropped, not more, so that a good character right behind it is still read.
  if (u.status == Utf8Char::invalid) return {Status::key, {}, 1};
  const auto used = static_cast<std::size_t>(u.length);
  // Glyphs of control codes would act as commands (the note is Return),
  // so only the upper half is taken from typed Unicode.
  auto byte = unicode_to_cp437(u.ch);
  // An é arrives as C3 A9, becomes 0x82 in code page 437 and uses 2 bytes. A character without a
  // form there is swallowed whole.
  if (!byte || *byte < 0x80) return {Status::key, {}, used};
  return {Status::key, key_of(static_cast<char>(*byte)), used};
}

std::chrono::milliseconds escape_delay_from(const char* escdelay) {
  if (escdelay == nullptr || *escdelay == '\0') return KeyDecoder::default_escape_timeout;
  // Limited after each digit, so no length of input can overflow it: "12000" ends at 10000. A
  // sign, a blank or a unit, as in "50ms", gives the default instead, while "0" is accepted and
  // settles an Escape without any wait.
  long value = 0;
  for (const char* p = escdelay; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return KeyDecoder::default_escape_timeout;
    // Beyond ten seconds a lone Escape would seem lost; keep it bounded.
    value = std::min(value * 10 + (*p - '0'), 10000L);
  }
  return std::chrono::milliseconds(value);
}

}  // namespace larder
