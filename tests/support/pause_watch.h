#pragma once
// Some messages are cleared right after the pause that shows them, so the page read back
// afterwards no longer holds them. This runs a step the way TestGame::runUntilKeysRunOut does,
// but notes what the message area showed at every pause.
#include <functional>
#include <string>
#include <vector>

#include "support/harness.h"

namespace valdo::test {

struct SeenPause {
  long units;
  std::string messageArea;  // rows 17..23 as TestGame::messageArea gives them
};

struct WatchedRun {
  bool keysRanOut = false;
  std::vector<SeenPause> pauses;
};

// The step runs on a twin of t's game that shares its display, keys, speaker and random
// numbers and whose clock also adds up in t.vm.clock; the twin's state is copied back into t
// afterwards, so t's helpers read the result as usual.
WatchedRun runWatchingPauses(TestGame& t, const std::function<void(Game&)>& step);

}  // namespace valdo::test
