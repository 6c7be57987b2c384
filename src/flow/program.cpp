#include "flow/program.h"

#include "core/game.h"
#include "files/game_file_io.h"
#include "files/high_scores.h"
#include "flow/main_loop.h"
#include "flow/saved_game.h"
#include "flow/setup.h"

namespace valdo {

void runProgram(Machine& machine, const ProgramOptions& options) {
  Game game(machine);
  game.dir = options.dir;
  if (options.feedListener) game.screen.feed().subscribe(options.feedListener);
  // Held for the whole run: a second game started in this folder sees this one at play, and
  // neither offers the other's automatic save nor writes or removes it. The second takes the
  // folder over once this one has ended cleanly (AutoSaver).
  FolderClaim claim(game.dir);
  game.autoSave.folder = claim.held();
  // A save killed halfway (the window closed, a power cut) left its temporary file behind.
  // Only the game holding the folder clears them: another one's may be a save being written.
  if (claim.held()) {
    removeStaleTemporaryFiles(game.dir, {kSavedGameFile, kHighScoreFile, kAutoSaveFile});
  }
  AutoSaver autoSaver(game, claim);
  game.observer = &autoSaver;
  const int seatToMove = startUp(game, options);
  startPlay(game, seatToMove);
  // The game ended through its end screens: nothing is left to continue.
  removeAutoSave(game);
}

}  // namespace valdo
