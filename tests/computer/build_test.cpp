#include "computer/build.h"

#include <gtest/gtest.h>

#include <map>

#include "core/groups.h"
#include "support/watched_game.h"

namespace valdo::test {
namespace {

// The computer, seat 2 and current, holding `squares` with the buildings given (every square
// of a whole group is marked by the analysis).
void computerHolds(TestGame& t, const std::map<int, int>& buildings, int cash) {
  t.seats({"ANN", "PC"}).cash(2, cash);
  for (const auto& [sq, b] : buildings) {
    t.owns(2, {sq});
    t.state().deeds[sq].buildings = b;
  }
  t.state().currentPlayer = 2;
  t.state().soundOn = 0;
  analyzeGroups(t.game);
}

// The draw that picks candidate k of n.
double pick(int k, int n) {
  return (k - 1 + 0.5) / n;
}

std::map<int, int> buildingsOn(const GameState& s, const std::map<int, int>& squares) {
  std::map<int, int> out;
  for (const auto& [sq, b] : squares) out[sq] = s.deeds[sq].buildings;
  return out;
}

int purchases(const WatchedGame& w) {
  int n = 0;
  for (const std::string& area : w.log.shown) n += area.starts_with("I'LL PUT A") ? 1 : 0;
  return n;
}

TEST(ComputerBuild, CandidatesAreTheMarkedSquaresThatCanTakeMoreInHoldingsOrder) {
  TestGame t;
  computerHolds(t, {{39, 0}, {37, 5}, {1, 2}, {3, 4}, {6, 0}, {8, 0}, {5, 0}, {12, 0}}, 1500);
  EXPECT_EQ(buildCandidates(t.game), (std::vector<int>{1, 3, 39}));
}

struct EntryCase {
  const char* what;
  double r;
  int cash;
  int housesLeft;
  int hotelsLeft;
  bool builds;
};

TEST(ComputerBuild, ConsidersBuildingOnlyWhenTheDrawAndTheThresholdsAllow) {
  const EntryCase cases[] = {
      {"draw at the random factor", 0.95, 1000, 32, 12, true},
      {"draw above the random factor", 0.951, 1000, 32, 12, false},
      {"cash below threshold 1", 0.0, 399, 32, 12, false},
      {"cash at threshold 1", 0.0, 400, 32, 12, true},
      {"bank short of houses, cash below threshold 2", 0.0, 699, 15, 12, false},
      {"bank short of houses, cash at threshold 2", 0.0, 700, 15, 12, true},
      {"bank at the house limit", 0.0, 699, 16, 12, true},
      {"bank short of hotels, cash below threshold 2", 0.0, 699, 32, 8, false},
      {"bank short of hotels, cash at threshold 2", 0.0, 700, 32, 8, true},
      {"bank at the hotel limit", 0.0, 699, 32, 9, true},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    computerHolds(t, {{1, 0}, {3, 0}}, c.cash);
    t.state().bank.housesLeft = c.housesLeft;
    t.state().bank.hotelsLeft = c.hotelsLeft;
    t.randoms({c.r, 0.0, 0.0, 0.0, 0.0});
    WatchedGame w(t);
    computerBuild(w.game);
    const int built = w.state().deeds[1].buildings + w.state().deeds[3].buildings;
    EXPECT_EQ(built > 0, c.builds) << built;
    EXPECT_EQ(t.vm.random.draws, c.builds ? 5 : 1);
  }
}

TEST(ComputerBuild, NeverBuildsWithoutACandidate) {
  const std::map<int, int> holdings[] = {
      {{1, 0}, {6, 0}, {8, 0}},  // no whole group
      {{1, 5}, {3, 5}},          // hotels everywhere
      {{5, 0}, {15, 0}, {25, 0}, {35, 0}, {12, 0}, {28, 0}},
  };
  for (const auto& h : holdings) {
    TestGame t;
    computerHolds(t, h, 1500);
    t.randoms({0.0});
    WatchedGame w(t);
    computerBuild(w.game);
    EXPECT_EQ(buildingsOn(w.state(), h), h);
    EXPECT_EQ(w.state().players[2].cash, 1500);
    EXPECT_EQ(t.vm.random.draws, 1);
  }
}

struct RedirectCase {
  std::map<int, int> before;
  int picked;  // candidate number
  int target;
};

TEST(ComputerBuild, BuildsWhereTheGroupStandsLowest) {
  const RedirectCase cases[] = {
      // The ring runs 6, 8, 9. Both ring neighbours are compared with the pick; the second wins.
      {{{6, 3}, {8, 1}, {9, 2}}, 1, 9},
      {{{6, 3}, {8, 1}, {9, 3}}, 1, 8},
      {{{6, 3}, {8, 3}, {9, 2}}, 1, 9},
      {{{6, 1}, {8, 1}, {9, 1}}, 1, 6},
      {{{6, 2}, {8, 3}, {9, 3}}, 2, 6},  // 8 -> 9 -> 6
      {{{6, 1}, {8, 0}, {9, 3}}, 3, 8},  // 9 -> 6 -> 8
      // In a group of two the square after the next is the pick itself.
      {{{37, 2}, {39, 1}}, 1, 39},
      {{{37, 1}, {39, 2}}, 1, 37},
  };
  for (const RedirectCase& c : cases) {
    SCOPED_TRACE(c.target);
    TestGame t;
    computerHolds(t, c.before, 1500);
    t.state().options.set(26, "1");  // one purchase
    const int n = static_cast<int>(c.before.size());
    t.randoms({0.0, pick(c.picked, n), 0.0});
    WatchedGame w(t);
    computerBuild(w.game);
    std::map<int, int> expected = c.before;
    ++expected[c.target];
    EXPECT_EQ(buildingsOn(w.state(), c.before), expected);
  }
}

TEST(ComputerBuild, AnnouncesEveryPurchaseAndRedrawsItsListing) {
  TestGame t;
  computerHolds(t, {{6, 3}, {8, 1}, {9, 2}}, 1500);
  t.state().options.set(26, "1");
  t.randoms({0.0, 0.0, 0.0});
  WatchedGame w(t);
  computerBuild(w.game);
  EXPECT_EQ(w.log.shown, std::vector<std::string>{"I'LL PUT A HOUSE ON...\nCONNECTICUT AVENUE"});
  EXPECT_EQ(t.vm.clock.waits, std::vector<long>{2400});
  EXPECT_EQ(t.messageArea().find_first_not_of(" \n"), std::string::npos);
  EXPECT_NE(t.row(0, 1).find("$1450"), std::string::npos) << t.row(0, 1);
}

struct LimitCase {
  const char* what;
  std::map<int, int> squares;
  int cash;
  const char* buysThreshold;
  int purchases;
};

TEST(ComputerBuild, LimitsThePurchasesOfOneMove) {
  const LimitCase cases[] = {
      {"2 candidates", {{1, 0}, {3, 0}}, 1500, "3", 3},
      {"3 candidates", {{6, 0}, {8, 0}, {9, 0}}, 1500, "3", 3},
      {"4 candidates", {{1, 0}, {3, 0}, {37, 0}, {39, 0}}, 1500, "3", 4},
      {"5 candidates", {{1, 0}, {3, 0}, {6, 0}, {8, 0}, {9, 0}}, 1500, "3", 4},
      {"2 candidates, threshold 1", {{1, 0}, {3, 0}}, 1500, "1", 1},
      {"5 candidates, threshold 1", {{1, 0}, {3, 0}, {6, 0}, {8, 0}, {9, 0}}, 1500, "1", 2},
      // Purchases made with more than 2000 in hand do not count: 2100 and 2050 are free.
      {"rich", {{1, 0}, {3, 0}}, 2100, "3", 5},
      {"not rich at 2000", {{1, 0}, {3, 0}}, 2000, "3", 3},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    computerHolds(t, c.squares, c.cash);
    t.state().options.set(26, c.buysThreshold);
    for (int i = 0; i < 20; ++i) t.randoms({0.0});
    WatchedGame w(t);
    computerBuild(w.game);
    int built = 0;
    for (const auto& [sq, b] : buildingsOn(w.state(), c.squares)) built += b;
    EXPECT_EQ(built, c.purchases);
    EXPECT_EQ(purchases(w), c.purchases);
    EXPECT_EQ(w.state().players[2].cash, c.cash - 50 * c.purchases);
    EXPECT_EQ(w.state().bank.housesLeft, 32 - c.purchases);
  }
}

// Once every candidate has its hotel each pick still counts a purchase: whatever the threshold
// says, the count reaches it within the game's integers and the move ends.
TEST(ComputerBuild, AHugeThresholdEndsOnceEveryCandidateHasItsHotel) {
  for (const char* threshold : {"1e10", "99999999999", "32768"}) {
    SCOPED_TRACE(threshold);
    TestGame t;
    computerHolds(t, {{37, 4}, {39, 4}}, 5000);
    t.state().options.set(26, threshold);
    t.randoms({0.0, pick(1, 2), pick(2, 2)});
    WatchedGame w(t);
    computerBuild(w.game);
    EXPECT_EQ(buildingsOn(w.state(), {{37, 0}, {39, 0}}), (std::map<int, int>{{37, 5}, {39, 5}}));
    // The entry draw, the two hotels, a pick for each count up to 32767 and the one that stops.
    EXPECT_EQ(t.vm.random.draws, 1 + 2 + 32767 + 1);
  }
}

TEST(ComputerBuild, APickOfASquareThatGotItsHotelThisMoveUsesUpAPurchase) {
  TestGame t;
  computerHolds(t, {{1, 4}, {3, 5}, {37, 0}, {39, 0}}, 1500);
  // Candidates 1, 37 and 39: a hotel on 1, then 1 again, then a house on 37; the limit of
  // three is reached after two purchases.
  t.randoms({0.0, pick(1, 3), pick(1, 3), pick(2, 3), pick(3, 3)});
  WatchedGame w(t);
  computerBuild(w.game);
  const GameState& s = w.state();
  EXPECT_EQ(buildingsOn(s, {{1, 0}, {37, 0}, {39, 0}}),
            (std::map<int, int>{{1, 5}, {37, 1}, {39, 0}}));
  EXPECT_EQ(s.players[2].cash, 1500 - 50 - 200);
  EXPECT_EQ(s.bank.hotelsLeft, 11);
  EXPECT_EQ(s.bank.housesLeft, 32 + 4 - 1);
  EXPECT_EQ(w.log.shown, (std::vector<std::string>{"I'LL PUT A HOTEL ON...\nMEDITERANEAN AVENUE",
                                                   "I'LL PUT A HOUSE ON...\nPARK PLACE"}));
}

struct HotelAtOnceCase {
  int buildings;  // on both squares of the dark blue group
  int cash;
  bool bought;
};

TEST(ComputerBuild, BuysAHotelAtOnceWhenTheBankHasNoHouses) {
  const HotelAtOnceCase cases[] = {
      {2, 700, true},    // three houses' price, 100 left in hand
      {0, 1100, true},   // five houses' price
      {0, 1099, false},  // would leave less than 100
  };
  for (const HotelAtOnceCase& c : cases) {
    SCOPED_TRACE(c.cash);
    TestGame t;
    computerHolds(t, {{37, c.buildings}, {39, c.buildings}}, c.cash);
    t.state().bank.housesLeft = 0;
    t.randoms({0.0, 0.0, 0.0});
    WatchedGame w(t);
    computerBuild(w.game);
    const GameState& s = w.state();
    const int cost = (5 - c.buildings) * 200;
    EXPECT_EQ(s.deeds[37].buildings, c.bought ? 5 : c.buildings);
    EXPECT_EQ(s.players[2].cash, c.bought ? c.cash - cost : c.cash);
    EXPECT_EQ(s.bank.hotelsLeft, c.bought ? 11 : 12);
    EXPECT_EQ(s.bank.housesLeft, 0);  // the houses on the square leave the game
    EXPECT_EQ(w.log.shown, c.bought ? std::vector<std::string>{"I'LL PUT A HOTEL ON...\nPARK PLACE"}
                                    : std::vector<std::string>{});
  }
}

TEST(ComputerBuild, StopsAtFourHousesWhenTheBankHasNoHotel) {
  TestGame t;
  computerHolds(t, {{1, 4}, {3, 4}, {37, 0}, {39, 0}}, 1500);
  t.state().bank.hotelsLeft = 0;
  t.randoms({0.0, pick(1, 4), pick(3, 4)});
  WatchedGame w(t);
  computerBuild(w.game);
  EXPECT_EQ(w.state().deeds[37].buildings, 0);
  EXPECT_EQ(w.state().players[2].cash, 1500);
  EXPECT_EQ(t.vm.random.draws, 2);
}

TEST(ComputerBuild, TheSpreadRulePicksAgainWithoutCounting) {
  TestGame t;
  // Five candidates holding 6 buildings, fewer than two per candidate: picks of a square
  // with three houses are drawn again.
  const std::map<int, int> squares{{1, 3}, {3, 3}, {6, 0}, {8, 0}, {9, 0}};
  computerHolds(t, squares, 1500);
  t.randoms(
      {0.0, pick(1, 5), pick(2, 5), pick(3, 5), pick(3, 5), pick(3, 5), pick(3, 5), pick(3, 5)});
  WatchedGame w(t);
  computerBuild(w.game);
  EXPECT_EQ(buildingsOn(w.state(), squares),
            (std::map<int, int>{{1, 3}, {3, 3}, {6, 2}, {8, 1}, {9, 1}}));
  EXPECT_EQ(t.vm.random.draws, 8);
}

TEST(ComputerBuild, EndsWhenNoPickCanPassTheSpreadRule) {
  TestGame t;
  // A rich computer's purchases never count, so only the spread rule holds it back; once
  // every square has three houses no pick can pass it and the decision ends.
  const std::map<int, int> squares{{1, 0}, {3, 0}, {6, 0}, {8, 0}, {9, 0}};
  computerHolds(t, squares, 5000);
  t.randoms({0.0});
  WatchedGame w(t);
  computerBuild(w.game);
  EXPECT_EQ(buildingsOn(w.state(), squares),
            (std::map<int, int>{{1, 3}, {3, 3}, {6, 3}, {8, 3}, {9, 3}}));
  EXPECT_EQ(w.state().players[2].cash, 5000 - 15 * 50);
}

}  // namespace
}  // namespace valdo::test
