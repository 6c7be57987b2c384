#pragma once
// Whose turn it is: choosing the current seat, which lists its holdings.
namespace valdo {
class Game;
// Makes the next seat in play current (wrapping after the last, skipping seats that left the
// game) and lists its holdings.
void advanceToNextPlayer(Game& game);
// Makes seat x (or the next seat in play after it) current and lists its holdings.
void selectPlayer(Game& game, int seat);
}  // namespace valdo
