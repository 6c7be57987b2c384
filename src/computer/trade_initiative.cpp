#include "computer/trade_initiative.h"

#include "core/game.h"

namespace valdo {
// The computer's trading comes later.
void computerTradeInitiative(Game&) {}
void computerTrade(Game&) {}
}  // namespace valdo
