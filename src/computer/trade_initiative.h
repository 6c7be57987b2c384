#pragma once
// After its move the computer may propose a trade to a human ("HOW ABOUT A TRADE...").
namespace valdo {
class Game;
void computerTradeInitiative(Game& game);
}  // namespace valdo
