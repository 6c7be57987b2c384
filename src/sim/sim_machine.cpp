#include "sim/sim_machine.h"

namespace valdo::sim {

namespace {
// The end-of-game screens and the save dialogue before them are drawn on this page; the game
// uses it for nothing else.
constexpr int kEndOfGamePage = 3;
}  // namespace

std::string AnsweringKeyboard::poll(Reading /*reading*/) {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

int AnsweringKeyboard::waitForInput() {
  if (!keys_.empty()) return 0;
  if (display_.activePage() == kEndOfGamePage) throw EndScreensReached{};
  if (answeredThisTurn >= limitPerTurn) throw StuckAsking{answeredThisTurn};
  ++answered;
  ++answeredThisTurn;
  keys_.emplace_back("N");
  return 0;
}

}  // namespace valdo::sim
