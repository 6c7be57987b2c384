#pragma once
// The end of a game: the end-of-game screens and the one way out of a game under way.
#include "core/flow_control.h"

namespace valdo {
class Game;
// The end of a game the rules reached (a bankruptcy left one seat, or a move ran up a debt
// that nothing can pay): the end-of-game screens on page 3. Never returns.
[[noreturn]] void gameOver(Game& game);
// The net worths, the winner and the high scores. Never returns: it ends the program or
// resumes play.
[[noreturn]] void endOfGame(Game& game);
// Back to the game from the end-of-game screens: page 0 active and visible, bright
// backgrounds again, the game screen drawn again when the end-of-game screens were written
// over it, then play resumes in the idle loop.
[[noreturn]] void resumePlay(Game& game, bool redrawGameScreen);
// The one way out of a game under way: leaves whatever is running for the idle loop, which does
// what comes next.
[[noreturn]] void endTheGame(GameEnds::Next next);
}  // namespace valdo
