#pragma once
namespace valdo {
class Game;
// Builds the options screen on page 2 (colour displays only).
void drawOptionsPage(Game& game);
// Ctrl+F1: edit the 27 options; does nothing on a monochrome display.
void editOptions(Game& game);
}  // namespace valdo
