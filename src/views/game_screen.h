#pragma once
// The frame of the game screen on page 0 and its function-key menu line.
namespace valdo {
class Game;
// The game screen's fixed frame and menu line on page 0.
void drawGameScreenFrame(Game& game);
// The function-key menu on row 25.
void drawMenuLine(Game& game);
}  // namespace valdo
