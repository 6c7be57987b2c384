#include "flow/program.h"

#include "core/game.h"
#include "files/game_file_io.h"
#include "files/high_scores.h"
#include "flow/main_loop.h"
#include "flow/saved_game.h"
#include "flow/setup.h"

namespace valdo {

namespace {

// Writes the automatic save at the end of every turn.
class AutoSaver final : public GameObserver {
 public:
  void onTurnEnd(const Game& game) override { autoSaveGame(game); }
};

}  // namespace

void runProgram(Machine& machine, const ProgramOptions& options) {
  Game game(machine);
  game.dir = options.dir;
  // A save killed halfway (the window closed, a power cut) left its temporary file behind.
  removeStaleTemporaryFiles(game.dir, {kSavedGameFile, kHighScoreFile, kAutoSaveFile});
  AutoSaver autoSaver;
  game.observer = &autoSaver;
  startUp(game, options);
  startPlay(game);
  // The game ended through its end screens: nothing is left to continue.
  removeAutoSave(game);
}

}  // namespace valdo
