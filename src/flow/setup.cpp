#include "flow/setup.h"

#include <string_view>

#include "console/basic_number.h"
#include "core/game.h"
#include "core/groups.h"
#include "core/holdings.h"
#include "files/high_scores.h"
#include "flow/main_loop.h"
#include "flow/saved_game.h"
#include "options/options_screen.h"
#include "views/board_view.h"
#include "views/deed_card.h"
#include "views/game_screen.h"

namespace valdo {
namespace {

const std::string kBlankName = "     ";
constexpr int kProperties = 28;

bool isEsc(const std::string& key) {
  return key.size() == 1 && key[0] == kEsc;
}

// One question on the prompt line, answered by one key.
std::string askOnPromptLine(Game& game, std::string_view question) {
  Screen& scr = game.screen;
  scr.clearPromptLine();
  scr.print(question);
  return scr.waitKey();
}

// A word at the prompt line that the players need time to read, wiped afterwards to the
// end of the row (some are longer than the questions).
void sayOnPromptLine(Game& game, std::string_view message) {
  Screen& scr = game.screen;
  scr.clearPromptLine();
  scr.print(message);
  scr.pause(1500);
  scr.locate(kPromptRow, 1);
  scr.print(std::string(Display::kCols, ' '));
}

// Under the question of the interrupted game: what declining does with it.
constexpr std::string_view kDeclineNote =
    "N starts a new game, which replaces this one when its first turn ends";

// A name typed behind the name question. The saved-game file carries names as text items, so
// a name it could not carry back (readLine refuses a comma already; a double quote first) is
// refused the same way.
std::string readName(Game& game) {
  Screen& scr = game.screen;
  for (;;) {
    // The names are asked on the help screen, before there is a message area to keep to.
    std::string name = scr.readLine(" ", Display::kCols);
    if (fitsSavedGame(name)) return name;
    scr.printLine();
    scr.printLine("?Redo from start");
  }
}

void askNames(Game& game, int humanCount) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  // Asked again after Esc at "May I play too?", perhaps for fewer players: seats not in play
  // keep five blanks, as at the start.
  for (int p = 1; p <= kSeats; ++p) s.players[p].name = kBlankName;
  for (int i = 1; i <= humanCount; ++i) {
    scr.clearPromptLine();
    scr.print("Player ");
    scr.printNumber(i);
    scr.print(", please enter your name..");
    s.players[i].name = (readName(game) + kBlankName).substr(0, 5);
    scr.printLine();
  }
}

}  // namespace

void seedRandom(Game& game, const ProgramOptions& options) {
  if (options.seed) {
    game.machine.random.seed(*options.seed);
    return;
  }
  // The time as "hh:mm:ss", its last four characters read as a number: the reading stops at
  // the colon, so the seed is the units digit of the minute.
  const int t = game.machine.clock.secondsSinceMidnight();
  game.machine.random.seed(static_cast<std::uint64_t>((t / 60) % 10));
}

void showTitleScreen(Game& game) {
  Screen& scr = game.screen;
  scr.setPages(0, 0);
  // The title blinks: the bright-background mode of the game comes only after it.
  scr.setBlinking();
  scr.clearScreen();
  scr.setColor(color::kTopBit + color::kWhite, color::kBlack);
  scr.locate(9, 30, false);
  scr.print("V A L D O R I N  IV");
  scr.setColor(color::kLightRed, color::kBlack);
  scr.locate(11, 38);
  scr.print("b y");
  scr.setColor(color::kYellow, color::kBlack);
  scr.locate(13, 30);
  scr.print("V a l d o r i n   I V");
  scr.locate(15, 26);
  scr.print("p r o j e c t   c o n t r i b u t o r s");
  scr.setColor(color::kLightBlue, color::kBlack);
  scr.locate(17, 26);
  scr.print("Comments and suggestions: please");
  scr.locate(18, 33);
  scr.print("see the README.");
}

void showHelpScreen(Game& game, int screenNumber) {
  Screen& scr = game.screen;
  scr.setColor(color::kLightGreen, color::kBlack);
  scr.clearScreen();
  scr.locate(1, 34, false);
  scr.print("VALDORIN IV");
  scr.locate(2, 1);
  const int first = 1 + 21 * (screenNumber - 1);
  for (int line = 0; line < 21; ++line) scr.printLine(game.text(first + line));
  if (screenNumber == 3) return;  // the setup questions follow on this screen
  scr.setColor(color::kWhite, color::kBlack);
  scr.locate(24, 1);
  scr.print(game.text(text::kPressAnyKeyToContinue));
  scr.waitKey();
}

SetupAnswers askSetupQuestions(Game& game) {
  enum class Question { kColor, kInterrupted, kContinuation, kCount, kComputer, kDealing, kDone };
  GameState& s = game.state;
  Screen& scr = game.screen;
  SetupAnswers answers;
  std::optional<SaveRead> interrupted;
  scr.setColor(color::kWhite, color::kBlack);
  Question question = Question::kColor;
  while (question != Question::kDone) {
    switch (question) {
      case Question::kColor: {
        s.currentSquare = kGo;
        const std::string key = askOnPromptLine(game, "Are You Playing on a Color Computer (Y-N)?");
        if (key == "Y" || key == "N") {
          answers.colorAnswer = key;
          question = Question::kContinuation;
          if (!game.autoSave.folder) {
            // The automatic save there is the other game's, which is still being played.
            sayOnPromptLine(game, "ANOTHER GAME IS RUNNING IN THIS FOLDER: NO AUTOMATIC SAVE");
            break;
          }
          // A game cut short (the window closed, the program killed) left its automatic save.
          // It is read once, here: a Y resumes what was offered.
          std::string message;
          interrupted = readSave(game, message, true);
          if (interrupted) {
            question = Question::kInterrupted;
          } else if (message != "NO INTERRUPTED GAME FOUND") {
            sayOnPromptLine(game, message);
          }
        } else if (!isEsc(key)) {
          scr.beep();
        }
        break;
      }
      case Question::kInterrupted: {
        scr.locate(kPromptRow + 1, 1);
        scr.print(kDeclineNote);
        const std::string key =
            askOnPromptLine(game, "Continue the game that was interrupted (Y-N)?");
        scr.locate(kPromptRow + 1, 1);
        scr.print(std::string(kDeclineNote.size(), ' '));
        if (isEsc(key)) {
          question = Question::kColor;
        } else if (key == "Y") {
          answers.continuationAnswer = "Y";
          answers.save = interrupted;
          question = Question::kDone;
        } else if (key == "N") {
          question = Question::kContinuation;
        } else {
          scr.beep();
        }
        break;
      }
      case Question::kContinuation: {
        const std::string key =
            askOnPromptLine(game, "Is this a continuation of a prior game (Y-N)?");
        if (isEsc(key)) {
          question = Question::kColor;
        } else if (key == "Y") {
          // A saved game that cannot be resumed is said so, and the players may start anew.
          std::string message;
          if (auto save = readSave(game, message)) {
            answers.continuationAnswer = "Y";
            answers.save = std::move(save);
            question = Question::kDone;
          } else {
            scr.clearPromptLine();
            scr.print(message);
            scr.pause(1500);
          }
        } else if (key == "N") {
          answers.continuationAnswer = "N";
          question = Question::kCount;
        } else {
          scr.beep();
        }
        break;
      }
      case Question::kCount: {
        const std::string key = askOnPromptLine(game, "How Many Players will be playing (1-4)?");
        if (isEsc(key)) {
          question = Question::kContinuation;
          break;
        }
        const int count = static_cast<int>(textValue(key));
        if (count < 1 || count > 4) {
          scr.beep();
          question = Question::kColor;
          break;
        }
        answers.humanCount = count;
        answers.computerPlays = false;
        scr.printLine();
        askNames(game, count);
        question = Question::kComputer;
        break;
      }
      case Question::kComputer: {
        const std::string key = askOnPromptLine(game, "May I play too?");
        if (isEsc(key)) {
          question = Question::kCount;
          break;
        }
        // A second answer replaces the first: the seat after the humans is the computer's or
        // empty, so there is never more than one computer seat.
        answers.computerPlays = key == "Y";
        s.players[answers.humanCount + 1].name =
            answers.computerPlays ? game.text(text::kComputerName) : kBlankName;
        scr.printLine();
        question = Question::kDealing;
        break;
      }
      case Question::kDealing: {
        const std::string key =
            askOnPromptLine(game, "Do you wish to have the properties distributed?");
        if (isEsc(key)) {
          question = Question::kComputer;
          break;
        }
        answers.dealProperties = key == "Y" ? 1 : 0;
        question = Question::kDone;
        break;
      }
      case Question::kDone:
        break;
    }
  }
  return answers;
}

void createGame(Game& game, const SetupAnswers& answers, const ProgramOptions& options) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  // 1. The dice are seeded once per run, here.
  seedRandom(game, options);

  // 2.
  s.soundOn = 1;
  scr.clearScreen();
  scr.locate(12, 15, false);
  scr.print("Please wait a moment while I generate the game board");
  scr.locate(1, 1);

  // 3. A resumed game knows no seats yet: the file restores them and their tokens.
  s.colorDisplay = answers.colorAnswer;
  s.seatCount =
      answers.continuationAnswer == "Y" ? 0 : answers.humanCount + (answers.computerPlays ? 1 : 0);
  clearHighScores(game);
  s.options = game.tables.optionDefaults;
  initNewGame(s, game.tables);

  // 4. Page 0 stays visible while the other pages are drawn.
  if (s.colorDisplay == "Y") {
    drawBoardPage(game);
    drawOptionsPage(game);
  }

  // 5. The ownership codes came with the new state and the group rings and colours with the
  // tables; a monochrome display shows every colour as plain light grey.
  if (s.colorDisplay == "N") applyMonochrome(game.tables);
}

void dealProperties(Game& game) {
  GameState& s = game.state;
  int seat = 0;
  for (int remaining = kProperties; remaining >= 1; --remaining) {
    const int k = static_cast<int>(game.random() * remaining) + 1;
    // The k-th square still for sale; special squares never are.
    int sq = 0;
    for (int found = 0; found < k && sq < kSquares;) {
      ++sq;
      if (isForSale(s, sq)) ++found;
    }
    ++seat;
    if (seat > s.seatCount) seat = 1;
    giveDeed(s, sq, seat);
  }
  for (int p = 1; p <= s.seatCount; ++p) analyzeGroups(game, p);
}

int startUp(Game& game, const ProgramOptions& options) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  // 1.
  showTitleScreen(game);
  // 2. Nothing to detach: our keyboard always delivers the function keys' extended codes.
  // 3. The options are not loaded yet, so the factor of this one pause is fixed.
  s.displayTimeFactor = 2;
  scr.pause(1500);
  // 4.
  scr.setBrightBackgrounds();
  // 5.
  for (int p = 1; p <= kSeats; ++p) s.players[p].name = kBlankName;
  game.tables = loadTables();
  // 6.
  for (int screenNumber = 1; screenNumber <= 3; ++screenNumber) showHelpScreen(game, screenNumber);
  // 7.
  const SetupAnswers answers = askSetupQuestions(game);
  // 8.
  createGame(game, answers, options);
  // 9. A saved game resumes with seat 1 to move; the interrupted game where it stood.
  int seatToMove = 1;
  if (answers.continuationAnswer == "Y" && answers.save) {
    if (loadGame(game, *answers.save) && answers.save->automatic) seatToMove = s.currentPlayer;
  } else if (answers.dealProperties == 1) {
    dealProperties(game);
  }
  // 10. The frame blanks the card, so it is drawn afresh. Seat 1 is made current and listed
  // when play starts (startPlay), which then runs the idle loop.
  drawGameScreenFrame(game);
  s.shownDeedSquare = 0;
  showDeedCard(game);
  return seatToMove;
}

}  // namespace valdo
