#include "flow/program.h"

#include "core/game.h"
#include "files/game_file_io.h"
#include "files/high_scores.h"
#include "flow/main_loop.h"
#include "flow/saved_game.h"
#include "flow/setup.h"

namespace valdo {

namespace {

// Writes the automatic save at the end of every turn, and says at once when it could not: the
// players would otherwise learn only after a crash how much was lost.
class AutoSaver final : public GameObserver {
 public:
  explicit AutoSaver(Game& game) : game_(game) {}
  void onTurnEnd(const Game&) override {
    if (const int error = autoSaveGame(game_); error != 0) reportFailedAutoSave(game_, error);
  }

 private:
  Game& game_;
};

}  // namespace

void runProgram(Machine& machine, const ProgramOptions& options) {
  Game game(machine);
  game.dir = options.dir;
  if (options.feedListener) game.screen.feed().subscribe(options.feedListener);
  // Held for the whole run: a second game started in this folder sees this one at play, and
  // neither offers the other's automatic save nor writes or removes it.
  const FolderClaim claim(game.dir);
  game.autoSave.folder = claim.held();
  // A save killed halfway (the window closed, a power cut) left its temporary file behind.
  removeStaleTemporaryFiles(game.dir, {kSavedGameFile, kHighScoreFile, kAutoSaveFile});
  AutoSaver autoSaver(game);
  game.observer = &autoSaver;
  const int seatToMove = startUp(game, options);
  startPlay(game, seatToMove);
  // The game ended through its end screens: nothing is left to continue.
  removeAutoSave(game);
}

}  // namespace valdo
