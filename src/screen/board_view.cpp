#include "screen/board_view.h"

#include "core/game.h"

namespace valdo {
// The board view comes later.
void drawBoardPage(Game&) {}
void showBoardView(Game&) {}
}  // namespace valdo
