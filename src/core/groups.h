#pragma once
namespace valdo {
class Game;
// Sorts the holdings of the current seat and brings the group marks of its squares up to date
// (a square is marked when its owner holds the whole colour group and none of it is mortgaged).
void analyzeGroups(Game& game);
}  // namespace valdo
