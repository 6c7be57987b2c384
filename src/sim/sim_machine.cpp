/*
 * Queues an "N" for the next poll when a wait finds no key, unless closed or at the limit.
 */
#include "sim/sim_machine.h"

namespace valdo::sim {

std::string AnsweringKeyboard::poll(Reading /*reading*/) {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

int AnsweringKeyboard::waitForInput() {
  if (!keys_.empty()) return 0;
  if (closed_) throw NobodyAnswers{};
  // Checked before counting: with a limit of 1000, the 1001st question in a turn throws.
  if (answeredThisTurn >= limitPerTurn) throw StuckAsking{answeredThisTurn};
  ++answered;
  ++answeredThisTurn;
  keys_.emplace_back("N");
  return 0;
}

}  // namespace valdo::sim
