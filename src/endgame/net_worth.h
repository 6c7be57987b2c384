#pragma once
// What a seat is worth at the end of the game.
namespace valdo {
class Game;
// Cash, plus every building at its cost, plus the mortgage value of every deed not mortgaged.
int netWorth(const Game& game, int seat);
}  // namespace valdo
