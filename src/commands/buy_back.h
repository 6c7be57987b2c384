#pragma once
// F6: buy back a mortgage.
namespace valdo {
class Game;
void buyBackMortgage(Game& game);
}  // namespace valdo
