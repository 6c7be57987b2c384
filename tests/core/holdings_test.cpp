/*
 * Checks how deeds and buildings change hands while the holdings lists and the bank's stock keep
 * in step. Deeds pass between seats or back to the bank, and the slot they leave is closed up.
 * Buildings are counted from 0 to 5, where 5 is a hotel, and adding or removing them moves houses
 * and hotels out of or into the bank.
 */
#include "core/holdings.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/harness.h"

namespace valdo::test {
namespace {

std::vector<int> holdingSlots(const Player& pl) {
  // Every slot a saved game writes, so that a slot left behind past the count shows.
  return std::vector<int>(pl.holdings.begin() + 1, pl.holdings.begin() + 6);
}

TEST(TransferDeed, ClosesUpTheGiverAndKeepsOrDropsWhatGoesWithTheDeed) {
  struct Case {
    const char* what;
    int code;  // the deed's code while seat 1 holds it
    Mortgage mortgage;
    int expected;  // its code with seat 2
  };
  const Case cases[] = {
      {"a plain deed", 1, Mortgage::kept, 2},
      {"the giver's group mark stays behind", 11, Mortgage::kept, 2},
      {"a mortgage goes with it", 21, Mortgage::kept, 22},
      {"a bankrupt's deed arrives mortgaged", 11, Mortgage::imposed, 22},
  };
  for (const Case& c : cases) {
    TestGame t;
    // Square 3 sits in the middle slot, so 6 has to move down from slot 3 to slot 2 and leave a 0
    // behind.
    t.seats({"ANN", "BOB"}).owns(1, {1, 3, 6}).owns(2, {39});
    t.state().deeds[3].ownerCode = c.code;
    transferDeed(t.state(), 3, 1, 2, c.mortgage);
    EXPECT_EQ(t.state().deeds[3].ownerCode, c.expected) << c.what;
    EXPECT_EQ(t.state().players[1].propertyCount, 2) << c.what;
    EXPECT_EQ(holdingSlots(t.state().players[1]), (std::vector<int>{1, 6, 0, 0, 0})) << c.what;
    EXPECT_EQ(t.state().players[2].propertyCount, 2) << c.what;
    // The new deed goes in after 39, not in board order; sorting is left to analyzeGroups.
    EXPECT_EQ(holdingSlots(t.state().players[2]), (std::vector<int>{39, 3, 0, 0, 0})) << c.what;
  }
}

TEST(TransferDeed, ADeedBackToTheBankLeavesItsHolder) {
  TestGame t;
  t.seats({"ANN", "BOB"}).owns(2, {5, 15, 25});
  t.state().deeds[15].ownerCode = 22;
  // No seat is passed, so the holder has to be found from the game state. The mortgage in code 22
  // must go as well for the deed to be for sale.
  returnDeedToBank(t.state(), 15);
  EXPECT_TRUE(isForSale(t.state(), 15));
  EXPECT_EQ(holdingSlots(t.state().players[2]), (std::vector<int>{5, 25, 0, 0, 0}));
}

TEST(Buildings, TheBankStockFollowsEveryBuildingAndTheHotel) {
  struct Case {
    const char* what;
    int before;  // buildings standing
    int change;  // added (positive) or removed (negative)
    StandingHouses standing;
    int after, housesLeft, hotelsLeft;  // from a bank of 32 houses and 12 hotels
  };
  // Worked from the second row: four houses return, 32 + 4 = 36, and one hotel leaves, 12 - 1 =
  // 11. With outOfTheGame the standing houses are not returned, so the stock stays at 32. Adding
  // beyond a hotel stops at 5, whereas removing more than stands is refused whole.
  const Case cases[] = {
      {"two houses", 1, 2, StandingHouses::backToTheBank, 3, 30, 12},
      {"the fifth is a hotel, its houses go back", 4, 1, StandingHouses::backToTheBank, 5, 36, 11},
      {"a hotel over two houses", 2, 5, StandingHouses::backToTheBank, 5, 34, 11},
      {"the computer's hotel at once", 2, 3, StandingHouses::outOfTheGame, 5, 32, 11},
      {"a house sold", 3, -1, StandingHouses::backToTheBank, 2, 33, 12},
      {"a whole hotel sold", 5, -5, StandingHouses::backToTheBank, 0, 32, 13},
      {"part of a hotel sold as houses", 5, -2, StandingHouses::backToTheBank, 3, 34, 12},
      {"more than stands changes nothing", 2, -3, StandingHouses::backToTheBank, 2, 32, 12},
  };
  for (const Case& c : cases) {
    TestGame t;
    t.seats({"ANN", "BOB"}).owns(1, {37, 39});
    GameState& s = t.state();
    // Set after the seats and deeds are dealt, so the expected stock can be written as plain
    // numbers.
    s.bank = {.housesLeft = 32, .hotelsLeft = 12};
    s.deeds[39].buildings = c.before;
    if (c.change > 0) {
      addBuildings(s, 39, c.change, c.standing);
    } else {
      // Takes a positive count, hence the sign change; `standing` plays no part when removing.
      removeBuildings(s, 39, -c.change);
    }
    EXPECT_EQ(s.deeds[39].buildings, c.after) << c.what;
    EXPECT_EQ(s.bank.housesLeft, c.housesLeft) << c.what;
    EXPECT_EQ(s.bank.hotelsLeft, c.hotelsLeft) << c.what;
  }
}

}  // namespace
}  // namespace valdo::test
