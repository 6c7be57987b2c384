#pragma once
namespace valdo {
class Game;
// The computer builds houses and hotels on its complete groups while its factors allow.
void computerBuild(Game& game);
}  // namespace valdo
