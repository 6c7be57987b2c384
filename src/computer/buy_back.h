#pragma once
namespace valdo {
class Game;
// The computer buys back its mortgages while its factors allow.
void computerBuyBack(Game& game);
}  // namespace valdo
