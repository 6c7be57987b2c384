#include "computer/buy_back.h"

#include "console/basic_number.h"
#include "core/game.h"
#include "core/groups.h"
#include "core/holdings.h"
#include "seats/players.h"

namespace valdo {
namespace {

// The first mortgaged deed in slot order, which after the group analysis is the lowest
// mortgaged square; 0 when none is left.
int firstMortgaged(const GameState& s, int seat) {
  const Player& pl = s.players[seat];
  for (int i = 1; i <= pl.propertyCount; ++i) {
    if (s.isMortgaged(pl.holdings[i])) return pl.holdings[i];
  }
  return 0;
}

}  // namespace

void computerBuyBack(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int c = s.currentPlayer;
  Player& pl = s.players[c];
  for (;;) {
    // A fresh draw for every mortgage, so a long run of buy-backs grows less likely.
    if (game.random() > s.optionNumber(option::kBuyBackRandomFactor)) return;
    if (pl.cash < s.optionNumber(option::kBuyBackCashThreshold1)) return;
    // While the bank runs short of buildings, cash is kept for building unless there is plenty.
    if (bankRunsShort(s, option::kBuyBackUnsoldHouses, option::kBuyBackUnsoldHotels) &&
        pl.cash < s.optionNumber(option::kBuyBackCashThreshold2)) {
      return;
    }
    scr.clearMessageArea();
    const int sq = firstMortgaged(s, c);
    if (sq == 0) return;

    // The computer pays the exact ten percent (a half dollar for some squares) and rounds only
    // its cash afterwards, worked in single precision.
    liftMortgage(s, sq);
    const float mortgageValue = static_cast<float>(game.square(sq).mortgageValue);
    const float interest = 0.1f * mortgageValue;
    pl.cash =
        limitedAmount(roundHalfAway((static_cast<float>(pl.cash) - interest) - mortgageValue));

    scr.locate(kMessageTop, 1);
    scr.printLine("I'M GOING TO BUY BACK THE MORTGAGE");
    scr.print("ON ");
    scr.print(game.square(sq).name);
    scr.printUsing(" FOR $###", mortgageValue + interest);

    analyzeGroups(game);
    selectPlayer(game, c);
    scr.pause(1200);
    scr.clearMessageArea();
  }
}

}  // namespace valdo
