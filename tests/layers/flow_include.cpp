// Compiled twice by the layer tests (CMakeLists.txt): as part of the main loop's layer, where it
// must compile, and as part of the rules' layer, where the include runs against the direction
// and must not.
#include "flow/main_loop.h"

namespace valdo {
[[maybe_unused]] void (*const kLayerProbe)(Game&) = &playOneTurn;
}  // namespace valdo
