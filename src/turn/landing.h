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

// The pieces of the purchase.
// `seat` pays the price of `square` to the bank and holds its deed (no group analysis).
void buySquare(Game& game, int seat, int square);
// The computer's yes or no (into `decision`) to buying the current square it can pay for.
void computerWantsToBuy(Game& game);
// The computer's purchase of the current square that the current seat did not buy.
void offerToComputer(Game& game);

// The pieces of the rent.
// The rent of the current railroad square, by how many unmortgaged railroads its owner holds;
// doubled (and the mark used up) for the landing of a nearest-railroad card.
int railroadRent(Game& game);
// The rent of the current utility square: a fresh throw of the dice times 4 or 10.
void utilityRent(Game& game);

// The worth the income tax is a tenth of: cash plus price and buildings at cost of every deed
// held, mortgaged or not.
int incomeTaxWorth(const Game& game, int seat);

}  // namespace valdo
