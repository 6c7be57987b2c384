#pragma once
// The title deed card in the top left corner of the game screen.
namespace valdo {
class Game;
// The title deed card of the current square in the top left corner of the game screen.
void showDeedCard(Game& game);
}  // namespace valdo
