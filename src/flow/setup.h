#pragma once
// Start-up: the title and help screens, the setup questions and the new or resumed game.
#include <optional>
#include <string>

#include "flow/program.h"
#include "flow/saved_game.h"

namespace valdo {
class Game;

// What the players answered at start-up; held only while the game is set up.
struct SetupAnswers {
  std::string colorAnswer = "Y";         // "Y" colour display, "N" monochrome
  std::string continuationAnswer = "N";  // "Y" resume the saved game
  std::optional<SaveRead> save;          // with "Y": the game to resume, as it was read
  int humanCount = 0;                    // 1..4 for a new game
  bool computerPlays = false;            // the last answer to "May I play too?"
  int dealProperties = 0;                // 1 when the properties are to be dealt
};

// Start-up: the title and help screens, the setup questions, a new or resumed game, the
// dealing and the game screen. Returns with the game ready for the idle loop, and the seat to
// move: 1, or the one whose turn it was in a game resumed from its automatic save.
int startUp(Game& game, const ProgramOptions& options);

// The pieces of the start-up, in the order it runs them.
void showTitleScreen(Game& game);
// Help screen 1, 2 or 3; the first two wait for a key, the third is left for the questions.
void showHelpScreen(Game& game, int screenNumber);
// The setup questions on the prompt line, with the names typed behind them.
SetupAnswers askSetupQuestions(Game& game);
// A fresh game state from the answers: seed, "Please wait", start values, pages, colours.
void createGame(Game& game, const SetupAnswers& answers, const ProgramOptions& options);
// Deals all 28 properties in random order to the seats in turn, then analyses every seat.
void dealProperties(Game& game);

// Seeds the dice: from --seed when given, else from the time of day.
void seedRandom(Game& game, const ProgramOptions& options);
}  // namespace valdo
