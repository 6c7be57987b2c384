#pragma once
namespace valdo {
class Game;
// Makes seat 1 current, lists it and plays until the program ends (LeaveProgram).
void startPlay(Game& game);
// The idle loop: polls the keys and dispatches the commands; the computer seat rolls by itself.
void idleLoop(Game& game);
// The prompt at the end of a human's move, where F2 builds; any ordinary key passes the turn.
void endOfTurnPrompt(Game& game);
// Gives the turn to the next seat in play, or to the same seat after a double.
void passTurn(Game& game);
// "OK" for the seat whose turn it now is (a beep for a human, a pause for the computer).
void turnGreeting(Game& game);
}  // namespace valdo
