#pragma once
namespace valdo {
class Game;
// The net worths, the winner and the high scores. Never returns: it ends the program
// (LeaveProgram) or resumes play (ResumePlay).
[[noreturn]] void endOfGame(Game& game);
// Back to the game from the end-of-game screens: page 0 active and visible, bright
// backgrounds again, the game screen drawn again when the end-of-game screens were written
// over it, then play resumes in the idle loop.
[[noreturn]] void resumePlay(Game& game, bool redrawGameScreen);
}  // namespace valdo
