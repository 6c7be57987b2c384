#include "computer/follow_up.h"

#include "computer/build.h"
#include "computer/buy_back.h"
#include "computer/trade_initiative.h"
#include "core/game.h"
#include "flow/main_loop.h"

namespace valdo {

void computerFollowUp(Game& game) {
  game.screen.pause(1800);
  computerTradeInitiative(game);
  computerBuyBack(game);
  computerBuild(game);
  passTurn(game);
}

}  // namespace valdo
