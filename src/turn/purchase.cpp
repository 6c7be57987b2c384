// A property for sale: the human's question, the computer's decision, and the computer buying
// what another seat passed up.
#include "turn/purchase.h"

#include "core/game.h"
#include "core/groups.h"
#include "core/holdings.h"
#include "debt/raise_cash.h"
#include "views/listing.h"

namespace valdo {

void offerForSale(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int p = s.currentPlayer;
  const int sq = s.currentSquare;
  const int price = game.square(sq).price;

  if (s.isComputer(p)) {
    if (s.players[p].cash < price) {
      s.decision = "N";
      scr.printLine("IT'S FOR SALE BUT I DON'T HAVE THE CASH");
    } else {
      computerWantsToBuy(game);
      scr.printLine(s.decision == "Y" ? "I'LL BUY IT..." : "IT'S FOR SALE BUT I'LL PASS THIS TIME");
    }
  } else {
    for (;;) {
      scr.locate(kMessageTop, 1);
      scr.printLine("THIS PROPERTY IS FOR SALE...");
      scr.print("DO YOU WANT TO BUY IT...");
      s.decision = scr.waitKey();
      if (keyCode(s.decision) == kF4) {
        // The player may sell or mortgage to raise the price, then is asked again.
        const int seats = s.seatCount;
        raiseCash(game, RaiseMode::voluntary);
        // With nothing to raise cash from, the asset check put the player out of the game: the
        // square stays for sale, and the seat now in its place was never offered it.
        if (s.seatCount != seats) return;
        continue;
      }
      if (s.decision == "Y" || s.decision == "N") break;
      scr.beep();
    }
    scr.locate(kMessageTop + 2, 1);
  }

  if (s.decision == "N") {
    offerToComputer(game);
    return;
  }
  // A human who wants the square but cannot pay is not told so; the computer may take it.
  if (s.players[p].cash < price) {
    offerToComputer(game);
    return;
  }
  buySquare(game, p, sq);
  if (!s.isComputer(p)) {
    scr.printLine(game.square(sq).name);
    scr.printUsing("PURCHASED FOR $###", price);
  }
  analyzeGroups(game);
  drawListing(game);
}

void computerWantsToBuy(Game& game) {
  GameState& s = game.state;
  const int cash = s.current().cash;
  s.decision = cash > s.optionNumber(option::kBuyCashThreshold) ? "Y" : "N";
  // While the bank still holds (nearly) all its buildings, every square is worth having.
  if (!bankRunsShort(s, option::kBuyUnsoldHouses, option::kBuyUnsoldHotels)) s.decision = "Y";
  if (game.random() < 0.1) s.decision = "Y";
}

void offerToComputer(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int p = s.currentPlayer;
  const int sq = s.currentSquare;

  if (s.optionIs(option::kBuysPassedUpSquares, "Y") ||
      s.optionIs(option::kBuysPassedUpSquares, "y")) {
    // The computer that passed a square up itself does not buy it after all.
    if (s.isComputer(p)) return;
    const int c = s.computerSeat();
    if (c != 0 && game.square(sq).price <= s.players[c].cash) {
      buySquare(game, c, sq);
      scr.clearMessageArea();
      scr.locate(kMessageTop, 1);
      if (s.decision == "N") {
        scr.printLine("WELL THEN...  I WILL...");
      } else {
        scr.printLine("YOU DON'T HAVE ENOUGH CASH...");
        scr.printLine("BUT I DO...  I'LL BUY IT...");
      }
      // The current seat stays the one whose turn it is, and the listing with it.
      analyzeGroups(game, c);
      return;
    }
  }
  if (s.decision == "N") scr.printLine("OK");
}

void buySquare(Game& game, int seat, int square) {
  GameState& s = game.state;
  Player& buyer = s.players[seat];
  addMoney(buyer.cash, -(game.square(square).price));
  giveDeed(s, square, seat);
}

}  // namespace valdo
