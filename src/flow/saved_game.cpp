#include "flow/saved_game.h"

#include <filesystem>

#include "core/game.h"
#include "endgame/end_of_game.h"
#include "files/game_file_io.h"
#include "files/game_file_items.h"
#include "files/saved_game_format.h"
#include "options/options_screen.h"
#include "views/board_view.h"

namespace valdo {

namespace {

std::filesystem::path savedGamePath(const Game& game) {
  return std::filesystem::path(game.dir) / kSavedGameFile;
}

// The save failed: say why on the dialogue's page and wait, so the players can read it before
// the question comes back.
void reportFailedSave(Game& game, const std::string& message) {
  Screen& scr = game.screen;
  scr.printLine();
  scr.printLine(message);
  scr.printLine();
  scr.print(game.text(68));
  scr.waitKey();
  scr.clearLastKey();
}

}  // namespace

void endGameDialogue(Game& game) {
  Screen& scr = game.screen;
  scr.setColor(10, 0);
  scr.setPages(3, 3);
  for (;;) {
    scr.clearScreen();
    scr.printLine("GAME OVER...");
    scr.printLine();
    scr.print("DO YOU WISH TO SAVE THE BOARD AS IT IS NOW FOR PLAY AT A LATER TIME");
    const std::string key = scr.waitKey();
    if (key == "N") endOfGame(game);
    if (key.size() == 1 && key[0] == kEsc) resumePlay(game, !scr.display().isColor());
    if (key == "Y") {
      scr.clearScreen();
      scr.printLine("SAVING CURRENT GAME.....");
      std::string message;
      if (saveGame(game, message)) {
        game.state.gameSaved = 1;
        endOfGame(game);
      }
      reportFailedSave(game, message);
      continue;
    }
    scr.beep();
  }
}

bool saveGame(Game& game, std::string& message) {
  const GameState& s = game.state;
  if (const auto text = findUnwritableText(s)) {
    // Typing refuses these; should one get through, a file that reads back wrong would cost
    // the players their game later, so nothing is written.
    const std::string which = text->seat != 0 ? "THE NAME OF PLAYER " + std::to_string(text->seat)
                                              : "OPTION " + std::to_string(text->option);
    message = "CAN'T SAVE THE GAME... " + which + " HAS A COMMA OR A QUOTE";
    return false;
  }
  const int error = writeGameFile(savedGamePath(game), writeSavedGame(s));
  if (error != 0) {
    message = "CAN'T SAVE THE GAME... " + diskProblem(error, kSavedGameFile);
    return false;
  }
  message.clear();
  return true;
}

bool checkSavedGame(const Game& game, std::string& message) {
  const FileRead file = readGameFile(savedGamePath(game), kSavedGameLimit);
  switch (file.status) {
    case FileRead::Status::kMissing:
      message = "NO SAVED GAME FOUND";
      return false;
    case FileRead::Status::kUnreadable:
      message = "THE SAVED GAME CAN'T BE READ... " + readProblem(file.error, kSavedGameFile);
      return false;
    case FileRead::Status::kRead:
      break;
  }
  if (file.tooLong) {
    message = "THE SAVED GAME IS DAMAGED";
    return false;
  }
  GameState scratch = game.state;
  const auto fault = readSavedGame(file.bytes, game.tables, scratch);
  if (!fault) {
    message.clear();
    return true;
  }
  message = fault->kind == SavedGameFault::Kind::kShort
                ? "THE SAVED GAME IS INCOMPLETE"
                : "THE SAVED GAME IS DAMAGED AT LINE " + std::to_string(fault->line);
  return false;
}

bool loadGame(Game& game) {
  // 1 to 4: the file, read and checked whole before any of it is taken.
  const FileRead file = readGameFile(savedGamePath(game), kSavedGameLimit);
  if (file.status != FileRead::Status::kRead || file.tooLong) return false;
  GameState& s = game.state;
  if (readSavedGame(file.bytes, game.tables, s)) return false;
  // 5 to 7.
  s.gameStarted = "Y";
  if (s.colorDisplay == "Y") {
    // The options on the page may differ from the defaults it was drawn with.
    drawBoardPage(game);
    drawOptionsPage(game);
  }
  s.displayTimeFactor = displayTimeFactorFrom(s.options[27]);
  return true;
}

bool fitsSavedGame(std::string_view text) {
  return textItemFits(text);
}

}  // namespace valdo
