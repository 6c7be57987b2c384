#pragma once
// One game: its state, its own copy of the tables (the colours change for a monochrome
// display), the screen layer and the machine it runs on. Every part of the game takes the
// Game it works on; there is no global state.
#include <array>
#include <optional>
#include <string>

#include "console/screen.h"
#include "core/game_state.h"
#include "core/tables.h"
#include "platform/machine.h"

namespace valdo {

class Game;

// Watches a game from outside without taking part in it: the headless simulation counts turns
// and landings through it. A game nobody watches has none and pays only for testing the pointer.
class GameObserver {
 public:
  virtual ~GameObserver() = default;
  // The landing on currentSquare is about to be handled.
  virtual void onLanding(const Game&) {}
  // The current seat is about to be sent to jail.
  virtual void onSendToJail(const Game&) {}
  // A turn has ended and the turn has passed.
  virtual void onTurnEnd(const Game&) {}
  // The rules have ended the game; the end-of-game screens come next.
  virtual void onGameOver(const Game&) {}
  // Whether those screens run. A game that nobody plays has nobody to show them to, and they
  // would write the high-score file: without them the game ends at once (GameEnds).
  virtual bool showsEndScreens() const { return true; }
};

struct HighScoreEntry {
  std::string holder = "      ";
  int score = 0;
  bool operator==(const HighScoreEntry&) const = default;
};
using HighScorePlace = std::array<HighScoreEntry, 6>;  // [1..5]: the winner, the opponents

class Game {
 public:
  explicit Game(Machine& machine);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Machine& machine;
  Tables tables;
  GameState state;
  Screen screen;

  // The ten best winners of this run, each with up to four opponents: [place 1..10][1..5].
  std::array<HighScorePlace, 11> highScores{};
  // The place this game took in the table, once it has ended in this run: a game resumed from
  // the end-of-game screens that ends again replaces it instead of entering a second time.
  std::optional<HighScorePlace> enteredPlace;
  // Folder of the saved game and the high-score file.
  std::string dir = ".";
  // The automatic save of this run: whether the folder is this game's to save in (a second
  // game started in it is not), and whether the file now holds this game (written by it, or
  // the game resumed from it), which alone allows removing it.
  struct AutoSaveClaim {
    bool folder = true;
    bool owned = false;
  } autoSave;
  // Whoever watches the game from outside; none by default.
  GameObserver* observer = nullptr;

  // Shorthands used everywhere.
  const Square& square(int sq) const { return tables.squares[sq]; }
  const std::string& text(int entry) const { return tables.textTable[entry]; }
  double random() { return machine.random.next(); }
};

}  // namespace valdo
