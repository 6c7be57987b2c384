#include "computer/follow_up.h"

#include <gtest/gtest.h>

#include "core/groups.h"
#include "flow/main_loop.h"
#include "support/watched_game.h"
#include "views/listing.h"

namespace valdo::test {
namespace {

// The computer, seat 2, has just moved to square 5 with a double (so the turn stays with it)
// or without one. The draws decide nothing: no trade is proposed, and the buy-back and the
// building go ahead whenever `acts` is set and never otherwise.
void computerHasMoved(TestGame& t, bool doubles, bool acts) {
  t.seats({"ANN", "PC"}).owns(2, {1, 3}).at(2, 5);
  GameState& s = t.state();
  s.deeds[1].ownerCode = 22;
  s.soundOn = 0;
  s.currentPlayer = 2;
  analyzeGroups(t.game);
  s.lastMover = 2;
  s.lastSquare = 5;
  s.currentSquare = 5;
  s.die1 = 3;
  s.die2 = doubles ? 3 : 4;
  s.options.set(9, "-1");
  s.options.set(11, acts ? "1" : "-1");
  s.options.set(20, acts ? "1" : "-1");
  drawListing(t.game);
}

TEST(ComputerFollowUp, BuysBackThenBuildsOnTheFreedGroupAndPassesTheTurn) {
  TestGame t;
  computerHasMoved(t, true, true);
  WatchedGame w(t);
  finishTurn(w.game);
  const GameState& s = w.state();
  EXPECT_EQ(s.deeds[1].ownerCode, 12);
  EXPECT_EQ(s.deeds[3].ownerCode, 12);
  // Three houses, the limit of a move with fewer than four squares to build on.
  EXPECT_EQ(s.deeds[1].buildings + s.deeds[3].buildings, 3);
  const int cash = 1500 - 33 - 3 * 50;
  EXPECT_EQ(s.players[2].cash, cash);
  // After a double the computer stays current, its listing drawn with what it bought.
  EXPECT_EQ(s.currentPlayer, 2);
  EXPECT_NE(t.row(0, 1).find("$" + std::to_string(cash)), std::string::npos) << t.row(0, 1);
  // The pause before acting, one for the buy-back, three for the houses, the greeting.
  EXPECT_EQ(t.vm.clock.waits, (std::vector<long>{3600, 2400, 2400, 2400, 2400, 2000}));
  EXPECT_EQ(t.textAt(0, 17, 1, 3), "OK ");
}

TEST(ComputerFollowUp, PassesTheTurnToTheNextSeatWithoutADouble) {
  for (bool acts : {false, true}) {
    SCOPED_TRACE(acts);
    TestGame t;
    computerHasMoved(t, false, acts);
    WatchedGame w(t);
    finishTurn(w.game);
    const GameState& s = w.state();
    EXPECT_EQ(s.currentPlayer, 1);
    EXPECT_EQ(s.listedPlayer, 1);
    EXPECT_EQ(s.players[2].cash, acts ? 1500 - 33 - 150 : 1500);
    EXPECT_EQ(t.vm.clock.waits.front(), 3600);
    EXPECT_EQ(t.vm.clock.waits.size(), acts ? 5u : 1u);  // no greeting pause for a human
  }
}

}  // namespace
}  // namespace valdo::test
