#include "computer/trade_negotiation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computer/trade_fixture.h"

namespace valdo::test {
namespace {

// ANN (seat 1) bargains with the computer (seat 2, current), as after "HOW ABOUT A TRADE...".
struct Bargain {
  TradeTable t;
  Bargain(const std::vector<int>& computerOwns, const std::vector<int>& humanOwns) {
    t.seats({"ANN", "PC"}).current(2).owns(2, computerOwns).owns(1, humanOwns).mark(1).mark(2);
  }
  // True when the dialogue waits for a key the script lacks.
  bool run(std::string_view keys) {
    t.type(keys);
    return t.run([](Game& g) { computerTrade(g, 1); });
  }
  int owner(int sq) const { return t.game.state.deeds[sq].ownerCode; }
};

struct CashCase {
  const char* factor;  // option 16
  const char* cash;
  bool deal;
};

TEST(ComputerTrade, CashAloneMustCoverThePricesTimesTheCashDealFactor) {
  // TENNESSE AVENUE 180 and NEW YORK AVENUE 200: 380, doubled to 760 for cash only.
  const CashCase cases[] = {
      {"2", "700", false},
      {"2", "760", true},
      {"1.5", "570", true},
      {"1.5", "569", false},
  };
  for (const auto& c : cases) {
    Bargain b({19, 18}, {});
    b.t.state().options.set(16, c.factor);
    EXPECT_FALSE(b.run("1\rY2\rN0\r" + std::string(c.cash) + "\r")) << c.cash;
    const int paid = c.deal ? std::stoi(c.cash) : 0;
    EXPECT_EQ(b.owner(18), c.deal ? 1 : 2) << c.cash;
    EXPECT_EQ(b.owner(19), c.deal ? 1 : 2) << c.cash;
    EXPECT_EQ(b.t.seat(1).cash, 1500 - paid) << c.cash;
    EXPECT_EQ(b.t.seat(2).cash, 1500 + paid) << c.cash;
    EXPECT_TRUE(b.t.saw(21, "WELL THEN... HOW MUCH CASH..." + std::string(c.cash))) << c.cash;
    EXPECT_TRUE(b.t.saw(22, c.deal ? "OK... THAT'S A DEAL..." : "NO DEAL...")) << c.cash;
    // The computer is current and listed again; the area is cleared after the pause.
    EXPECT_EQ(b.t.state().currentPlayer, 2);
    EXPECT_EQ(b.t.state().listedPlayer, 2);
    EXPECT_EQ(b.t.vm.clock.waits.back(), 1200 * 2);
    EXPECT_TRUE(b.t.messageAreaClear());
    EXPECT_TRUE(holdingsAndMarksAgree(b.t.game)) << c.cash;
  }
}

TEST(ComputerTrade, SquaresOfferedAreCountedWithoutTheFactor) {
  // ORIENTAL AVENUE (100) plus 50 cash for ELECTRIC COMPANY (150).
  for (const int cash : {50, 49}) {
    Bargain b({12}, {6});
    EXPECT_FALSE(b.run("1\rN1\rN" + std::to_string(cash) + "\r"));
    const bool deal = cash == 50;
    EXPECT_EQ(b.owner(12), deal ? 1 : 2) << cash;
    EXPECT_EQ(b.owner(6), deal ? 2 : 1) << cash;
    EXPECT_EQ(b.t.seat(1).cash, deal ? 1450 : 1500) << cash;
    EXPECT_EQ(b.t.seat(2).cash, deal ? 1550 : 1500) << cash;
    EXPECT_EQ(b.t.seat(1).propertyCount, 1);
    EXPECT_EQ(b.t.seat(2).propertyCount, 1);
    EXPECT_TRUE(holdingsAndMarksAgree(b.t.game)) << cash;
  }
}

TEST(ComputerTrade, OtherKeysAtTheMoreQuestionsBeep) {
  Bargain b({12}, {6});
  EXPECT_FALSE(b.run("1\rXN1\r?N50\r"));
  EXPECT_EQ(b.t.vm.speaker.beeps, 2);
  EXPECT_EQ(b.owner(12), 1);
}

TEST(ComputerTrade, NoughtAtTheFirstQuestionEndsIt) {
  Bargain b({12}, {6});
  EXPECT_FALSE(b.run("0\r"));
  EXPECT_TRUE(b.t.saw(20, "CHANGED YOUR MIND   HUH..."));
  EXPECT_EQ(b.owner(12), 2);
  EXPECT_EQ(b.owner(6), 1);
  // Nobody was listed or analysed: the pause is the only wait and no sweep sounded.
  EXPECT_EQ(b.t.vm.clock.waits, (std::vector<long>{1200 * 2}));
  EXPECT_TRUE(b.t.vm.speaker.tones.empty());
  EXPECT_TRUE(b.t.messageAreaClear());
}

TEST(ComputerTrade, MortgagedSquaresChangeHandsMortgaged) {
  Bargain b({18}, {6});
  b.t.mortgaged({18, 6});
  // 100 + 80 covers 180; mortgages do not change the values.
  EXPECT_FALSE(b.run("1\rN1\rN80\r"));
  EXPECT_EQ(b.owner(18), 21);
  EXPECT_EQ(b.owner(6), 22);
  EXPECT_TRUE(holdingsAndMarksAgree(b.t.game));
}

TEST(ComputerTrade, TheHumanCannotOfferMoreCashThanHeHas) {
  for (const int cash : {401, 400}) {
    Bargain b({19}, {});
    b.t.cash(1, 400);
    b.t.state().options.set(16, "1");
    EXPECT_FALSE(b.run("1\rN0\r" + std::to_string(cash) + "\r"));
    const bool deal = cash == 400;
    EXPECT_EQ(b.t.saw(21, "YOU DON'T HAVE THAT MUCH..     "), !deal);
    EXPECT_TRUE(b.t.saw(22, deal ? "OK... THAT'S A DEAL..." : "NO DEAL..."));
    EXPECT_EQ(b.owner(19), deal ? 1 : 2);
    EXPECT_EQ(b.t.seat(1).cash, deal ? 0 : 400);
  }
}

TEST(ComputerTrade, AMarkedGroupAndTheDealsWholeGroupsAreMarkedAfterwards) {
  // The computer holds BALTIC and MEDITERANEAN (marked) and STATES AVENUE; ANN holds the other
  // two of STATES' group and gets the group by the deal.
  Bargain b({1, 3, 13}, {11, 14});
  ASSERT_EQ(b.owner(1), 12);
  EXPECT_FALSE(b.run("3\rN0\r280\r"));
  EXPECT_EQ(b.owner(13), 11);
  EXPECT_EQ(b.owner(11), 11);
  EXPECT_EQ(b.owner(14), 11);
  EXPECT_EQ(b.owner(1), 12);
  EXPECT_EQ(b.t.seat(1).propertyCount, 3);
  EXPECT_EQ(b.t.seat(2).propertyCount, 2);
  EXPECT_TRUE(holdingsAndMarksAgree(b.t.game));
}

struct RefusalCase {
  const char* what;
  std::vector<int> computerOwns;
  std::vector<int> humanOwns;
  int house;  // a square with one house, 0 for none
  const char* keys;
  int row;
  const char* shows;
  int askRow;  // the question asked again
  const char* ask;
  int current;  // seat listed while the question is asked again
};

TEST(ComputerTrade, RefusalsAskTheQuestionAgain) {
  const RefusalCase cases[] = {
      {"slot above the count", {19}, {}, 0, "4\r", 20, "SURE...", 18, "YOU LIKE..", 2},
      {"negative slot", {19}, {}, 0, "-1\r", 20, "SURE...", 18, "YOU LIKE..", 2},
      {"marked square",
       {1, 3, 19},
       {},
       0,
       "1\r",
       20,
       "NOT THAT ONE... I NEED IT...",
       18,
       "YOU LIKE..",
       2},
      {"improved square",
       {6, 8},
       {},
       6,
       "1\r",
       20,
       "NOT THAT ONE... I NEED IT...",
       18,
       "YOU LIKE..",
       2},
      {"slot asked twice",
       {18, 19},
       {},
       0,
       "1\rY1\r",
       20,
       "YOU ALREADY ASKED FOR THAT ONE...",
       18,
       "YOU LIKE..",
       2},
      {"offer above the count", {19}, {6}, 0, "1\rN2\r", 19, "YEAH RIGHT...", 18, "ME...", 1},
      {"improved offer",
       {19},
       {6, 8, 9},
       6,
       "1\rN1\r",
       19,
       "I DON'T TAKE IMPROVED PROPERTY..",
       18,
       "ME...",
       1},
      {"offered twice",
       {19},
       {6, 8},
       0,
       "1\rN1\rY1\r",
       19,
       "YOU ALREADY OFFERED THAT ONE...",
       18,
       "ME...",
       1},
      {"negative cash",
       {19},
       {6},
       0,
       "1\rN0\r-100\r",
       22,
       "I'M NOT PAYING YOU CASH...",
       21,
       "WELL THEN... HOW MUCH CASH...",
       1},
  };
  for (const auto& c : cases) {
    Bargain b(c.computerOwns, c.humanOwns);
    if (c.house != 0) b.t.state().deeds[c.house].buildings = 1;
    EXPECT_TRUE(b.run(c.keys)) << c.what;
    EXPECT_EQ(b.t.line(c.row), c.shows) << c.what;
    EXPECT_TRUE(b.t.line(c.askRow).starts_with(c.ask)) << c.what << ": " << b.t.line(c.askRow);
    EXPECT_EQ(b.t.state().currentPlayer, c.current) << c.what;
    for (int sq : c.computerOwns) EXPECT_EQ(b.t.state().ownerOf(sq), 2) << c.what;
    for (int sq : c.humanOwns) EXPECT_EQ(b.t.state().ownerOf(sq), 1) << c.what;
    EXPECT_EQ(b.t.seat(1).cash, 1500) << c.what;
  }
}

TEST(ComputerTrade, TheDialogueGoesOnAfterARefusal) {
  Bargain b({1, 3, 18, 19}, {6});
  // TENNESSE taken, the marked MEDITERANEAN refused, NEW YORK taken as well; a negative amount
  // refused, then ORIENTAL AVENUE with 280 covers 380.
  EXPECT_FALSE(b.run("3\rY1\r4\rN1\rN-5\r280\r"));
  EXPECT_EQ(b.owner(18), 1);
  EXPECT_EQ(b.owner(19), 1);
  EXPECT_EQ(b.owner(6), 2);
  EXPECT_EQ(b.owner(1), 12);
  EXPECT_EQ(b.t.seat(1).cash, 1220);
  // The verdict does not show the tail of the refusal.
  EXPECT_TRUE(std::ranges::any_of(b.t.shown.shots, [](const MessageAreaShots::Shot& s) {
    return s[22 - 17] == "OK... THAT'S A DEAL..." + std::string(39 - 22, ' ');
  }));
  EXPECT_TRUE(holdingsAndMarksAgree(b.t.game));
}

// Eleven squares of eleven different groups or kinds: nothing is marked.
const std::vector<int> kEleven = {1, 5, 6, 11, 12, 15, 16, 21, 25, 26, 31};
// The first ten of them cost 1710.

std::string tenSlots() {
  std::string keys;
  for (int i = 1; i <= 10; ++i) keys += std::to_string(i) + "\rY";
  return keys;
}

TEST(ComputerTrade, AnEleventhRequestedSquareIsRefusedAndTheOfferFollows) {
  Bargain b(kEleven, {});
  b.t.cash(1, 5000);
  EXPECT_FALSE(b.run(tenSlots() + "11\r0\r3420\r"));
  EXPECT_TRUE(b.t.saw(20, "THAT'S ENOUGH FOR ONE DEAL..."));
  // The refusal stays long enough to be read before the offer clears the area.
  EXPECT_EQ(b.t.vm.clock.waits.front(), 1000 * 2);
  EXPECT_EQ(b.owner(31), 2);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(b.t.state().ownerOf(kEleven[i]), 1) << kEleven[i];
  EXPECT_EQ(b.t.seat(1).cash, 5000 - 3420);
  EXPECT_TRUE(holdingsAndMarksAgree(b.t.game));
}

TEST(ComputerTrade, AnEleventhOfferedSquareIsRefusedAndTheCashFollows) {
  Bargain b({39}, kEleven);
  EXPECT_FALSE(b.run("1\rN" + tenSlots() + "11\r0\r"));
  EXPECT_TRUE(b.t.saw(19, "THAT'S ENOUGH FOR ONE DEAL..."));
  EXPECT_TRUE(b.t.saw(21, "WELL THEN... HOW MUCH CASH...0"));
  EXPECT_EQ(b.owner(31), 1);
  EXPECT_EQ(b.owner(39), 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(b.t.state().ownerOf(kEleven[i]), 2) << kEleven[i];
  EXPECT_TRUE(holdingsAndMarksAgree(b.t.game));
}

}  // namespace
}  // namespace valdo::test
