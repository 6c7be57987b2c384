// Which handler a square's landing goes to.
#include "turn/land.h"

#include "core/game.h"
#include "turn/cards.h"
#include "turn/landing.h"
#include "turn/purchase.h"
#include "turn/rent.h"

namespace valdo {

void landOnSquare(Game& game) {
  GameState& s = game.state;
  if (game.observer != nullptr) game.observer->onLanding(game);
  game.screen.setColor(color::kWhite, color::kBlack);
  game.screen.clearMessageArea();
  const int code = s.deeds[s.currentSquare].ownerCode;
  if (code == 0) {
    offerForSale(game);
  } else if ((code >= 1 && code <= 5) || (code >= 11 && code <= 15)) {
    chargeRent(game);
  } else if (code >= 21 && code <= 25) {
    mortgagedProperty(game);
  } else if (code == 6 || code == 7) {
    drawCard(game);
  } else if (code == 8) {
    incomeTax(game);
  } else if (code == 16) {
    freeParking(game);
  } else if (code == 17) {
    goToJail(game);
  } else if (code == 18) {
    luxuryTax(game);
  }
  // 10 (jail, just visiting) and 19 (GO): nothing happens.
}

}  // namespace valdo
