#pragma once
// A game whose presenter keeps a copy of the message area each time the game is about to wait
// (a pause, a key, a tone, a beep). Messages such as the computer's jail decisions are shown
// during a pause and cleared right after, so only such a copy can see them.
#include <initializer_list>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/virtual_machine.h"

namespace valdo::test {

class MessageSnapshots final : public Presenter {
 public:
  void present(const Display& display) override;
  // Each snapshot holds rows 17..23, columns 1..39 of page 0, as UTF-8.
  std::vector<std::vector<std::string>> shots;
  // Whether some snapshot showed `text` at the start of `row`.
  bool saw(int row, const std::string& text) const;
};

class SnapshotGame {
 public:
  SnapshotGame();
  // A new game with these seats ("PC" is the computer), seat 1 current.
  SnapshotGame& seats(std::initializer_list<std::string> names);
  GameState& state() { return game.state; }

  VirtualMachine vm;
  MessageSnapshots snapshots;
  Machine machine;
  Game game;
};

}  // namespace valdo::test
