#include "options/options_screen.h"

#include "core/game.h"

namespace valdo {
// The options screen comes later.
void drawOptionsPage(Game&) {}
void editOptions(Game&) {}
}  // namespace valdo
