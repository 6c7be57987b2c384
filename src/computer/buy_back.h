#pragma once
// The computer's buying back of its mortgaged deeds after its move.
namespace valdo {
class Game;
// The computer buys back its mortgages while its factors allow.
void computerBuyBack(Game& game);
}  // namespace valdo
