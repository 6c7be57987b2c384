// Compiled twice by the layer tests (CMakeLists.txt): as part of the commands' layer, where it
// must compile, and as part of the turn's layer, which lies below the commands: a rule of the
// turn that reached up into a command would make the two depend on each other.
#include "commands/trade.h"

namespace valdo {
[[maybe_unused]] void (*const kLayerProbe)(Game&) = &tradeProperties;
}  // namespace valdo
