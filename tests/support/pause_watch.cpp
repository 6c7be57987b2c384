/*
 * Runs a step on a twin game whose clock notes the message area before passing each wait on to the
 * test's own clock.
 */
#include "support/pause_watch.h"

namespace valdo::test {
namespace {

class WatchingClock final : public Clock {
 public:
  WatchingClock(TestGame& t, std::vector<SeenPause>& seen) : t_(t), seen_(seen) {}
  void wait(long units) override {
    seen_.push_back({units, t_.messageArea()});
    t_.vm.clock.wait(units);
  }
  int secondsSinceMidnight() override { return t_.vm.clock.secondsSinceMidnight(); }

 private:
  TestGame& t_;
  std::vector<SeenPause>& seen_;
};

}  // namespace

WatchedRun runWatchingPauses(TestGame& t, const std::function<void(Game&)>& step) {
  WatchedRun run;
  WatchingClock clock(t, run.pauses);
  Machine machine{t.vm.display, t.vm.keyboard, t.vm.speaker, clock, t.vm.random, t.vm.presenter};
  Game twin(machine);
  twin.tables = t.game.tables;
  twin.state = t.game.state;
  twin.highScores = t.game.highScores;
  twin.dir = t.game.dir;
  try {
    step(twin);
  } catch (const KeysExhausted&) {
    run.keysRanOut = true;
  }
  // Reached both when the step returns and when the keys run out; any other exception skips it and
  // leaves t's game state as it was.
  t.game.state = twin.state;
  return run;
}

}  // namespace valdo::test
