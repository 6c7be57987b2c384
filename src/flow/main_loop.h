#pragma once
// The main loop: the idle loop and its commands, and the turn it puts together step by step.
namespace valdo {
class Game;
// Makes the seat to move current (seat 1, but for a game resumed from its automatic save),
// lists it and plays until the players leave the program.
void startPlay(Game& game, int seatToMove = 1);
// Makes the seat to move current and lists it: the start of play, before the first pass of the
// idle loop.
void beginPlay(Game& game, int seatToMove = 1);
// One pass of the idle loop: a key, or the computer seat's own throw, and what it asks for.
void idlePass(Game& game);
// The idle loop: polls the keys and dispatches the commands; the computer seat rolls by itself.
// The end of a game comes back here, and play resumes or the loop returns.
void idleLoop(Game& game);
// One turn of the current seat, the only place a turn is put together: the throw, the move and
// the landing (turn/), the debt (debt/), the end-of-turn prompt of a human or the computer's
// follow-up, then the turn passes.
void playOneTurn(Game& game);
// The turn after the landing: the debt, the prompt or the follow-up, the passing of the turn.
void finishTurn(Game& game);
// The prompt at the end of a human's move, where F2 builds; any ordinary key ends it.
void endOfTurnPrompt(Game& game);
// Gives the turn to the next seat in play, or to the same seat after a double.
void passTurn(Game& game);
// "OK" for the seat whose turn it now is (a beep for a human, a pause for the computer).
void turnGreeting(Game& game);
}  // namespace valdo
