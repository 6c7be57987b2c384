#pragma once
// Colour groups: the group marks on the owner codes, and the order of a seat's holdings.
namespace valdo {
class Game;
// Sorts the holdings of the current seat and brings the group marks of its squares up to date
// (a square is marked when its owner holds the whole colour group and none of it is mortgaged).
void analyzeGroups(Game& game);
}  // namespace valdo
