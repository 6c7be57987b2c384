#include "flow/program.h"

#include "core/flow_control.h"
#include "core/game.h"
#include "flow/main_loop.h"
#include "flow/setup.h"

namespace valdo {

void runProgram(Machine& machine, const ProgramOptions& options) {
  Game game(machine);
  game.dir = options.dir;
  try {
    startUp(game, options);
    startPlay(game);
  } catch (const LeaveProgram&) {
  }
}

}  // namespace valdo
