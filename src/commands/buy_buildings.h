#pragma once
// F2 at the end-of-turn prompt: houses and hotels.
namespace valdo {
class Game;
void buyBuildings(Game& game);
}  // namespace valdo
