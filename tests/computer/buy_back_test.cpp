/*
 * Checks when the computer lifts its own mortgages, in what order and at what price. Each test
 * deals the computer's deeds, queues the random draws and then runs the decision on a WatchedGame.
 * The decision is a loop: every round takes a new draw and ends the move if that draw is above
 * 0.95, so a queued 0.99 serves as a stop.
 */
#include "computer/buy_back.h"

#include <gtest/gtest.h>

#include "core/groups.h"
#include "support/watched_game.h"

namespace valdo::test {
namespace {

// The computer, seat 2 and current, holding `squares` of which `mortgaged` are mortgaged.
void computerHolds(TestGame& t, std::initializer_list<int> squares,
                   std::initializer_list<int> mortgaged, int cash) {
  t.seats({"ANN", "PC"}).owns(2, squares).cash(2, cash);
  // 22 is seat 2's mortgaged code. It goes in after the deeds are dealt and before the analysis,
  // which leaves a group with a mortgaged member unmarked.
  for (int sq : mortgaged) t.state().deeds[sq].ownerCode = 22;
  t.state().currentPlayer = 2;
  t.state().soundOn = 0;
  analyzeGroups(t.game);
}

struct ThresholdCase {
  const char* what;
  double r;
  int cash;
  int housesLeft;
  int hotelsLeft;
  bool buysBack;
};

// The cash needed is 500, or 700 once the bank has fewer than 16 houses or fewer than 9 hotels; a
// value exactly at a limit still passes.
TEST(ComputerBuyBack, BuysBackOnlyWhileTheDrawAndTheThresholdsAllow) {
  const ThresholdCase cases[] = {
      {"draw at the random factor", 0.95, 800, 32, 12, true},
      {"draw above the random factor", 0.951, 800, 32, 12, false},
      {"cash below threshold 1", 0.0, 499, 32, 12, false},
      {"cash at threshold 1", 0.0, 500, 32, 12, true},
      {"bank short of houses, cash below threshold 2", 0.0, 699, 15, 12, false},
      {"bank short of houses, cash at threshold 2", 0.0, 700, 15, 12, true},
      {"bank at the house limit", 0.0, 699, 16, 12, true},
      {"cash 650, bank with 20 houses and 10 hotels", 0.0, 650, 20, 10, true},
      {"bank short of hotels, cash below threshold 2", 0.0, 699, 32, 8, false},
      {"bank short of hotels, cash at threshold 2", 0.0, 700, 32, 8, true},
      {"bank at the hotel limit", 0.0, 699, 32, 9, true},
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    computerHolds(t, {1, 3}, {1}, c.cash);
    t.state().bank.housesLeft = c.housesLeft;
    t.state().bank.hotelsLeft = c.hotelsLeft;
    t.randoms({c.r, 0.99});
    WatchedGame w(t);
    computerBuyBack(w.game);
    // The code becomes 12, not 2, because squares 1 and 3 are then a whole unmortgaged group. The
    // price is 30 plus ten percent, 33.
    EXPECT_EQ(w.state().deeds[1].ownerCode, c.buysBack ? 12 : 22);
    EXPECT_EQ(w.state().players[2].cash, c.buysBack ? c.cash - 33 : c.cash);
  }
}

// Square 1 costs 33 and square 6 costs 55, leaving 1412; cash would allow the third, but the draw
// of 0.96 ends the move.
TEST(ComputerBuyBack, LiftsTheLowestMortgageFirstWithAFreshDrawForEach) {
  TestGame t;
  computerHolds(t, {6, 1, 12}, {6, 1, 12}, 1500);
  t.randoms({0.5, 0.5, 0.96});
  WatchedGame w(t);
  computerBuyBack(w.game);
  const GameState& s = w.state();
  EXPECT_EQ(s.deeds[1].ownerCode, 2);
  EXPECT_EQ(s.deeds[6].ownerCode, 2);
  EXPECT_EQ(s.deeds[12].ownerCode, 22);  // the third draw stopped the loop
  EXPECT_EQ(s.players[2].cash, 1500 - 33 - 55);
  EXPECT_EQ(t.vm.random.draws, 3);
  EXPECT_EQ(t.vm.clock.waits, (std::vector<long>{2400, 2400}));
}

TEST(ComputerBuyBack, StopsWhenNoMortgageIsLeft) {
  TestGame t;
  computerHolds(t, {1, 3}, {}, 1500);
  t.randoms({0.0});
  WatchedGame w(t);
  computerBuyBack(w.game);
  EXPECT_EQ(w.state().players[2].cash, 1500);
  // The draw comes before the search for a mortgage, so one is used even with nothing to lift.
  EXPECT_EQ(t.vm.random.draws, 1);
  EXPECT_TRUE(t.vm.clock.waits.empty());
}

struct PriceCase {
  int square;
  int cash;
  int cashAfter;
  std::string announcement;
};

TEST(ComputerBuyBack, PaysTheExactTenPercentAndRoundsItsCash) {
  const PriceCase cases[] = {
      {1, 800, 767, "I'M GOING TO BUY BACK THE MORTGAGE\nON MEDITERANEAN AVENUE FOR $ 33"},
      // 82.5 dollars: 517.5 left, rounded away from zero; the announcement rounds the price.
      {12, 600, 518, "I'M GOING TO BUY BACK THE MORTGAGE\nON ELECTRIC COMPANY FOR $ 83"},
      {37, 1000, 808, "I'M GOING TO BUY BACK THE MORTGAGE\nON PARK PLACE FOR $193"},
  };
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(c.square);
    TestGame t;
    computerHolds(t, {c.square}, {c.square}, c.cash);
    t.randoms({0.0, 0.99});
    WatchedGame w(t);
    computerBuyBack(w.game);
    EXPECT_EQ(w.state().players[2].cash, c.cashAfter);
    EXPECT_EQ(w.log.shown, std::vector<std::string>{c.announcement}) << w.history();
    // The listing shows the new cash.
    EXPECT_NE(t.row(0, 1).find("$" + std::to_string(c.cashAfter)), std::string::npos)
        << t.row(0, 1);
  }
}

TEST(ComputerBuyBack, ALiftedMortgageGivesTheGroupItsMarkBack) {
  TestGame t;
  computerHolds(t, {6, 8, 9}, {8}, 1500);
  // Makes sure the group starts unmarked, so that the 12 on all three squares can only come from
  // lifting the mortgage on 8.
  ASSERT_EQ(t.state().deeds[6].ownerCode, 2);
  t.randoms({0.0, 0.99});
  WatchedGame w(t);
  computerBuyBack(w.game);
  for (int sq : {6, 8, 9}) EXPECT_EQ(w.state().deeds[sq].ownerCode, 12) << sq;
}

}  // namespace
}  // namespace valdo::test
