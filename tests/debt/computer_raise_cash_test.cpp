// The computer raising cash by itself: unmarked deeds first, then buildings in even passes,
// then the deeds of its complete groups.
#include "debt/computer_raise_cash.h"

#include <gtest/gtest.h>

#include "debt/debt_fixture.h"

namespace valdo::test {
namespace {

struct Case {
  const char* what;
  int cashBefore;
  int buildingsOn1, buildingsOn3;
  int cashAfter;
  int code1, code3, code5;
  int left1, left3;
  int housesBack, hotelsBack;
};

TEST(ComputerRaiseCash, MortgagesUnmarkedDeedsThenSellsBuildingsThenMortgagesItsGroups) {
  // The computer (seat 2) owns the complete pair 1 and 3 (house cost 50, mortgage value 30
  // each) and the railroad 5 (mortgage value 100). Codes: 12 marked, 22 mortgaged.
  const Case cases[] = {
      {"the railroad settles it", -80, 2, 2, 20, 12, 12, 22, 2, 2, 0, 0},
      {"exactly zero settles it", -100, 2, 2, 0, 12, 12, 22, 2, 2, 0, 0},
      {"one house after the railroad, stopping mid-pass", -120, 2, 2, 5, 12, 12, 22, 1, 2, 1, 0},
      {"every house in even passes, then the group", -250, 2, 2, 10, 22, 22, 22, 0, 0, 4, 0},
      {"not enough: everything goes, still in debt", -400, 1, 1, -190, 22, 22, 22, 0, 0, 2, 0},
      {"cash in hand: only the first unmarked deed", 300, 1, 1, 400, 12, 12, 22, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    TestGame t;
    t.seats({"ANN", "PC"}).owns(2, {1, 3, 5}).cash(2, c.cashBefore);
    t.state().soundOn = 0;
    t.state().currentPlayer = 2;
    analyzeEverySeat(t.game);
    setBuildings(t, 1, c.buildingsOn1);
    setBuildings(t, 3, c.buildingsOn3);
    const Bank bank = t.state().bank;
    computerRaiseCash(t.game, 2);
    const GameState& s = t.state();
    EXPECT_EQ(s.players[2].cash, c.cashAfter) << c.what;
    EXPECT_EQ(s.deeds[1].ownerCode, c.code1) << c.what;
    EXPECT_EQ(s.deeds[3].ownerCode, c.code3) << c.what;
    EXPECT_EQ(s.deeds[5].ownerCode, c.code5) << c.what;
    EXPECT_EQ(s.deeds[1].buildings, c.left1) << c.what;
    EXPECT_EQ(s.deeds[3].buildings, c.left3) << c.what;
    EXPECT_EQ(s.bank.housesLeft, bank.housesLeft + c.housesBack) << c.what;
    EXPECT_EQ(s.bank.hotelsLeft, bank.hotelsLeft + c.hotelsBack) << c.what;
    EXPECT_EQ(t.textAt(0, 17, 1, 34), "OK... I GUESS I'LL HAVE TO SELL.. ") << c.what;
  }
}

// Square 3 was traded away after the pair was built: 1 is unmarked and still has its houses.
// They are sold before the deed is mortgaged, never mortgaged with it.
TEST(ComputerRaiseCash, NeverMortgagesAStreetThatStillHasBuildings) {
  for (int cashBefore : {-20, -60, -500}) {
    SCOPED_TRACE(cashBefore);
    TestGame t;
    t.seats({"ANN", "PC"}).owns(2, {1}).cash(2, cashBefore);
    t.state().soundOn = 0;
    t.state().currentPlayer = 2;
    setBuildings(t, 1, 2);
    computerRaiseCash(t.game, 2);
    const GameState& s = t.state();
    EXPECT_FALSE(s.isMortgaged(1) && s.deeds[1].buildings != 0);
    // Each house brings 25; the mortgage 30 once both are gone.
    const int houses = cashBefore == -20 ? 1 : 2;
    EXPECT_EQ(s.deeds[1].buildings, 2 - houses);
    EXPECT_EQ(s.isMortgaged(1), houses == 2);
    EXPECT_EQ(s.players[2].cash, cashBefore + 25 * houses + (houses == 2 ? 30 : 0));
  }
}

TEST(ComputerRaiseCash, AHotelFetchesOneAndAQuarterHouseCostsRoundedAwayFromZero) {
  // A hotel on square 1 (house cost 50) brings 62.5; the new cash is rounded.
  struct HotelCase {
    int cashBefore;
    int cashAfter;
    int code1, code3;
  };
  const HotelCase cases[] = {
      {-10, 53, 12, 12},   // 52.5 -> 53, settled by the hotel alone
      {-100, 22, 22, 22},  // -37.5 -> -38, then both deeds mortgaged: -38 + 30 + 30
  };
  for (const HotelCase& c : cases) {
    TestGame t;
    t.seats({"ANN", "PC"}).owns(2, {1, 3}).cash(2, c.cashBefore);
    t.state().soundOn = 0;
    t.state().currentPlayer = 2;
    analyzeEverySeat(t.game);
    setBuildings(t, 1, 5);
    const Bank bank = t.state().bank;
    computerRaiseCash(t.game, 2);
    EXPECT_EQ(t.state().players[2].cash, c.cashAfter) << c.cashBefore;
    EXPECT_EQ(t.state().deeds[1].buildings, 0);
    EXPECT_EQ(t.state().bank.hotelsLeft, bank.hotelsLeft + 1);
    EXPECT_EQ(t.state().bank.housesLeft, bank.housesLeft);
    EXPECT_EQ(t.state().deeds[1].ownerCode, c.code1) << c.cashBefore;
    EXPECT_EQ(t.state().deeds[3].ownerCode, c.code3) << c.cashBefore;
  }
}

TEST(ComputerRaiseCash, GoesThroughItsDeedsInSlotOrder) {
  // Two unmarked deeds: the one in the first slot goes first, whatever its value.
  TestGame t;
  t.seats({"ANN", "PC"}).owns(2, {12, 5}).cash(2, -10);
  t.state().soundOn = 0;
  t.state().currentPlayer = 2;
  computerRaiseCash(t.game, 2);
  EXPECT_EQ(t.state().deeds[12].ownerCode, 22);
  EXPECT_EQ(t.state().deeds[5].ownerCode, 2);
  EXPECT_EQ(t.state().players[2].cash, 65);
}

}  // namespace
}  // namespace valdo::test
