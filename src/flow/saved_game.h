#pragma once
// The saved game: F10's dialogue, and writing, checking and reading the saved-game file.
#include <string>
#include <string_view>

#include "files/saved_game_format.h"

namespace valdo {
class Game;
// F10: offers to save the game, then the end of the game. Esc resumes play. Never returns.
[[noreturn]] void endGameDialogue(Game& game);
// Writes the game to the saved-game file. False, with a message in the game's own words, when
// it cannot be written; the previous save is then left as it was.
bool saveGame(Game& game, std::string& message);
// Whether the saved-game file (or `file` in the game's folder, in the same format) can be
// resumed: read and checked whole, nothing in the game changed. False, with a message in the
// game's own words, when it is missing or broken.
bool checkSavedGame(const Game& game, std::string& message, std::string_view file = kSavedGameFile);
// Reads the saved game into the state of a game just created (checkSavedGame said yes), marks
// the game started, redraws the board and options pages on a colour display and sets the
// display time factor. False, with nothing changed, only if the file no longer passes the
// check (it was changed in between).
bool loadGame(Game& game, std::string_view file = kSavedGameFile);

// The automatic save, written at the end of every turn so that a window closed or a program
// killed loses at most the turn being played. It never touches the saved game of F10.
inline constexpr std::string_view kAutoSaveFile = "VALDO.AUT";
// Writes it; a failure is not reported (the next turn tries again).
void autoSaveGame(const Game& game);
// Removes it: the game ended through its end screens.
void removeAutoSave(const Game& game);
// Whether a typed name or option text can be saved: the file cannot carry a comma, and a
// double quote at its start would make the reader run it into the texts after it.
bool fitsSavedGame(std::string_view text);
}  // namespace valdo
