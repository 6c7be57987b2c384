/*
 * Feeds scripted keys and random numbers in queue order and logs each key with whom the game then
 * waited on; once a queue is empty, poll gives an empty key, waitForInput throws and
 * ScriptedRandom turns to its generator.
 */
#include "platform/virtual_machine.h"

namespace valdo {

std::string ScriptedKeyboard::poll(Reading reading) {
  if (keys_.empty()) return {};
  Key key = std::move(keys_.front());
  keys_.pop_front();
  std::string given = reading == Reading::Key && !key.single.empty() ? key.single : key.text;
  taken.push_back({given, awaited_});
  return given;
}

bool ScriptedKeyboard::heldApart(int a, int b) const {
  // Seats outside 1 to 4 share the holder -1, so two of them are not held apart.
  const auto holder = [&](int seat) { return seat >= 1 && seat <= 4 ? holders[seat] : -1; };
  return holder(a) != holder(b);
}

int ScriptedKeyboard::waitForInput() {
  if (keys_.empty()) throw KeysExhausted{};
  return 0;
}

void ScriptedKeyboard::type(std::string_view text) {
  for (char c : text) push(std::string(1, c));
}

double ScriptedRandom::next() {
  ++draws;
  if (script_.empty()) return fallback_.next();
  const double r = script_.front();
  script_.pop_front();
  return r;
}

}  // namespace valdo
