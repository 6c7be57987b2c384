#pragma once
// The handlers of a token stopping on a square. Each acts on the current seat and the current
// square and returns to the turn, which then ends.
namespace valdo {
class Game;

void offerForSale(Game& game);
void chargeRent(Game& game);
void mortgagedProperty(Game& game);
void incomeTax(Game& game);
void luxuryTax(Game& game);
void freeParking(Game& game);
void goToJail(Game& game);

}  // namespace valdo
