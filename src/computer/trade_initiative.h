#pragma once
// Trades between the computer and a human: the computer's proposal after its move, and its
// bargaining over the squares a human asks for.
namespace valdo {
class Game;
// After its move the computer may propose a trade to a human ("HOW ABOUT A TRADE...").
void computerTradeInitiative(Game& game);
// The computer (the current seat) bargains with the human seat `partner` over the computer's
// squares the human asks for. Returns with the computer current again.
void computerTrade(Game& game, int partner);
}  // namespace valdo
