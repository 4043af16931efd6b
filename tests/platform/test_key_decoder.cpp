#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace larder {
namespace {

using namespace std::chrono_literals;
using Clock = KeyDecoder::Clock;
using Keys = std::vector<Key>;

const Clock::time_point t0 = Clock::time_point{} + 1h;
// The timings below are relative to this timeout.
constexpr auto kTimeout = 25ms;

Key ext(char code) { return extended_key(code); }

// Drains every key the decoder can give at the time.
Keys drain(KeyDecoder& d, Clock::time_point now) {
  Keys keys;
  for (;;) {
    auto r = d.next(now);
    if (r.status != KeyDecoder::Status::key) return keys;
    keys.push_back(r.key);
  }
}

// The keys of the bytes arriving at once, and after a pause long enough
// to settle anything left incomplete.
Keys decode(std::string_view bytes, bool utf8 = true) {
  KeyDecoder d(utf8, kTimeout);
  d.push(bytes, t0);
  Keys keys = drain(d, t0);
  for (const Key& k : drain(d, t0 + 30ms)) keys.push_back(k);
  return keys;
}

struct Case {
  const char* bytes;
  Keys keys;
};

const std::vector<Case>& table() {
  static const std::vector<Case> cases = {
      {"a", {"a"}},
      {"Zq1 ", {"Z", "q", "1", " "}},
      {"\x7f", {"\b"}},
      {"\b", {"\b"}},
      {"\r", {"\r"}},
      {"\n", {"\r"}},
      {"\x11", {"\x11"}},
      {"\x13", {"\x13"}},
      {"\t", {"\t"}},
      {"\"", {"\""}},
      {"\x1b", {"\x1b"}},
      {"\x1b\x1b", {"\x1b", "\x1b"}},
      {"\x1b[A", {ext(extended::up)}},
      {"\x1b[B", {ext(extended::down)}},
      {"\x1b[C", {ext(extended::right)}},
      {"\x1b[D", {ext(extended::left)}},
      {"\x1bOA", {ext(extended::up)}},
      {"\x1bOD", {ext(extended::left)}},
      {"\x1b[H", {ext(extended::home)}},
      {"\x1b[F", {ext(extended::end)}},
      {"\x1bOH", {ext(extended::home)}},
      {"\x1bOF", {ext(extended::end)}},
      {"\x1b[1~", {ext(extended::home)}},
      {"\x1b[7~", {ext(extended::home)}},
      {"\x1b[4~", {ext(extended::end)}},
      {"\x1b[8~", {ext(extended::end)}},
      {"\x1b[2~", {ext(extended::insert)}},
      {"\x1b[3~", {ext(extended::del)}},
      {"\x1b[5~", {ext(extended::page_up)}},
      {"\x1b[6~", {ext(extended::page_down)}},
      {"\x1bOP", {ext(extended::f1)}},
      {"\x1bOS", {ext(extended::f1 + 3)}},
      {"\x1b[11~", {ext(extended::f1)}},
      {"\x1b[15~", {ext(extended::f1 + 4)}},
      {"\x1b[17~", {ext(extended::f1 + 5)}},
      {"\x1b[21~", {ext(extended::f1 + 9)}},
      {"\x1b[23~", {ext(extended::f11)}},
      {"\x1b[24~", {ext(extended::f12)}},
      {"\x1b[[A", {ext(extended::f1)}},
      {"\x1b[[E", {ext(extended::f1 + 4)}},
      // Modified keys are the plain keys.
      {"\x1b[1;5A", {ext(extended::up)}},
      {"\x1b[3;2~", {ext(extended::del)}},
      {"\x1b[1;2P", {ext(extended::f1)}},
      // Sequences naming no key are one unknown key, never text.
      {"\x1b[200~", {ext(extended::unknown)}},
      {"\x1b[?1;2c", {ext(extended::unknown)}},
      {"\x1b[99z", {ext(extended::unknown)}},
      {"\x1b[1$x", {ext(extended::unknown)}},
      {"\x1bOz", {ext(extended::unknown)}},
      // Keypad Enter and digits in application mode.
      {"\x1bOM", {"\r"}},
      {"\x1bOp\x1bOy\x1bOk", {"0", "9", "+"}},
      // Alt+key is the key.
      {"\x1bx", {"x"}},
      // A control byte cannot continue a sequence: the Escape is alone.
      {"\x1b\x7f", {"\x1b", "\b"}},
      {"\x1b\r", {"\x1b", "\r"}},
      {"\x1b\t", {"\x1b", "\t"}},
      {"\x1b\x11", {"\x1b", "\x11"}},
      // An unfinished sequence cut off by time is dropped; an Escape and a
      // bracket alone are Alt+[.
      {"\x1b[1;5", {}},
      {"\x1b[", {"["}},
      {"\x1bO", {"O"}},
      // A byte that cannot continue a sequence ends it and is read itself.
      {"\x1b[1\rq", {"\r", "q"}},
      {"ab\x1b[Ac", {"a", "b", ext(extended::up), "c"}},
      // Typed UTF-8 with a CP437 form is that byte; the rest is ignored.
      {"\xC3\xA9", {"\x82"}},
      {"\xE2\x95\x94", {"\xC9"}},
      {"x\xE2\x82\xACy", {"x", "y"}},  // euro sign: no form
      {"\xE2\x98\xBA", {}},            // smiley glyph: a control code
      {"\xE2\x99\xAA", {}},            // the note would be Return
      {"\xFFq", {"q"}},                // not UTF-8
      {"\xC3q", {"q"}},                // lead byte without its follower
      {"a\xC3", {"a"}},                // cut short by time
  };
  return cases;
}

TEST(KeyDecoder, ByteTable) {
  for (const Case& c : table())
    EXPECT_EQ(decode(c.bytes), c.keys) << "bytes: " << testing::PrintToString(std::string(c.bytes));
}

// Escape then Return arriving in one read are two keys at once, with no
// wait for the timeout.
TEST(KeyDecoder, ControlByteAfterEscapeEndsItWithoutWaiting) {
  KeyDecoder d;
  d.push("\x1b\r", t0);
  EXPECT_EQ(drain(d, t0), (Keys{"\x1b", "\r"}));
  d.push("\x1b\x1b[A", t0);
  EXPECT_EQ(drain(d, t0), (Keys{"\x1b", ext(extended::up)}));
}

TEST(KeyDecoder, EscapeTimeoutFollowsEscdelay) {
  EXPECT_EQ(KeyDecoder().escape_timeout(), 100ms);
  const std::vector<std::pair<const char*, std::chrono::milliseconds>> cases = {
      {nullptr, 100ms}, {"", 100ms},   {"250", 250ms},           {"0", 0ms},
      {"25ms", 100ms},  {"-5", 100ms}, {"99999999999", 10000ms},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(escape_delay_from(text), want) << (text ? text : "(unset)");
  // A cursor key split 60 ms apart, as over a slow link, is still the key.
  KeyDecoder d;
  d.push("\x1b[", t0);
  EXPECT_EQ(d.next(t0 + 60ms).status, KeyDecoder::Status::again);
  d.push("A", t0 + 60ms);
  EXPECT_EQ(drain(d, t0 + 60ms), Keys{ext(extended::up)});
  KeyDecoder slow(true, 250ms);
  slow.push("\x1b", t0);
  EXPECT_EQ(slow.deadline(), t0 + 250ms);
}

TEST(KeyDecoder, NulIsIgnored) { EXPECT_EQ(decode(std::string_view("\0z", 2)), Keys{"z"}); }

// Terminals and pipes hand bytes over in arbitrary pieces: every split of
// every table entry, with the pieces a few milliseconds apart, decodes the
// same.
TEST(KeyDecoder, SequencesSplitAcrossReads) {
  for (const Case& c : table()) {
    const std::string bytes = c.bytes;
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      KeyDecoder d(true, kTimeout);
      d.push(std::string_view(bytes).substr(0, cut), t0);
      Keys keys = drain(d, t0 + 10ms);
      d.push(std::string_view(bytes).substr(cut), t0 + 20ms);
      for (const Key& k : drain(d, t0 + 20ms)) keys.push_back(k);
      for (const Key& k : drain(d, t0 + 50ms)) keys.push_back(k);
      EXPECT_EQ(keys, c.keys) << testing::PrintToString(bytes) << " cut at " << cut;
    }
  }
}

TEST(KeyDecoder, LoneEscapeWaitsForTheTimeout) {
  KeyDecoder d(true, kTimeout);
  EXPECT_EQ(d.next(t0).status, KeyDecoder::Status::none);
  EXPECT_FALSE(d.deadline().has_value());
  d.push("\x1b", t0);
  EXPECT_EQ(d.next(t0).status, KeyDecoder::Status::again);
  ASSERT_TRUE(d.deadline().has_value());
  EXPECT_EQ(*d.deadline(), t0 + kTimeout);
  EXPECT_EQ(d.next(t0 + 24ms).status, KeyDecoder::Status::again);
  auto r = d.next(t0 + 25ms);
  EXPECT_EQ(r.status, KeyDecoder::Status::key);
  EXPECT_EQ(r.key, "\x1b");
  EXPECT_EQ(d.next(t0 + 25ms).status, KeyDecoder::Status::none);
}

TEST(KeyDecoder, SequenceCompletedJustInsideTheTimeout) {
  KeyDecoder d(true, kTimeout);
  d.push("\x1b", t0);
  EXPECT_EQ(d.next(t0 + 24ms).status, KeyDecoder::Status::again);
  d.push("[A", t0 + 24ms);
  EXPECT_EQ(drain(d, t0 + 24ms), Keys{ext(extended::up)});
}

TEST(KeyDecoder, BytesAfterThePauseAreNotPartOfTheEscape) {
  // Pushed before anyone asked: the pause still separates the Escape from
  // what came after it.
  KeyDecoder d(true, kTimeout);
  d.push("\x1b", t0);
  d.push("[A", t0 + 25ms);
  EXPECT_EQ(drain(d, t0 + 25ms), (Keys{"\x1b", "[", "A"}));
}

TEST(KeyDecoder, TheTimeoutRunsFromTheLastByte) {
  KeyDecoder d(true, kTimeout);
  d.push("\x1b[", t0);
  d.push("1", t0 + 20ms);
  EXPECT_EQ(d.next(t0 + 40ms).status, KeyDecoder::Status::again);
  d.push("5~", t0 + 40ms);
  EXPECT_EQ(drain(d, t0 + 40ms), Keys{ext(extended::f1 + 4)});
}

TEST(KeyDecoder, WithoutUtf8HighBytesAreIgnored) {
  EXPECT_EQ(decode("a\xE9z", false), (Keys{"a", "z"}));
  EXPECT_EQ(decode("\xC3\xA9", false), Keys{});
  EXPECT_EQ(decode("\x1b[A", false), Keys{ext(extended::up)});
}

TEST(KeyDecoder, RunawaySequenceIsDroppedWithoutWaiting) {
  KeyDecoder d(true, kTimeout);
  d.push("\x1b[" + std::string(40, '1'), t0);
  EXPECT_EQ(d.next(t0).status, KeyDecoder::Status::none);
  d.push("x", t0 + 1ms);
  EXPECT_EQ(drain(d, t0 + 1ms), Keys{"x"});
}

}  // namespace
}  // namespace larder
