#pragma once
// Monkey games: human seats (and perhaps the computer) driven by random keys, every key the
// keyboard can give and typed lines of digits, letters and commas. The state checker runs each
// time the game waits for a key, and a watchdog fails a game that stops taking keys or keeps
// taking them without ever finishing a turn.
#include <cstdint>
#include <string>
#include <vector>

namespace valdo::test {

struct MonkeySettings {
  // Names as typed; "PC" is the computer.
  std::vector<std::string> seats = {"ANN", "BOB", "PC"};
  bool color = true;
  std::uint64_t seed = 1;
  long keys = 2000;
  // Keys in a row without a turn ending before the game counts as stuck.
  long keysWithoutTurn = 4000;
  // Random numbers drawn without a key asked for before the game counts as spinning.
  long drawsWithoutKey = 2'000'000;
};

struct MonkeyOutcome {
  long keys = 0;
  long turns = 0;
  // Games ended by the players (F10) and started again within the budget of keys.
  long gamesEnded = 0;
  // What went wrong, with the recent keys and the message area; empty when all went well.
  std::vector<std::string> problems;
};

MonkeyOutcome playMonkeyGame(const MonkeySettings& settings);

}  // namespace valdo::test
