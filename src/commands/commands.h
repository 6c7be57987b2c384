#pragma once
// The property commands a human gives with the function keys besides rolling.
namespace valdo {
class Game;
// F2 at the end-of-turn prompt: houses and hotels.
void buyBuildings(Game& game);
// F6: buy back a mortgage.
void buyBackMortgage(Game& game);
// F5: hand deeds and cash to another seat, or bargain with the computer.
void tradeProperties(Game& game);
}  // namespace valdo
