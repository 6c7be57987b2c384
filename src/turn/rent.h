#pragma once
// Rent for an owned street, railroad or utility, and the mortgaged square that charges none.
// Each acts on the current seat and the current square.
namespace valdo {
class Game;

void chargeRent(Game& game);
void mortgagedProperty(Game& game);
// The rent of the current railroad square, by how many unmortgaged railroads its owner holds;
// doubled (and the mark used up) for the landing of a nearest-railroad card.
int railroadRent(Game& game);
// The rent of the current utility square: a fresh throw of the dice times 4 or 10.
void utilityRent(Game& game);

}  // namespace valdo
