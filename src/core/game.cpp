#include "core/game.h"

namespace valdo {

Game::Game(Machine& m) : machine(m), tables(loadTables()), screen(m, state.displayTimeFactor) {
  state.options = tables.optionDefaults;
  // A seat's own questions go to the seat the game lists when it asks them.
  screen.setListedSeat([this] { return state.currentPlayer; });
  // The story is told under the seat the game addresses.
  screen.feed().followSeat(state.currentPlayer);
}

}  // namespace valdo
