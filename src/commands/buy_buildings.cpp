#include "commands/buy_buildings.h"

#include "core/game.h"
#include "core/holdings.h"
#include "seats/players.h"
#include "views/deed_card.h"

namespace valdo {
namespace {

// The number question for square `sq`, asked again after every refusal until the buyer buys or
// gives a number out of range; either way the property question follows. Cash and the bank are
// checked before anything changes.
void askHowMany(Game& game, int sq) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int buyer = s.currentPlayer;
  Player& pl = s.players[buyer];
  Deed& deed = s.deeds[sq];
  const int houseCost = game.square(sq).houseCost;
  for (;;) {
    const int m = game.screen.readNumber("BUYING HOUSES... HOW MANY...");
    if (m < 1 || m > 5) return;

    scr.locate(kMessageTop + 2, 1);
    const int cost = houseCost * m;
    bool refused = true;
    // Money first: a buyer who cannot pay hears so even when the bank is empty.
    if (pl.cash < cost) {
      scr.print("YOU DON'T HAVE ENOUGH MONEY");
    } else if (m == 5 || deed.buildings + m == 5) {
      // A hotel: the price is the houses typed, and the houses standing there go back to the
      // bank without being paid for.
      if (s.bank.hotelsLeft < 1) {
        scr.print("THERE ARE NO HOTELS LEFT..");
      } else {
        addBuildings(s, sq, m);
        addMoney(pl.cash, -cost);
        refused = false;
      }
    } else if (s.bank.housesLeft < m) {
      scr.printUsing("THERE ARE ONLY ## HOUSES LEFT..", s.bank.housesLeft);
    } else if (deed.buildings + m > 5) {
      scr.print("YOU CAN'T PUT THAT MANY HOUSE ON..");
    } else {
      addBuildings(s, sq, m);
      addMoney(pl.cash, -cost);
      refused = false;
    }

    if (!refused) {
      // Draw the card again with its new buildings, and keep it there while the listing shows
      // the new cash (the listing would otherwise move the card to where the buyer stands).
      s.shownDeedSquare = 0;
      showDeedCard(game);
      s.listingDirty = 1;
      selectPlayer(game, buyer);
      return;
    }

    // The same square again, the question now on the first line of the message area.
    scr.pause(1200);
    scr.clearMessageArea();
    scr.locate(kMessageTop, 1);
  }
}

}  // namespace

void buyBuildings(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int buyer = s.currentPlayer;
  const Player& pl = s.players[buyer];
  for (;;) {
    scr.clearMessageArea();
    scr.locate(kMessageTop, 1);
    const int n = game.screen.readNumber("BUY HOUSES, FOR WHICH PROPERTY..");
    if (n > pl.propertyCount) {
      // A slip of the finger: heard even with the sound off.
      scr.beep();
      continue;
    }
    const int sq = n < 1 ? 0 : pl.holdings[n];
    if (sq < 1 || sq > kSquares) {
      // The command is over; its question must not look open above the prompt.
      scr.clearMessageArea();
      return;
    }

    s.currentSquare = sq;
    showDeedCard(game);
    scr.locate(kMessageTop + 1, 1);
    // The group mark says the buyer holds the whole group and none of it is mortgaged.
    if (!holdsMarked(s, buyer, sq) || s.deeds[sq].buildings > 4) {
      scr.print("YOU CAN'T PUT HOUSES HERE!!!");
      scr.pause(1000);
      continue;
    }
    if (game.square(sq).houseCost > pl.cash) {
      scr.print("YOU DON'T HAVE ENOUGH MONEY");
      scr.pause(1000);
      continue;
    }
    askHowMany(game, sq);
  }
}

}  // namespace valdo
