/*
 * Plays back keys from two separate queues: type() and press() feed read_key(),
 * press_during_poll() feeds the polls.
 */
#include "platform/scripted_console.h"

#include "platform/errors.h"

namespace larder {

void ScriptedConsole::type(std::string_view keys) {
  for (char c : keys) keys_.push_back(Key(1, c));
}

void ScriptedConsole::press(const Key& key) { keys_.push_back(key); }

void ScriptedConsole::press_during_poll(const Key& key) { poll_keys_.push_back(key); }

Key ScriptedConsole::poll_key() {
  note_poll();
  if (poll_keys_.empty()) return {};
  Key k = poll_keys_.front();
  poll_keys_.pop_front();
  return k;
}

Key ScriptedConsole::read_key() {
  note_key_wait();
  waits_++;
  // Running out of keys ends the program instead of waiting forever; the wait has been counted by
  // then.
  if (keys_.empty()) throw ProgramEnd{0, false};
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

Key ScriptedConsole::read_key_for(std::chrono::milliseconds) {
  // The time limit is ignored: the answer comes at once from the poll queue.
  timed_waits_++;
  return poll_key();
}

}  // namespace larder
