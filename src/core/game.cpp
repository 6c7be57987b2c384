/*
 * Builds a game whose options start as the loaded tables' defaults.
 */
#include "core/game.h"

namespace valdo {

Game::Game(Machine& m) : machine(m), tables(loadTables()), screen(m, state.displayTimeFactor) {
  state.options = tables.optionDefaults;
}

}  // namespace valdo
