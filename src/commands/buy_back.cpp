#include "commands/commands.h"
#include "core/game.h"

namespace valdo {
// Buying back comes later.
void buyBackMortgage(Game&) {}
}  // namespace valdo
