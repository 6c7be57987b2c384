#pragma once
// The saved game: F10's dialogue, and writing, checking and reading the saved-game file.
#include <optional>
#include <string>
#include <string_view>

#include "core/game.h"
#include "files/auto_save_format.h"
#include "files/saved_game_format.h"

namespace valdo {
class FolderClaim;
// F10: offers to save the game, then the end of the game. Esc resumes play. Never returns.
[[noreturn]] void endGameDialogue(Game& game);
// Writes the game to the saved-game file. False, with a message in the game's own words, when
// it cannot be written; the previous save is then left as it was.
bool saveGame(Game& game, std::string& message);
// A saved game as read from its file when the players were asked about it: resuming takes
// these bytes, not the file again, which may have changed or gone since.
struct SaveRead {
  std::string bytes;
  bool automatic = false;  // VALDO.AUT, the game that was interrupted
};
// Reads and checks the saved-game file (or with `automatic` the automatic save): the bytes
// when it can be resumed, read and checked whole, nothing in the game changed. Nothing, with a
// message in the game's own words, when it is missing or broken.
std::optional<SaveRead> readSave(const Game& game, std::string& message, bool automatic = false);
// Whether the saved-game file can be resumed (readSave of VALDO.DAT).
bool checkSavedGame(const Game& game, std::string& message);
// Reads a saved game into the state of a game just created, marks the game started, redraws
// the board and options pages on a colour display and sets the display time factor. An
// automatic save also brings back the seat to move and the doubles owed, and makes the
// automatic save this game's own. False, with nothing changed, if the bytes fail the check.
bool loadGame(Game& game, const SaveRead& save);
// The same with VALDO.DAT as it is on the disk now.
bool loadGame(Game& game);

// The automatic save, written at the end of every turn so that a window closed or a program
// killed loses at most the turn being played. It never touches the saved game of F10. Only
// the game that holds the folder writes it (another game started there plays without until
// it can take the folder over), and only the game that wrote it or resumed it removes it: a
// game declined at the start stays until the new game's first turn has replaced it.
// Writes it; returns 0, the error that kept it from the disk, or one of these two when the
// game could not be put into the file (the last automatic save is then kept).
inline constexpr int kAutoSaveUnwritableText = -1;  // a name or option the file cannot carry
inline constexpr int kAutoSaveUnreadable = -2;      // the file would not read back as the game
int autoSaveGame(Game& game);
// The warning in the message area that the turn just ended was not saved, and why; held for
// a moment when the computer moves next, as its move clears the message area.
void reportFailedAutoSave(Game& game, int error);
// A game that found the folder held by another plays without the automatic save. Once that
// game has ended it takes the folder over, but only when no automatic save is left there: one
// left by a game cut short is for the players to continue or decline at a new start.
void takeOverAutoSave(Game& game, FolderClaim& claim);
// Writes the automatic save at the end of every turn (taking the folder over when it comes
// free), and says at once when it could not: the players would otherwise learn only after a
// crash how much was lost.
class AutoSaver final : public GameObserver {
 public:
  AutoSaver(Game& game, FolderClaim& claim) : game_(game), claim_(claim) {}
  void onTurnEnd(const Game&) override;

 private:
  Game& game_;
  FolderClaim& claim_;
};
// Removes it when it is this game's: the game ended through its end screens or was saved.
void removeAutoSave(Game& game);
// Whether a typed name or option text can be saved: the file cannot carry a comma, and a
// double quote at its start would make the reader run it into the texts after it.
bool fitsSavedGame(std::string_view text);
}  // namespace valdo
