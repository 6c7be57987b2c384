#pragma once
// A game whose message area is recorded every time the game is about to wait (a pause, a tone,
// a beep, a key), so that a message cleared right after its pause can still be read. It runs
// on the machine of a TestGame, with a copy of its state: build the state with the TestGame
// helpers and script keys and numbers on it, then run the game of the WatchedGame.
#include <string>
#include <vector>

#include "support/harness.h"

namespace valdo::test {

class MessageAreaLog final : public Presenter {
 public:
  void present(const Display& display) override;
  // Every distinct message area seen, in order, each row without trailing blanks and the
  // empty rows at the bottom left out; an empty area is not recorded.
  std::vector<std::string> shown;
  // Rows 17..23 at every wait, each without trailing blanks.
  std::vector<std::vector<std::string>> rowsAtEachWait;
};

class WatchedGame {
 public:
  explicit WatchedGame(TestGame& setup);
  WatchedGame(const WatchedGame&) = delete;
  WatchedGame& operator=(const WatchedGame&) = delete;

  MessageAreaLog log;
  Machine machine;
  Game game;
  GameState& state() { return game.state; }

  // Whether the message area once showed exactly `text` (rows joined by "\n").
  bool showed(const std::string& text) const;
  // Whether row `row` (17..23) of the message area once started with `text`.
  bool saw(int row, const std::string& text) const;
  // All the message areas seen, for a failure message.
  std::string history() const;
};

}  // namespace valdo::test
