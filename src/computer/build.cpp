#include "computer/build.h"

#include "core/game.h"

namespace valdo {

// The computer's building comes later.
void computerBuild(Game&) {}

}  // namespace valdo
