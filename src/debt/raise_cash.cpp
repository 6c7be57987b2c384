#include "debt/raise_cash.h"

#include "core/game.h"

namespace valdo {

// Debts come next; until then a debt simply stays.
void raiseCash(Game& game) {
  game.state.voluntaryRaise = 0;
}

}  // namespace valdo
