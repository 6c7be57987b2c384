#include "computer/buy_back.h"

#include "core/game.h"

namespace valdo {

// The computer's buy-back comes later.
void computerBuyBack(Game&) {}

}  // namespace valdo
