// Seats leaving the game: the creditor, the deeds passing on, the seats moving down, the end.
#include "debt/bankruptcy.h"

#include <gtest/gtest.h>

#include "core/flow_control.h"
#include "debt/debt_fixture.h"
#include "debt/raise_cash.h"
#include "support/game_ends.h"
#include "support/invariants.h"
#include "turn/dice.h"

namespace valdo::test {
namespace {

void raiseDebt(Game& g) {
  raiseCash(g, RaiseMode::debt);
}

TEST(Creditor, IsTheSeatOwningTheSquareUnlessItIsMortgagedOrSpecial) {
  TestGame t;
  t.seats({"ANN", "BOB", "CAL"}).owns(2, {6, 8, 9, 12}).owns(1, {16});
  analyzeEverySeat(t.game);  // 6, 8, 9 marked for BOB
  setMortgaged(t, {12});
  struct Case {
    int square;
    int creditor;
  };
  const Case cases[] = {
      {6, 2},  {8, 2},  // owned by BOB, marked
      {12, 0},          // owned by BOB, mortgaged
      {16, 0},          // ANN's own square
      {21, 0},          // for sale
      {4, 0},  {38, 0}, {7, 0}, {2, 0}, {10, 0}, {30, 0}, {20, 0}, {40, 0},  // special squares
  };
  for (const Case& c : cases) {
    t.state().currentSquare = c.square;
    EXPECT_EQ(creditorOf(t.state(), 1), c.creditor) << c.square;
  }
  t.state().deeds[16].ownerCode = 1;
  t.state().currentSquare = 16;
  EXPECT_EQ(creditorOf(t.state(), 2), 1);
}

// ANN (seat 1) cannot pay: she has the mortgaged railroad 5 and the complete pair 1 and 3
// with a hotel and three houses, which the asset check values at 400 while her debt is 1000.
TestGame& brokeAnn(TestGame& t, int standingOn) {
  t.seats({"ANN", "BOB", "CAL"}).owns(1, {5, 1, 3}).owns(2, {6, 12, 39}).owns(3, {37});
  t.state().soundOn = 0;
  analyzeEverySeat(t.game);
  setMortgaged(t, {5, 12});
  setBuildings(t, 1, 5);
  setBuildings(t, 3, 3);
  t.cash(1, -1000);
  landedOn(t, 1, standingOn);
  return t;
}

TEST(Bankruptcy, ASeatCreditorReceivesEveryDeedMortgagedAndWithoutBuildings) {
  for (int square : {6, 39}) {  // BOB's square, unmarked; BOB stays without a group
    TestGame t;
    brokeAnn(t, square);
    const Bank bank = t.state().bank;
    EXPECT_FALSE(t.runUntilKeysRunOut(raiseDebt));  // no dialogue: out at once
    const GameState& s = t.state();
    EXPECT_EQ(s.seatCount, 2);
    // BOB and CAL moved down into seats 1 and 2.
    EXPECT_EQ(s.players[1].name, "BOB  ");
    EXPECT_EQ(s.players[2].name, "CAL  ");
    const Player& bob = s.players[1];
    ASSERT_EQ(bob.propertyCount, 6);
    const int expected[] = {1, 3, 5, 6, 12, 39};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bob.holdings[i + 1], expected[i]);
    for (int sq : {1, 3, 5, 12}) EXPECT_EQ(s.deeds[sq].ownerCode, 21) << sq;
    EXPECT_EQ(s.deeds[6].ownerCode, 1);
    EXPECT_EQ(s.deeds[1].buildings, 0);
    EXPECT_EQ(s.deeds[3].buildings, 0);
    // The buildings went back to the bank's stock, unpaid.
    EXPECT_EQ(s.bank.hotelsLeft, bank.hotelsLeft + 1);
    EXPECT_EQ(s.bank.housesLeft, bank.housesLeft + 3);
    EXPECT_EQ(bob.cash, 1500);
    EXPECT_TRUE(invariantsHold(t.game));
  }
}

TEST(Bankruptcy, TheBankTakesTheDeedsBackUnownedAndUnmortgaged) {
  // Income tax, luxury tax, chance, community chest, jail, BOB's mortgaged square, a square
  // for sale, her own square.
  for (int square : {4, 38, 7, 17, 10, 12, 21, 3}) {
    TestGame t;
    brokeAnn(t, square);
    const Bank bank = t.state().bank;
    EXPECT_FALSE(t.runUntilKeysRunOut(raiseDebt));
    const GameState& s = t.state();
    for (int sq : {1, 3, 5}) {
      EXPECT_EQ(s.deeds[sq].ownerCode, 0) << square << ": " << sq;
      EXPECT_EQ(s.deeds[sq].buildings, 0);
    }
    EXPECT_EQ(s.players[1].propertyCount, 3) << square;  // BOB keeps his own
    EXPECT_EQ(s.bank.hotelsLeft, bank.hotelsLeft + 1);
    EXPECT_EQ(s.bank.housesLeft, bank.housesLeft + 3);
    EXPECT_TRUE(invariantsHold(t.game)) << square;
  }
}

TEST(Bankruptcy, TheSeatsBehindMoveDownWithTheirDeedsMortgagesAndTokens) {
  TestGame t;
  t.seats({"ANN", "BOB", "CAL", "PC"});
  t.owns(2, {12}).owns(3, {11, 13, 14, 15}).owns(4, {5, 37, 39});
  t.state().soundOn = 0;
  analyzeEverySeat(t.game);
  setMortgaged(t, {15});
  setBuildings(t, 13, 2);
  setBuildings(t, 39, 5);
  t.at(1, 20).at(3, 10).at(4, 30);
  Player& cal = t.state().players[3];
  cal.inJail = 1;
  cal.jailThrows = 2;
  cal.jailCards = 1;
  t.cash(3, 640).cash(4, 910).cash(2, -300);
  landedOn(t, 2, 38);  // BOB owes the bank, standing on the luxury tax

  EXPECT_FALSE(t.runUntilKeysRunOut(raiseDebt));
  const GameState& s = t.state();
  EXPECT_EQ(s.seatCount, 3);
  EXPECT_EQ(s.players[1].name, "ANN  ");
  EXPECT_EQ(s.players[2].name, "CAL  ");
  EXPECT_EQ(s.players[3].name, "PC");
  EXPECT_EQ(s.players[4].name, " ");
  EXPECT_TRUE(s.isComputer(3));
  EXPECT_EQ(s.computerSeat(), 3);
  // CAL, now seat 2, with everything she had.
  const Player& cal2 = s.players[2];
  EXPECT_EQ(cal2.cash, 640);
  EXPECT_EQ(cal2.position, 10);
  EXPECT_EQ(cal2.inJail, 1);
  EXPECT_EQ(cal2.jailThrows, 2);
  EXPECT_EQ(cal2.jailCards, 1);
  EXPECT_EQ(cal2.propertyCount, 4);
  EXPECT_EQ(s.deeds[15].ownerCode, 22);  // still mortgaged
  EXPECT_EQ(s.deeds[11].ownerCode, 12);  // her group is marked again for her new seat number
  EXPECT_EQ(s.deeds[13].ownerCode, 12);
  EXPECT_EQ(s.deeds[13].buildings, 2);
  // The computer, now seat 3: its pair is marked again for its new seat number.
  EXPECT_EQ(s.players[3].cash, 910);
  EXPECT_EQ(s.deeds[37].ownerCode, 13);
  EXPECT_EQ(s.deeds[39].ownerCode, 13);
  EXPECT_EQ(s.deeds[39].buildings, 5);
  EXPECT_EQ(s.deeds[5].ownerCode, 3);
  EXPECT_EQ(s.deeds[12].ownerCode, 0);  // BOB's deed back with the bank
  // Tokens moved with the seats.
  EXPECT_EQ(s.tokenAt[10][2], 2);
  EXPECT_EQ(s.tokenAt[10][3], 0);
  EXPECT_EQ(s.tokenAt[30][3], 3);
  EXPECT_EQ(s.tokenAt[30][4], 0);
  EXPECT_EQ(s.tokenAt[38][2], 0);
  // The vacated last seat is empty.
  EXPECT_EQ(s.players[4].propertyCount, 0);
  EXPECT_EQ(s.players[4].cash, 0);
  EXPECT_EQ(s.players[4].jailCards, 0);
  // The listing shows the seat that took BOB's place.
  EXPECT_EQ(s.currentPlayer, 2);
  EXPECT_TRUE(invariantsHold(t.game));
}

TEST(Bankruptcy, TheMessageNamesTheSeat) {
  for (const char* name : {"BOB", "PC"}) {
    TestGame t;
    t.seats({"ANN", "CAL", name});
    t.state().soundOn = 0;
    landedOn(t, 3, 4);
    t.cash(3, -5);
    declareBankrupt(t.game, 3);
    const std::string who = std::string(name) == "PC" ? "PC" : "BOB  ";
    EXPECT_EQ(t.textAt(0, 17, 1, static_cast<int>(who.size()) + 19), who + " YOU ARE BROKE!!!! ");
    EXPECT_EQ(t.textAt(0, 18, 1, 35), "YOU ARE OUT OF THE GAME... SORRY.. ");
    EXPECT_EQ(t.state().seatCount, 2);
    EXPECT_EQ(t.state().players[3].name, " ");
    EXPECT_EQ(t.state().tokenAt[4][3], 0);
  }
}

TEST(Bankruptcy, TheLastButOneSeatGoingOutEndsTheGame) {
  // The computer passes the asset check on its houses at full cost, but they fetch only
  // half: -150 + 50 for the houses + 60 for the two deeds leaves it 40 short.
  TestGame t;
  t.seats({"ANN", "PC"}).owns(1, {6}).owns(2, {1, 3});
  t.state().soundOn = 0;
  analyzeEverySeat(t.game);
  setBuildings(t, 1, 2);
  t.cash(2, -150);
  landedOn(t, 2, 6);  // ANN's square
  t.keys({"x"});      // any key but Esc on the end-of-game screen ends the program
  EXPECT_EQ(nextAfter([&] { raiseCash(t.game, RaiseMode::debt); }), kLeaveProgram);
  const GameState& s = t.state();
  EXPECT_EQ(s.seatCount, 1);
  EXPECT_EQ(s.players[2].name, " ");
  EXPECT_EQ(s.players[1].propertyCount, 3);
  EXPECT_EQ(s.deeds[1].ownerCode, 21);
  EXPECT_EQ(s.deeds[3].ownerCode, 21);
  // The end-of-game screens come on page 3, and the turn is left at a seat in play for a
  // resumption.
  EXPECT_NE(t.row(3, 2).find("have a net worth of"), std::string::npos);
  EXPECT_EQ(s.currentPlayer, 1);
  EXPECT_TRUE(invariantsHold(t.game));
}

// A run of doubles ends with the seat that threw it, and with no other seat's bankruptcy.
TEST(Bankruptcy, TheRunOfDoublesStaysWithItsThrower) {
  struct Case {
    int thrower;  // the seat with two doubles
    int out;      // the seat put out
    int throwerAfter;
    int doublesAfter;
  };
  const Case cases[] = {
      {1, 2, 1, 2},  // a seat behind the thrower
      {3, 2, 2, 2},  // a seat before it: the thrower moves down with its run
      {2, 2, 0, 0},  // the thrower itself: its successor starts afresh
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    TestGame t;
    t.seats({"ANN", "BOB", "CAL", "DAN"});
    t.state().soundOn = 0;
    t.state().lastThrower = c.thrower;
    t.state().doublesCount = 2;
    t.state().currentPlayer = c.out;
    landedOn(t, c.out, 4);
    t.cash(c.out, -5);
    declareBankrupt(t.game, c.out);
    EXPECT_EQ(t.state().lastThrower, c.throwerAfter);
    EXPECT_EQ(t.state().doublesCount, c.doublesAfter);
  }

  // ANN has thrown two doubles; F1 to BOB, who has nothing, F4 puts him out; back to ANN, whose
  // third double sends her to jail.
  TestGame t;
  t.seats({"ANN", "BOB", "CAL", "DAN"});
  GameState& s = t.state();
  s.soundOn = 0;
  s.lastThrower = 1;
  s.doublesCount = 2;
  s.currentPlayer = 2;
  t.cash(2, 0);
  raiseCash(t.game, RaiseMode::voluntary);
  ASSERT_EQ(s.seatCount, 3);
  s.currentPlayer = 1;
  t.dice(3, 3);
  playTurn(t.game);
  EXPECT_EQ(s.players[1].position, 10);
  EXPECT_EQ(s.players[1].inJail, 1);
  EXPECT_EQ(t.textAt(0, 17, 1, 30), "THREE DOUBLES... GO TO JAIL...");
}

}  // namespace
}  // namespace valdo::test
