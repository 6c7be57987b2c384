#pragma once
// The board on page 1 and the F7 view of it.
namespace valdo {
class Game;
// Builds the board on page 1 (colour displays only).
void drawBoardPage(Game& game);
// F7: the board with the tokens and the status panel, until a key is pressed.
void showBoardView(Game& game);
}  // namespace valdo
