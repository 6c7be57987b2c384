#pragma once
// F5: hand deeds and cash to another seat, or bargain with the computer.
namespace valdo {
class Game;
void tradeProperties(Game& game);
}  // namespace valdo
