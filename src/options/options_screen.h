#pragma once
// The options screen on page 2 and its editing (Ctrl+F1).
namespace valdo {
class Game;
// Builds the options screen on page 2 (colour displays only).
void drawOptionsPage(Game& game);
// Ctrl+F1: edit the 27 options; does nothing on a monochrome display.
void editOptions(Game& game);

// Where option i (1..27) stands on the options screen: its row, and the first column of its
// six-column field (the "<-" marker follows the field).
int optionRow(int i);
int optionFieldColumn(int i);
}  // namespace valdo
