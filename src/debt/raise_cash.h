#pragma once
// Raising cash: the debt at the end of a move or a payment, and the voluntary F4 command.
namespace valdo {
class Game;

enum class RaiseMode {
  debt,       // the current seat's cash is below zero and must come back to zero or more
  voluntary,  // the F4 command: sell and mortgage at will, asked again after each mortgage
};

// Settles the current seat's negative cash, or runs the voluntary sell and mortgage command.
// Returns with the debt settled, the seat out of the game or gameOverFlag "Y"; the end of the
// game inside it does not return. A bankruptcy on the way can leave the seat that takes the
// place current with a debt of its own: that one is settled as a debt, whatever the mode.
void raiseCash(Game& game, RaiseMode mode);

// The debt a move or a payment ran up: raiseCash when the current seat's cash is below zero,
// and the end of the game when nothing can pay it.
void settleDebt(Game& game);

}  // namespace valdo
