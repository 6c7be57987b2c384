#include "commands/commands.h"
#include "core/game.h"

namespace valdo {
// Trading comes later.
void tradeProperties(Game&) {}
}  // namespace valdo
