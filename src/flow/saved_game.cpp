#include "flow/saved_game.h"

#include <filesystem>
#include <optional>

#include "core/game.h"
#include "endgame/end_of_game.h"
#include "files/game_file_io.h"
#include "files/game_file_items.h"
#include "files/high_scores.h"
#include "files/saved_game_format.h"
#include "options/options_screen.h"
#include "views/board_view.h"

namespace valdo {

namespace {

std::filesystem::path savedGamePath(const Game& game, std::string_view file = kSavedGameFile) {
  return std::filesystem::path(game.dir) / file;
}

// The file's bytes for the game, only when they read back as the same game; nothing when the
// reader would refuse them, so that no save reports success for a file it cannot resume.
std::optional<std::string> readableSave(const Game& game) {
  std::string bytes = writeSavedGame(game.state);
  GameState back = game.state;
  if (readSavedGame(bytes, game.tables, back)) return std::nullopt;
  return bytes;
}

// The save failed: say why on the dialogue's page and wait, so the players can read it before
// the question comes back.
void reportFailedSave(Game& game, const std::string& message) {
  Screen& scr = game.screen;
  scr.printLine();
  scr.printLine(message);
  scr.printLine();
  scr.print(game.text(text::kPressAnyKey));
  scr.waitKey();
  scr.clearLastKey();
}

}  // namespace

void endGameDialogue(Game& game) {
  Screen& scr = game.screen;
  // Ending and saving the game is for whoever runs it.
  const Screen::Awaiting host(scr, Awaited{});
  scr.setColor(color::kLightGreen, color::kBlack);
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
  const auto bytes = readableSave(game);
  if (!bytes) {
    message = "CAN'T SAVE THE GAME... IT WOULD NOT READ BACK";
    return false;
  }
  const int error = writeGameFile(savedGamePath(game), *bytes);
  if (error != 0) {
    message = "CAN'T SAVE THE GAME... " + diskProblem(error, kSavedGameFile);
    return false;
  }
  // What the disk now holds is what was meant, or the players hear of it.
  const FileRead written = readGameFile(savedGamePath(game), kSavedGameLimit);
  if (written.status != FileRead::Status::kRead || written.bytes != *bytes) {
    message = "CAN'T SAVE THE GAME... DISK ERROR";
    return false;
  }
  // The game is saved where the players asked: the automatic save has done its part.
  removeAutoSave(game);
  message.clear();
  return true;
}

int autoSaveGame(Game& game) {
  if (!game.autoSave.folder) return 0;
  // Typing refuses these; should one get through, the last automatic save is kept rather than
  // one that could not be read back, and the players hear that this turn was not saved.
  if (findUnwritableText(game.state)) return kAutoSaveUnwritableText;
  const std::string bytes = writeAutoSave(game.state);
  GameState back = game.state;
  if (readAutoSave(bytes, game.tables, back)) return kAutoSaveUnreadable;
  // Never through a link: in a folder others write to, one planted under this name would
  // have every turn overwrite the file it points to.
  const int error = writeGameFile(savedGamePath(game, kAutoSaveFile), bytes, Links::never);
  if (error == 0) game.autoSave.owned = true;
  return error;
}

void reportFailedAutoSave(Game& game, int error) {
  Screen& scr = game.screen;
  const GameState& s = game.state;
  scr.printMessage(kMessageTop + 2, "AUTOMATIC SAVE FAILED...");
  switch (error) {
    case kAutoSaveUnwritableText:
      scr.printMessage(kMessageTop + 3, "A NAME OR OPTION HAS A COMMA OR A QUOTE");
      break;
    case kAutoSaveUnreadable:
      scr.printMessage(kMessageTop + 3, "IT WOULD NOT READ BACK");
      break;
    default:
      scr.printMessage(kMessageTop + 3, diskProblem(error, kAutoSaveFile));
      break;
  }
  if (s.soundOn == 1) scr.beep();
  // The computer's move clears the message area as it starts, and its greeting has already
  // had its pause: without one of its own the warning would be gone before anyone read it.
  if (s.isComputer(s.currentPlayer)) scr.pause(1000);
}

void takeOverAutoSave(Game& game, FolderClaim& claim) {
  if (game.autoSave.folder || !claim.claimAgain()) return;
  // The game that held the folder has ended. One cut short left its automatic save behind for
  // the next game started here to offer: this game, whose players were never asked about it,
  // writes nothing over it and lets the folder go again.
  std::error_code error;
  const auto left = std::filesystem::symlink_status(savedGamePath(game, kAutoSaveFile), error);
  if (left.type() != std::filesystem::file_type::not_found) {
    claim.release();
    return;
  }
  game.autoSave.folder = true;
  removeStaleTemporaryFiles(game.dir, {kSavedGameFile, kHighScoreFile, kAutoSaveFile});
}

void AutoSaver::onTurnEnd(const Game&) {
  takeOverAutoSave(game_, claim_);
  if (const int error = autoSaveGame(game_); error != 0) reportFailedAutoSave(game_, error);
}

void removeAutoSave(Game& game) {
  if (!game.autoSave.owned) return;
  game.autoSave.owned = false;
  std::error_code ignored;
  std::filesystem::remove(savedGamePath(game, kAutoSaveFile), ignored);
}

std::optional<SaveRead> readSave(const Game& game, std::string& message, bool automatic) {
  const std::string_view name = automatic ? kAutoSaveFile : kSavedGameFile;
  const std::string_view what = automatic ? "THE INTERRUPTED GAME" : "THE SAVED GAME";
  const FileRead file = readGameFile(savedGamePath(game, name), kSavedGameLimit,
                                     automatic ? Links::never : Links::protectedOnly);
  switch (file.status) {
    case FileRead::Status::kMissing:
      message = automatic ? "NO INTERRUPTED GAME FOUND" : "NO SAVED GAME FOUND";
      return std::nullopt;
    case FileRead::Status::kUnreadable:
      message = std::string(what) + " CAN'T BE READ... " + readProblem(file.error, name);
      return std::nullopt;
    case FileRead::Status::kRead:
      break;
  }
  if (file.tooLong) {
    message = std::string(what) + " IS DAMAGED";
    return std::nullopt;
  }
  GameState scratch = game.state;
  if (automatic) {
    if (const auto fault = readAutoSave(file.bytes, game.tables, scratch)) {
      message = fault->kind == AutoSaveFault::Kind::kDamaged
                    ? "THE INTERRUPTED GAME IS DAMAGED AND CAN'T BE CONTINUED"
                    : "THE INTERRUPTED GAME CAN'T BE CONTINUED";
      return std::nullopt;
    }
  } else if (const auto fault = readSavedGame(file.bytes, game.tables, scratch)) {
    message = fault->kind == SavedGameFault::Kind::kShort
                  ? "THE SAVED GAME IS INCOMPLETE"
                  : "THE SAVED GAME IS DAMAGED AT LINE " + std::to_string(fault->line);
    return std::nullopt;
  }
  message.clear();
  return SaveRead{file.bytes, automatic};
}

bool checkSavedGame(const Game& game, std::string& message) {
  return readSave(game, message).has_value();
}

bool loadGame(Game& game, const SaveRead& save) {
  // 1 to 4: the file, read and checked whole before any of it is taken.
  GameState& s = game.state;
  if (save.automatic ? readAutoSave(save.bytes, game.tables, s).has_value()
                     : readSavedGame(save.bytes, game.tables, s).has_value()) {
    return false;
  }
  // The game goes on from its automatic save: the file is this game's now.
  if (save.automatic) game.autoSave.owned = true;
  // 5 to 7.
  s.gameStarted = "Y";
  if (s.colorDisplay == "Y") {
    // The options on the page may differ from the defaults it was drawn with.
    drawBoardPage(game);
    drawOptionsPage(game);
  }
  s.displayTimeFactor = displayTimeFactorFrom(s.options[option::kDisplayTimeFactor]);
  return true;
}

bool loadGame(Game& game) {
  std::string unused;
  const auto save = readSave(game, unused);
  return save && loadGame(game, *save);
}

bool fitsSavedGame(std::string_view text) {
  return textItemFits(text);
}

}  // namespace valdo
