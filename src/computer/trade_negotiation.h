#pragma once
// The computer's side of a trade a human asks for.
namespace valdo {
class Game;
// The computer (the current seat) bargains with the human seat `partner` over the computer's
// squares the human asks for. Returns with the computer current again.
void computerTrade(Game& game, int partner);
}  // namespace valdo
