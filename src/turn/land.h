#pragma once
// Which handler a token stopping on a square goes to.
namespace valdo {
class Game;

// Runs the handler of the current square.
void landOnSquare(Game& game);

}  // namespace valdo
