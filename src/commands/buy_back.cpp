#include "commands/buy_back.h"

#include "core/game.h"
#include "core/groups.h"
#include "core/holdings.h"
#include "seats/players.h"

namespace valdo {
namespace {

// The mortgage value plus ten percent, halves rounded up, in whole dollars.
int buyBackPrice(int mortgageValue) {
  return (mortgageValue * 11 + 5) / 10;
}

}  // namespace

void buyBackMortgage(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int payer = s.currentPlayer;
  Player& pl = s.players[payer];

  scr.clearMessageArea();
  scr.printMessage(kMessageTop, "FOR WHICH PROPERTY DO YOU WISH");
  scr.locate(kMessageTop + 1, 1);
  const int n = game.screen.readNumber("TO BUY BACK THE MORTGAGE...");
  scr.locate(kMessageTop + 2, 1);

  if (n != 0) {
    // A negative number names no deed of the listing either.
    if (n < 0 || n > pl.propertyCount) {
      scr.print("YOU DON'T EVEN OWN IT...");
    } else {
      const int sq = pl.holdings[n];
      if (!holdsMortgaged(s, payer, sq)) {
        scr.print("CAN'T BUY BACK HERE!!!");
      } else if (const int price = buyBackPrice(game.square(sq).mortgageValue); pl.cash < price) {
        scr.print("YOU DON'T HAVE ENOUGH MONEY!!!");
      } else {
        addMoney(pl.cash, -price);
        liftMortgage(s, sq);
        scr.printUsing("MORTGAGE BOUGHT OUT FOR $####", price);
        // The last mortgage of a complete group gives the whole group its mark back.
        analyzeGroups(game);
        selectPlayer(game, payer);
        // Long enough to read what it cost.
        scr.pause(1000);
        scr.clearMessageArea();
        return;
      }
    }
  }
  // Long enough to read a refusal.
  scr.pause(1800);
  scr.clearMessageArea();
}

}  // namespace valdo
