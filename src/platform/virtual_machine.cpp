#include "platform/virtual_machine.h"

namespace valdo {

std::string ScriptedKeyboard::poll() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

int ScriptedKeyboard::waitForInput() {
  if (keys_.empty()) throw KeysExhausted{};
  return 0;
}

void ScriptedKeyboard::type(std::string_view text) {
  for (char c : text) keys_.emplace_back(1, c);
}

double ScriptedRandom::next() {
  ++draws;
  if (script_.empty()) return fallback_.next();
  const double r = script_.front();
  script_.pop_front();
  return r;
}

}  // namespace valdo
