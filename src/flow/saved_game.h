#pragma once
#include <string>

namespace valdo {
class Game;
// F10: offers to save the game, then the end of the game. Esc resumes play.
void endGameDialogue(Game& game);
// Writes the game to the saved-game file. False, with a message in the game's own words, when
// it cannot be written; the previous save is then left as it was.
bool saveGame(Game& game, std::string& message);
// Whether the saved-game file can be resumed: read and checked whole, nothing in the game
// changed. False, with a message in the game's own words, when it is missing or broken.
bool checkSavedGame(const Game& game, std::string& message);
// Reads the saved game into the state of a game just created (checkSavedGame said yes).
void loadGame(Game& game);
}  // namespace valdo
