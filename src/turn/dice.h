#pragma once
// The throw, the move and the common end of the move of the current seat.
namespace valdo {
class Game;

// The throw, the move and the landing of the current seat, ending with endTurn. The main loop's
// playOneTurn runs the rest of the turn (flow/main_loop.h).
void playTurn(Game& game);
// Draws and shows two dice into thrownDie1 and thrownDie2 (five tumbles, two draws each).
void throwDice(Game& game);
// Moves the current seat's token by the thrown dice, paying the salary at GO, then lands.
void moveToken(Game& game);
// Puts the current seat in jail; the caller prints its own message.
void sendToJail(Game& game);
// The common end of every move: the seat and square that moved, and the rent marks cleared.
void endTurn(Game& game);

}  // namespace valdo
