#include "core/game.h"

namespace valdo {

Game::Game(Machine& m) : machine(m), tables(loadTables()), screen(m, state.displayTimeFactor) {
  state.options = tables.optionDefaults;
  // The story is told under the seat the game addresses.
  screen.feed().followSeat(state.currentPlayer);
}

}  // namespace valdo
