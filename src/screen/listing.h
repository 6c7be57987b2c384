#pragma once
namespace valdo {
class Game;
// The holdings listing of the current seat on the right half of the game screen.
void drawListing(Game& game);
}  // namespace valdo
