#include "computer/follow_up.h"

#include "computer/build.h"
#include "computer/buy_back.h"
#include "computer/trade_initiative.h"
#include "core/game.h"

namespace valdo {

void computerFollowUp(Game& game) {
  // Time to read what the move did before the computer acts on it.
  game.screen.pause(1800);
  computerTradeInitiative(game);
  // The buy-back and the building each draw the computer's listing again when they change its
  // holdings, so the turn passes with the listing up to date.
  computerBuyBack(game);
  computerBuild(game);
}

}  // namespace valdo
