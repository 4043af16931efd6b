#pragma once
// A console for tests: keys come from a queue, the screen is read back as
// text and colours. A script that runs out of keys ends the program the way
// Ctrl-C would, so a test can never hang on a key wait.
#include <deque>
#include <string_view>

#include "platform/console.h"

namespace larder {

class ScriptedConsole : public Console {
 public:
  // Each byte is one key ("\r" Return, "\x1b" Escape, "\x11" Ctrl-Q).
  void type(std::string_view keys);
  void press(const Key& key);
  // Keys that only a poll sees (pressed while the program is busy).
  void press_during_poll(const Key& key);
  bool keys_left() const { return !keys_.empty(); }
  std::size_t keys_pending() const { return keys_.size(); }
  int key_waits() const { return waits_; }

  int timed_waits() const { return timed_waits_; }

  Key poll_key() override;
  Key read_key() override;
  // Nobody is at the keyboard while it runs: only a key pressed during a
  // poll ends it; otherwise it has timed out.
  Key read_key_for(std::chrono::milliseconds limit) override;

 private:
  std::deque<Key> keys_;
  std::deque<Key> poll_keys_;
  int waits_ = 0;
  int timed_waits_ = 0;
};

}  // namespace larder
