#pragma once
// One turn of the current seat: the throw, the move, the landing and the end of the turn.
namespace valdo {
class Game;

// One complete turn of the current seat, ending with the passing of the turn.
void playTurn(Game& game);
// Draws and shows two dice into thrownDie1 and thrownDie2 (five tumbles, two draws each).
void throwDice(Game& game);
// Moves the current seat's token by the thrown dice, paying the salary at GO, then lands.
void moveToken(Game& game);
// Runs the handler of the current square.
void landOnSquare(Game& game);
// Puts the current seat in jail; the caller prints its own message.
void sendToJail(Game& game);
// The common end of every turn: the debt, then the end-of-turn prompt of a human or the
// computer's follow-up, both of which pass the turn.
void endTurn(Game& game);

}  // namespace valdo
