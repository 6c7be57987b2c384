#pragma once
#include "flow/program.h"

namespace valdo {
class Game;
// Start-up: seeds the dice, sets up a new game and draws the game screen.
void startUp(Game& game, const ProgramOptions& options);
// Seeds the dice: from --seed when given, else from the time of day.
void seedRandom(Game& game, const ProgramOptions& options);
// The game screen's fixed frame and menu line on page 0.
void drawGameScreenFrame(Game& game);
}  // namespace valdo
