#include "endgame/end_of_game.h"

#include <array>
#include <filesystem>
#include <string>

#include "core/flow_control.h"
#include "core/game.h"
#include "endgame/net_worth.h"
#include "files/game_file_io.h"
#include "files/high_scores.h"
#include "views/deed_card.h"
#include "views/game_screen.h"
#include "views/listing.h"

namespace valdo {

namespace {

constexpr std::string_view kScorePicture = "$$####-";

// 7 to 9: reads the high-score file, enters the winner, shows the table and writes the file.
// Returns what went wrong with the file, in the game's words, or nothing.
std::string recordHighScore(Game& game, const std::array<int, kSeats + 1>& worth, int w) {
  Screen& scr = game.screen;
  HighScoreTable& table = game.highScores;
  const std::filesystem::path path = std::filesystem::path(game.dir) / kHighScoreFile;
  std::string problem;
  bool mayWrite = true;

  // 7. A missing file is created empty (and so reads as an empty table). A file that is there
  // but cannot be read is left alone: writing the table over it would throw away the scores
  // it holds. Another game ending in the same folder waits until this one has written.
  const FileLock lock(path);
  const FileRead file = readGameFile(path, kHighScoreLimit);
  switch (file.status) {
    case FileRead::Status::kMissing:
      if (const int error = writeGameFile(path, ""); error != 0) {
        problem = "CAN'T SAVE THE HIGH SCORES... " + diskProblem(error, kHighScoreFile);
        mayWrite = false;
      }
      break;
    case FileRead::Status::kUnreadable:
      problem = "CAN'T READ THE HIGH SCORES... " + readProblem(file.error, kHighScoreFile);
      mayWrite = false;
      break;
    case FileRead::Status::kRead:
      // A damaged entry would lose every entry after it when the table is written back: the
      // file keeps them all, and this winner is only shown.
      if (!readHighScores(file.bytes, table) || file.tooLong) {
        problem =
            "THE HIGH SCORES ARE DAMAGED... " + std::string(kHighScoreFile) + " IS LEFT AS IT WAS";
        mayWrite = false;
      }
      break;
  }

  // 8. A game enters the table once per run: ended again after Esc, its new result takes the
  // place of its old one.
  if (game.enteredPlace) removePlace(table, *game.enteredPlace);
  const int place = enterWinner(table, game.state, worth, w);
  game.enteredPlace.reset();
  if (place != 0) game.enteredPlace = table[place];

  // 9.1 and 9.2.
  scr.printLine();
  scr.setColor(color::kLightGreen, color::kBlack);
  scr.locate(scr.display().cursorRow(), 34);
  scr.printLine("High Scores");
  scr.printLine("       Winner       Opponents");
  for (int i = 1; i <= kPlaces; ++i) {
    scr.print(i < 10 ? " " + std::to_string(i) : std::to_string(i));
    scr.print(" ");
    for (int j = 1; j <= kColumns; ++j) {
      scr.print(table[i][j].holder);
      scr.printUsing(kScorePicture, table[i][j].score, false);
      scr.print("  ");
    }
    scr.printLine();
  }

  // 9.3.
  if (mayWrite) {
    if (const int error = writeGameFile(path, writeHighScores(table)); error != 0) {
      problem = "CAN'T SAVE THE HIGH SCORES... " + diskProblem(error, kHighScoreFile);
    }
  }
  return problem;
}

}  // namespace

void endOfGame(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  // On a monochrome display, and when a bankruptcy ends the game without a change of pages,
  // these screens are written over the game screen.
  const bool overGameScreen = !scr.display().isColor() || scr.display().activePage() == 0;

  // 1 and 2.
  scr.clearScreen();
  std::array<int, kSeats + 1> worth{};
  for (int p = 1; p <= s.seatCount; ++p) {
    worth[p] = netWorth(game, p);
    scr.locate(p + 1, 15);
    if (s.isComputer(p)) {
      scr.print("I");
    } else {
      scr.print(s.players[p].name);
      scr.print(", You");
    }
    scr.printUsing(game.text(text::kNetWorth), worth[p]);
  }

  // 3. Equal net worths go to the lower seat.
  int w = 1;
  for (int p = 1; p <= s.seatCount; ++p) {
    if (worth[p] > worth[w]) w = p;
  }

  // 4 to 9.
  scr.locate(s.seatCount + 6, 15);
  scr.setColor(color::kWhite, color::kBlack);
  std::string problem;
  if (s.gameSaved == 1) {
    // A saved game is not over: only who leads so far, and the high scores stay as they are.
    scr.print("So Far...      ");
    if (s.isComputer(w)) {
      scr.printLine("I am ahead...    See you later...");
    } else {
      scr.printLine(s.players[w].name + ", your are ahead...");
    }
  } else {
    if (s.isComputer(w)) {
      scr.printLine("I am the Winner!!!   Thank You for playing");
    } else {
      scr.printLine(s.players[w].name + ", You are the Winner!!!");
    }
    problem = recordHighScore(game, worth, w);
  }

  // 10.
  scr.setColor(color::kWhite, color::kBlack);
  if (!problem.empty()) scr.printLine(problem);
  scr.printLine();
  scr.print("              Press any key to end game or <ESC> to resume game");
  const std::string key = scr.waitKey();

  // 11 and 12.
  scr.setPages(0, 0);
  if (!key.empty() && key[0] == kEsc) resumePlay(game, overGameScreen);
  scr.clearScreen();
  endTheGame(GameEnds::Next::leaveProgram);
}

void resumePlay(Game& game, bool redrawGameScreen) {
  Screen& scr = game.screen;
  scr.setPages(0, 0);
  scr.setBrightBackgrounds();
  if (redrawGameScreen) {
    drawGameScreenFrame(game);
    game.state.shownDeedSquare = 0;
    showDeedCard(game);
    drawListing(game);
  }
  // The idle loop clears the message area and greets the seat to move.
  endTheGame(GameEnds::Next::resumePlay);
}

void gameOver(Game& game) {
  if (game.observer != nullptr) {
    game.observer->onGameOver(game);
    if (!game.observer->showsEndScreens()) endTheGame(GameEnds::Next::leaveProgram);
  }
  // The end screens, the high scores and what comes next are for whoever runs the game.
  const Screen::Awaiting host(game.screen, Awaited{});
  game.screen.setPages(3, 3);
  endOfGame(game);
}

void endTheGame(GameEnds::Next next) {
  throw GameEnds{next};
}

}  // namespace valdo
