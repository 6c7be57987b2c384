// Which handler a square's landing goes to.
#include "turn/land.h"

#include "core/game.h"
#include "core/holdings.h"
#include "turn/cards.h"
#include "turn/landing.h"
#include "turn/purchase.h"
#include "turn/rent.h"

namespace valdo {

// Callers set currentSquare first. This can run again inside itself: a card that moves the token
// lands it from within drawCard.
void landOnSquare(Game& game) {
  const GameState& s = game.state;
  if (game.observer != nullptr) game.observer->onLanding(game);
  game.screen.setColor(color::kWhite, color::kBlack);
  // Wipes the jail throw count or card box still showing, which is why those callers pause
  // beforehand.
  game.screen.clearMessageArea();
  // The kind is read once, so a square bought in offerForSale charges no rent in the same landing.
  switch (squareKind(s, s.currentSquare)) {
    case SquareKind::forSale:
      offerForSale(game);
      break;
    case SquareKind::owned:
      chargeRent(game);
      break;
    case SquareKind::mortgaged:
      mortgagedProperty(game);
      break;
    case SquareKind::communityChest:
    case SquareKind::chance:
      // drawCard picks the deck itself from currentSquare.
      drawCard(game);
      break;
    case SquareKind::incomeTax:
      incomeTax(game);
      break;
    case SquareKind::freeParking:
      freeParking(game);
      break;
    case SquareKind::goToJail:
      goToJail(game);
      break;
    case SquareKind::luxuryTax:
      luxuryTax(game);
      break;
    case SquareKind::nothing:
      // Jail (just visiting) and GO.
      break;
  }
}

}  // namespace valdo
