#pragma once
// The squares that take or give money without an owner: the two taxes and Free Parking; and
// the corner that sends a token to jail. Each acts on the current seat and returns to the
// turn, which then ends.
namespace valdo {
class Game;

void incomeTax(Game& game);
void luxuryTax(Game& game);
void freeParking(Game& game);
void goToJail(Game& game);

// The worth the income tax is a tenth of: cash plus price and buildings at cost of every deed
// held, mortgaged or not.
int incomeTaxWorth(const Game& game, int seat);

}  // namespace valdo
