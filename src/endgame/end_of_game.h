#pragma once
namespace valdo {
class Game;
// The net worths, the winner and the high scores. Never returns: it ends the program
// (LeaveProgram) or resumes play (ResumePlay).
[[noreturn]] void endOfGame(Game& game);
}  // namespace valdo
