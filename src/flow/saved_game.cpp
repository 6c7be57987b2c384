#include "flow/saved_game.h"

#include "endgame/end_of_game.h"

namespace valdo {
// Saving comes later; until then F10 ends the game at once and there is nothing to resume.
void endGameDialogue(Game& game) {
  endOfGame(game);
}
bool saveGame(Game&, std::string& message) {
  message = "CAN'T SAVE THE GAME YET";
  return false;
}
bool checkSavedGame(const Game&, std::string& message) {
  message = "NO SAVED GAME FOUND";
  return false;
}
void loadGame(Game&) {}
}  // namespace valdo
