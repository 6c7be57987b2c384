#include "endgame/end_of_game.h"

#include "core/flow_control.h"
#include "core/game.h"

namespace valdo {

// The end-of-game screens come later; until then the game simply ends.
void endOfGame(Game&) {
  throw LeaveProgram{};
}

}  // namespace valdo
