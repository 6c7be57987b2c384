#pragma once
// A seat that cannot pay leaves the game: its deeds pass to its creditor, the seats behind it
// move down one place, and the game ends when fewer than two seats remain.
namespace valdo {
class Game;
struct GameState;

// The seat that receives a bankrupt seat's deeds: the owner of the square it stands on
// (currentSquare) when that is another seat and the square is not mortgaged; 0 for the bank.
int creditorOf(const GameState& state, int seat);

// Puts `seat` (the current seat) out of the game. Does not return when the game ends.
void declareBankrupt(Game& game, int seat);

// Closes the gap left by a seat named " ": every later seat moves down one place.
void removeSeat(Game& game);

}  // namespace valdo
