#include <gtest/gtest.h>

#include <vector>

#include "support/landing_fixture.h"
#include "turn/land.h"

namespace valdo::test {
namespace {

// Square 6, Oriental Avenue, costs $100.
constexpr int kOriental = 6;

struct HumanCase {
  const char* what;
  std::vector<std::string> keys;
  int humanCash;
  int pcCash;  // -1: no computer in the game
  const char* option19;
  int newOwner;                   // 0 still for sale, 1 the human, 2 the computer
  std::vector<std::string> rows;  // rows 17.. of the message area
  int beeps;
};

TEST(OfferForSale, TheHumansAnswers) {
  const std::vector<std::string> question = {"THIS PROPERTY IS FOR SALE...",
                                             "DO YOU WANT TO BUY IT..."};
  const HumanCase cases[] = {
      {"buys",
       {"Y"},
       1500,
       1500,
       "Y",
       1,
       {question[0], question[1], "ORIENTAL AVENUE", "PURCHASED FOR $100", ""},
       0},
      {"lower case y", {"y"}, 1500, 1500, "Y", 1, {question[0], question[1], "ORIENTAL AVENUE"}, 0},
      {"a wrong key beeps and asks again",
       {"x", "\r", "Y"},
       1500,
       1500,
       "Y",
       1,
       {question[0], question[1], "ORIENTAL AVENUE"},
       2},
      {"declined, the computer buys",
       {"N"},
       1500,
       1500,
       "Y",
       2,
       {"WELL THEN...  I WILL...", "", ""},
       0},
      {"declined, lower-case option", {"N"}, 1500, 1500, "y", 2, {"WELL THEN...  I WILL..."}, 0},
      {"declined, the computer cannot pay",
       {"N"},
       1500,
       99,
       "Y",
       0,
       {question[0], question[1], "OK"},
       0},
      {"declined, option 19 N", {"N"}, 1500, 1500, "N", 0, {question[0], question[1], "OK"}, 0},
      {"declined, no computer", {"N"}, 1500, -1, "Y", 0, {question[0], question[1], "OK"}, 0},
      {"wanted without the money, the computer buys",
       {"Y"},
       99,
       1500,
       "Y",
       2,
       {"YOU DON'T HAVE ENOUGH CASH...", "BUT I DO...  I'LL BUY IT...", ""},
       0},
      {"wanted without the money, nobody buys",
       {"Y"},
       99,
       99,
       "Y",
       0,
       {question[0], question[1], ""},
       0},
      {"wanted without the money, option 19 N",
       {"Y"},
       99,
       1500,
       "N",
       0,
       {question[0], question[1], ""},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    if (c.pcCash >= 0) {
      t.seats({"ANN", "PC"}).cash(2, c.pcCash);
    } else {
      t.seats({"ANN", "BOB"});
    }
    t.cash(1, c.humanCash);
    t.state().options.set(19, c.option19);
    standOn(t, 1, kOriental);
    for (const auto& k : c.keys) t.keys({k});
    EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));

    const GameState& s = t.state();
    EXPECT_EQ(s.ownerOf(kOriental), c.newOwner);
    EXPECT_EQ(s.players[1].cash, c.humanCash - (c.newOwner == 1 ? 100 : 0));
    EXPECT_EQ(s.players[1].propertyCount, c.newOwner == 1 ? 1 : 0);
    if (c.pcCash >= 0) {
      EXPECT_EQ(s.players[2].cash, c.pcCash - (c.newOwner == 2 ? 100 : 0));
      EXPECT_EQ(s.players[2].propertyCount, c.newOwner == 2 ? 1 : 0);
    }
    EXPECT_EQ(s.currentPlayer, 1);
    EXPECT_EQ(t.vm.speaker.beeps, c.beeps);
    EXPECT_EQ(t.vm.random.draws, 0);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(line(t, 17 + static_cast<int>(i)), c.rows[i]) << "row " << 17 + i;
    }
  }
}

TEST(OfferForSale, F4RaisesCashAndAsksAgain) {
  TestGame t;
  t.seats({"ANN", "PC"});
  standOn(t, 1, kOriental);
  // F4 opens the voluntary dialogue (nothing to sell: 0 declines the mortgage, N ends it);
  // another function key is a wrong key.
  t.keys({F(4), "0", kEnterKey, "N", F(3), "Y"});
  EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
  EXPECT_EQ(t.state().ownerOf(kOriental), 1);
  EXPECT_EQ(t.vm.speaker.beeps, 1);
}

TEST(OfferForSale, F4WithNothingToRaiseCashFromEndsTheOffer) {
  // Nothing held and no cash: F4's asset check puts the player out of the game. The square is
  // not offered to the seat that moves into its place, nor bought for the computer.
  TestGame t;
  t.seats({"ANN", "BOB", "PC"}).cash(1, 0).at(2, 4);
  standOn(t, 1, kOriental);
  t.keys({F(4), "Y"});
  EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
  EXPECT_EQ(t.state().seatCount, 2);
  EXPECT_EQ(t.state().players[1].name, "BOB  ");
  EXPECT_EQ(t.state().ownerOf(kOriental), 0);
  EXPECT_EQ(t.state().deeds[4].ownerCode, 8);  // the income tax square it stands on
  EXPECT_EQ(t.vm.keyboard.pending(), 1u);      // the Y was never asked for
}

TEST(OfferForSale, BuyingTheLastStreetOfAGroupMarksIt) {
  TestGame t;
  t.seats({"ANN", "PC"}).owns(1, {3});
  standOn(t, 1, 1);
  t.keys({"Y"});
  EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
  EXPECT_EQ(t.state().deeds[1].ownerCode, 11);
  EXPECT_EQ(t.state().deeds[3].ownerCode, 11);
  EXPECT_EQ(t.state().players[1].holdings[1], 1);  // sorted
  EXPECT_EQ(t.state().players[1].holdings[2], 3);

  // The computer taking a passed-up square completes its own group, and the turn stays with
  // the seat that declined.
  TestGame u;
  u.seats({"ANN", "PC"}).owns(2, {3});
  standOn(u, 1, 1);
  u.keys({"N"});
  EXPECT_FALSE(u.runUntilKeysRunOut(landOnSquare));
  EXPECT_EQ(u.state().deeds[1].ownerCode, 12);
  EXPECT_EQ(u.state().deeds[3].ownerCode, 12);
  EXPECT_EQ(u.state().currentPlayer, 1);
}

struct ComputerCase {
  int cash;
  int housesLeft;
  int hotelsLeft;
  double r;
  bool buys;
};

TEST(OfferForSale, TheComputersThreeRules) {
  const ComputerCase cases[] = {
      {101, 20, 12, 0.5, true},   // more cash than option 5
      {100, 20, 12, 0.5, false},  // exactly option 5, houses built: no
      {100, 20, 12, 0.09, true},  // ... unless the draw is below 0.1
      {100, 20, 12, 0.1, false},  //
      {100, 32, 12, 0.5, true},   // nothing has left the bank
      {100, 31, 12, 0.5, false},  // one house has
      {100, 32, 11, 0.5, false},  // one hotel has
      {5000, 0, 0, 0.99, true},   //
  };
  for (const auto& c : cases) {
    for (const char* option19 : {"Y", "N"}) {
      SCOPED_TRACE(testing::Message() << c.cash << " " << c.housesLeft << " " << c.hotelsLeft << " "
                                      << c.r << " option 19 " << option19);
      TestGame t;
      t.seats({"ANN", "PC"}).cash(2, c.cash);
      t.state().bank.housesLeft = c.housesLeft;
      t.state().bank.hotelsLeft = c.hotelsLeft;
      t.state().options.set(19, option19);
      standOn(t, 2, kOriental);
      t.randoms({c.r});
      EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
      EXPECT_EQ(t.vm.random.draws, 1);
      EXPECT_EQ(t.state().ownerOf(kOriental), c.buys ? 2 : 0);
      EXPECT_EQ(t.state().players[2].cash, c.cash - (c.buys ? 100 : 0));
      EXPECT_EQ(t.state().decision, c.buys ? "Y" : "N");
      if (c.buys) {
        EXPECT_EQ(line(t, 17), "I'LL BUY IT...");
        EXPECT_EQ(line(t, 18), "");
      } else {
        EXPECT_EQ(line(t, 17), "IT'S FOR SALE BUT I'LL PASS THIS TIME");
        // Its own pass is not bought by itself; with option 19 N the game says OK.
        EXPECT_EQ(line(t, 18), std::string(option19) == "N" ? "OK" : "");
      }
    }
  }
}

TEST(OfferForSale, TheComputerWithoutTheCashDrawsNothing) {
  for (const char* option19 : {"Y", "N"}) {
    TestGame t;
    t.seats({"ANN", "PC"}).cash(2, 99);
    t.state().options.set(19, option19);
    standOn(t, 2, kOriental);
    EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
    EXPECT_EQ(t.vm.random.draws, 0);
    EXPECT_EQ(t.state().ownerOf(kOriental), 0);
    EXPECT_EQ(line(t, 17), "IT'S FOR SALE BUT I DON'T HAVE THE CASH");
    EXPECT_EQ(line(t, 18), std::string(option19) == "N" ? "OK" : "");
  }
}

TEST(OfferForSale, APassedUpSquareTheComputerCanOnlyJustPay) {
  // Park Place costs $350: the computer with $300 cannot take it, with $350 it can.
  for (int pcCash : {300, 349, 350, 400}) {
    TestGame t;
    t.seats({"ANN", "BOB", "PC"}).cash(3, pcCash);
    standOn(t, 2, 37);
    t.keys({"N"});
    EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
    const bool buys = pcCash >= 350;
    EXPECT_EQ(t.state().ownerOf(37), buys ? 3 : 0) << pcCash;
    EXPECT_EQ(line(t, 17), buys ? "WELL THEN...  I WILL..." : "THIS PROPERTY IS FOR SALE...");
    EXPECT_EQ(line(t, 19), buys ? "" : "OK");
    EXPECT_EQ(t.state().currentPlayer, 2);
  }
}

}  // namespace
}  // namespace valdo::test
