#include "commands/commands.h"
#include "core/game.h"

namespace valdo {
// Building comes later.
void buyBuildings(Game&) {}
}  // namespace valdo
