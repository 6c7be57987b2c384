#pragma once
// A property for sale: the human's question, the computer's decision, and the computer buying
// what another seat passed up. Each acts on the current seat and the current square.
namespace valdo {
class Game;

void offerForSale(Game& game);
// `seat` pays the price of `square` to the bank and holds its deed (no group analysis).
void buySquare(Game& game, int seat, int square);
// The computer's yes or no (into `decision`) to buying the current square it can pay for.
void computerWantsToBuy(Game& game);
// The computer's purchase of the current square that the current seat did not buy.
void offerToComputer(Game& game);

}  // namespace valdo
