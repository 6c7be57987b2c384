#pragma once
// Raising cash: the debt at the end of a move or a payment, and the voluntary F4 command.
namespace valdo {
class Game;
// Settles the current seat's negative cash (voluntaryRaise 0), or runs the voluntary sell and
// mortgage command (voluntaryRaise 1). Returns with the debt settled, the seat out of the game
// or gameOverFlag "Y"; the end of the game inside it does not return.
void raiseCash(Game& game);
}  // namespace valdo
