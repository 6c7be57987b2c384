#pragma once
// The one way out of the middle of a game. The game was written with jumps: its end either
// leaves the program or goes back to the idle loop from deep inside a payment. Here that is one
// exception, thrown only by endTheGame (endgame/end_of_game.h) and caught only where the idle
// loop's passes are run: by the idle loop (flow/main_loop.cpp), which then does what it says
// comes next, and by the simulator, which runs the passes itself. Nothing in the game catches
// `...`.
namespace valdo {

struct GameEnds {
  enum class Next {
    // Abandon the turn under way and resume play in the idle loop (after the end-of-game
    // screens, when the players press Esc): the message area is cleared and the current seat
    // greeted.
    resumePlay,
    // The players chose to end the program.
    leaveProgram,
    // A debt that the last two seats cannot settle: the end-of-game dialogue, which offers to
    // save the game, comes next.
    saveDialogue,
  };
  Next next;
};

}  // namespace valdo
