#pragma once
// Headless games between computer seats, run through the real game code on a machine with
// nobody at it (sim_machine.h): the turn limit, the landings on each square, the winner.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/tables.h"
#include "sim/limits.h"

namespace valdo {
class Game;
}

namespace valdo::sim {

struct SimulationSettings {
  long games = 1;
  // Computer seats, named PC1 to PC5 so that the computer plays every one of them.
  int seats = 4;
  std::uint64_t seed = 1;
  // A game still running after this many turns is decided by the net worths.
  long maxTurns = 1000;
  // Option changes (index 1..27, text) made on the options screen before the first throw.
  std::vector<std::pair<int, std::string>> options;
  // Run the state checker after every turn; a broken rule ends the game.
  bool checkInvariants = false;
  // Keep every page the game draws, as a terminal would show them. Without it the display
  // keeps only the board page, the one page the game reads back: the games are the same.
  bool fullScreens = false;
};

enum class GameEnd {
  rules,      // a bankruptcy left one seat, or a debt could not be paid between two
  turnLimit,  // the net worths decided after maxTurns turns
  stuck,      // the game kept asking questions that no "N" would settle
  broken,     // the state checker found a rule broken
  stopped,    // the run was stopped (a signal) in the middle of the game: it counts for nothing
};

struct GameResult {
  // The game's number in the run, from 0.
  long index = 0;
  GameEnd end = GameEnd::rules;
  long turns = 0;
  // The winner as first seated (1..seats), and its net worth.
  int winner = 0;
  int winningNetWorth = 0;
  // Landings per square, [1..40].
  std::array<long, kSquares + 1> landings{};
  // Questions answered "N".
  long answered = 0;
  // The net worth of each seat as first seated at the end, [1..seats]; 0 for a seat gone
  // bankrupt.
  std::array<int, kMaxSeats + 1> netWorths{};
  // A digest of the final state, so that a change of behaviour shows; the same with full
  // screens and without.
  std::uint64_t checksum = 0;
  // A digest of the final state and of every page as drawn: only kept with full screens.
  std::uint64_t pagesChecksum = 0;
  // What went wrong for GameEnd::stuck and GameEnd::broken, one line each.
  std::vector<std::string> problems;
};

// The seed of game `index` of a run seeded with `seed`: each game has its own stream, so a game
// can be run again alone.
std::uint64_t gameSeed(std::uint64_t seed, long index);

// Plays games one after the other on one machine and one game object, made ready afresh for
// each game: building the tables once instead of for every game saves a good part of the time
// of a short game. A game's result depends only on the settings and its index.
class Simulator {
 public:
  Simulator();
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Plays game `index` (0-based) of the run to its end, or until `stop` is set: that is looked
  // at after every turn, since one game can be long (a turn limit of a billion).
  GameResult play(const SimulationSettings& settings, long index,
                  const std::atomic<bool>* stop = nullptr);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// A new game with these seats (names as stored: "PC1", or a human's five characters), as the
// start-up builds it without asking anything: every page drawn, seat 1 about to play.
void newGameOnScreen(Game& game, const std::vector<std::string>& names);

// The winner of a game as it stands: the highest net worth, equal ones going to the lower seat.
int leadingSeat(const Game& game);

// One game alone, as a Simulator plays it.
GameResult simulateGame(const SimulationSettings& settings, long index);

// The 27 option texts of a game of this run as the options screen leaves them ("n" typed
// there, for one, becomes "N").
std::array<std::string, kOptions + 1> optionsOfRun(const SimulationSettings& settings);

}  // namespace valdo::sim
