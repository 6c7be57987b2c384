#pragma once
namespace valdo {
class Game;
// After its move the computer may propose a trade to a human ("HOW ABOUT A TRADE...").
void computerTradeInitiative(Game& game);
// The negotiation over the computer's squares that a human asks for.
void computerTrade(Game& game);
}  // namespace valdo
