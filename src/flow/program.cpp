#include "flow/program.h"

#include "core/game.h"
#include "flow/main_loop.h"
#include "flow/setup.h"

namespace valdo {

void runProgram(Machine& machine, const ProgramOptions& options) {
  Game game(machine);
  game.dir = options.dir;
  startUp(game, options);
  startPlay(game);
}

}  // namespace valdo
