#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/trade.h"
#include "computer/trade_fixture.h"
#include "flow/main_loop.h"

namespace valdo::test {
namespace {

// ANN, ALF, BOB and the computer; ANN (seat 1) is current and gives.
TradeTable& table(TradeTable& t) {
  t.seats({"ANN", "ALF", "BOB", "PC"});
  return t;
}

struct PartnerCase {
  const char* typed;
  int partner;  // 0: refused (nobody, or the giver himself)
};

TEST(TradeProperties, ThePartnerIsTheLastSeatWhoseNameBeginsWithTheText) {
  const PartnerCase cases[] = {
      {"A", 2},                     // ANN and ALF both begin with A: the higher seat
      {"AL", 2},    {"BOB", 3},     // a three-letter name
      {"BOB  ", 3}, {"BOB   ", 0},  // longer than a name
      {"bob", 0},   {"ANN", 0},     // letter case counts; one's own name
      {"PCX", 0},   {"ZED", 0},
  };
  for (const auto& c : cases) {
    TradeTable t;
    table(t).owns(1, {6});
    // The deed, no more deeds, no cash, no further partner.
    t.type(std::string(c.typed) + "\r1\r0\r0\r\r");
    EXPECT_FALSE(t.run(tradeProperties)) << c.typed;
    EXPECT_EQ(t.state().ownerOf(6), c.partner == 0 ? 1 : c.partner) << c.typed;
    // A refusal ends the command at once: the rest of the script is never read.
    EXPECT_EQ(t.vm.keyboard.pending(), c.partner == 0 ? 7u : 0u) << c.typed;
    EXPECT_EQ(t.state().currentPlayer, 1) << c.typed;
    EXPECT_TRUE(t.messageAreaClear()) << c.typed;
    EXPECT_TRUE(holdingsAndMarksAgree(t.game)) << c.typed;
  }
}

struct HeldCase {
  const char* typed;
  int row;
  const char* text;
};

// With the sound off nothing but the pause shows what happened before the area is cleared.
TEST(TradeProperties, EveryTradeAndEveryRefusalIsHeldForAPause) {
  const HeldCase cases[] = {
      {"ALF\r1\r0\r0\r\r", 20, "MEDITERANEAN AVENUE TRADED TO ALF  "},
      {"ANN\r", 18, "YOU CAN'T TRADE WITH YOURSELF!!"},
      {"ZED\r", 18, "I CAN'T FIND A PLAYER WITH THAT NAME!!"},
      {"ALF\r5\r", 20, "YOU CAN'T TRADE WHAT TO DON'T HAVE!!"},
      {"ALF\r2\r", 20, "YOU CAN'T TRADE IMPROVED PROPERTY"},
  };
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(c.typed);
    TradeTable t;
    table(t).owns(1, {1, 3});
    t.state().deeds[3].buildings = 1;
    t.state().soundOn = 0;
    t.type(c.typed);
    EXPECT_FALSE(t.run(tradeProperties));
    EXPECT_TRUE(t.saw(c.row, c.text));
    EXPECT_EQ(t.vm.clock.waits, std::vector<long>{1000L * t.state().displayTimeFactor});
    EXPECT_TRUE(t.messageAreaClear());
  }
}

TEST(TradeProperties, DeedsGoOneAtATimeAndTheGiversListClosesUp) {
  TradeTable t;
  table(t).owns(1, {1, 6, 11});
  // Slot 2 (ORIENTAL AVENUE), then slot 1 (MEDITERANEAN AVENUE).
  t.type("ALF\r2\r1\r0\r0\r\r");
  EXPECT_FALSE(t.run(tradeProperties));
  EXPECT_TRUE(t.saw(18, "ENTER THE PROPERTY YOU ARE TRADING"));
  EXPECT_TRUE(t.saw(19, "TO ALF  ...2"));
  // Seen while the analysis sweep sounds and the pause after it.
  EXPECT_TRUE(t.saw(20, "ORIENTAL AVENUE TRADED TO ALF  "));
  EXPECT_TRUE(t.saw(20, "MEDITERANEAN AVENUE TRADED TO ALF  "));
  EXPECT_EQ(t.seat(1).propertyCount, 1);
  EXPECT_EQ(t.seat(1).holdings[1], 11);
  EXPECT_EQ(t.seat(2).propertyCount, 2);
  EXPECT_EQ(t.seat(2).holdings[1], 1);
  EXPECT_EQ(t.seat(2).holdings[2], 6);
  EXPECT_TRUE(holdingsAndMarksAgree(t.game));
}

TEST(TradeProperties, ImprovedDeedsStayButAVacantOneOfTheGroupMayGo) {
  TradeTable t;
  table(t).owns(1, {6, 8, 9}).mark(1);
  t.state().deeds[6].buildings = 1;
  t.type("ALF\r1\r0\r0\r\r");
  EXPECT_FALSE(t.run(tradeProperties));
  EXPECT_EQ(t.state().deeds[6].ownerCode, 11);
  EXPECT_EQ(t.vm.keyboard.pending(), 5u);
  EXPECT_TRUE(t.messageAreaClear());

  TradeTable v;
  table(v).owns(1, {6, 8, 9}).mark(1);
  v.state().deeds[6].buildings = 1;
  v.type("ALF\r2\r0\r0\r\r");
  EXPECT_FALSE(v.run(tradeProperties));
  EXPECT_EQ(v.state().deeds[8].ownerCode, 2);
  // The giver's group is broken: its mark goes, its house stays where it stands.
  EXPECT_EQ(v.state().deeds[6].ownerCode, 1);
  EXPECT_EQ(v.state().deeds[9].ownerCode, 1);
  EXPECT_EQ(v.state().deeds[6].buildings, 1);
  EXPECT_TRUE(holdingsAndMarksAgree(v.game));
}

TEST(TradeProperties, ADeedNumberOutsideTheListEndsTheCommand) {
  for (const char* n : {"2", "-1"}) {
    TradeTable t;
    table(t).owns(1, {6});
    t.type(std::string("ALF\r") + n + "\r0\r0\r\r");
    EXPECT_FALSE(t.run(tradeProperties)) << n;
    EXPECT_EQ(t.state().ownerOf(6), 1) << n;
    EXPECT_EQ(t.seat(1).propertyCount, 1) << n;
    EXPECT_EQ(t.vm.keyboard.pending(), 5u) << n;
  }
}

TEST(TradeProperties, AMortgagedDeedStaysMortgaged) {
  TradeTable t;
  table(t).owns(1, {5}).mortgaged({5});
  t.type("BOB\r1\r0\r0\r\r");
  EXPECT_FALSE(t.run(tradeProperties));
  EXPECT_EQ(t.state().deeds[5].ownerCode, 23);
  EXPECT_TRUE(holdingsAndMarksAgree(t.game));
}

TEST(TradeProperties, TheLastDeedOfAGroupMarksItForThePartner) {
  TradeTable t;
  table(t).owns(1, {1, 3}).owns(2, {11}).owns(3, {13, 14}).mark(1).current(3);
  ASSERT_EQ(t.state().deeds[1].ownerCode, 11);
  // BOB gives STATES and VIRGINIA to ALF, who then holds the group; ANN keeps hers.
  t.type("ALF\r1\r1\r0\r0\r\r");
  EXPECT_FALSE(t.run(tradeProperties));
  for (int sq : {11, 13, 14}) EXPECT_EQ(t.state().deeds[sq].ownerCode, 12) << sq;
  EXPECT_EQ(t.seat(3).propertyCount, 0);
  EXPECT_EQ(t.state().deeds[1].ownerCode, 11);
  EXPECT_EQ(t.state().currentPlayer, 3);
  EXPECT_TRUE(holdingsAndMarksAgree(t.game));
}

struct CashCase {
  const char* typed;
  int giver;
  int partner;
};

TEST(TradeProperties, CashGoesEitherWayAndTheNextTradeIsAsked) {
  const CashCase cases[] = {
      {"0\r", 1500, 1500},          {"250\r", 1250, 1750},
      {"-200\r", 1700, 1300},        // the partner pays the giver
      {"12x\r-200\r", 1700, 1300},   // not a number: typed again
      {"40000\r250\r", 1250, 1750},  // beyond a whole number: typed again
  };
  for (const auto& c : cases) {
    TradeTable t;
    table(t).owns(1, {6});
    t.type(std::string("ALF\r0\r") + c.typed);
    EXPECT_TRUE(t.run(tradeProperties)) << c.typed;
    EXPECT_EQ(t.seat(1).cash, c.giver) << c.typed;
    EXPECT_EQ(t.seat(2).cash, c.partner) << c.typed;
    EXPECT_EQ(t.state().ownerOf(6), 1) << c.typed;
    // Back at the partner question on a cleared area.
    EXPECT_EQ(t.line(17), "TRADE WITH WHO...") << c.typed;
    EXPECT_EQ(t.line(20), "") << c.typed;
  }
}

TEST(TradeProperties, NamingTheComputerStartsItsBargaining) {
  TradeTable t;
  table(t).owns(4, {12});
  t.state().listedPlayer = 1;
  // Ask for ELECTRIC COMPANY (150), offer nothing, 300 cash.
  t.type("PC\r1\rN0\r300\r");
  EXPECT_FALSE(t.run(tradeProperties));
  EXPECT_TRUE(t.saw(17, "OK, WHAT PROPERTY WILL YOU GIVE"));
  EXPECT_TRUE(t.saw(22, "OK... THAT'S A DEAL..."));
  EXPECT_EQ(t.state().ownerOf(12), 1);
  EXPECT_EQ(t.seat(1).cash, 1200);
  EXPECT_EQ(t.seat(4).cash, 1800);
  // The giver is current and listed again and the area is clear.
  EXPECT_EQ(t.state().currentPlayer, 1);
  EXPECT_EQ(t.state().listedPlayer, 1);
  EXPECT_TRUE(t.messageAreaClear());
  EXPECT_TRUE(holdingsAndMarksAgree(t.game));
}

// The computer makes its own decisions: held on its seat with F1, nobody can give its deeds and
// cash away, mortgage them or buy its mortgages back. The typing that would have followed is
// taken by the idle loop as stray keys.
TEST(TradeProperties, AfterF1TheComputersSeatRefusesF4F5AndF6) {
  for (const int key : {4, 5, 6}) {
    SCOPED_TRACE(key);
    TradeTable t;
    t.seats({"ANN", "PC"}).owns(2, {12, 15});
    t.state().deeds[15].ownerCode = 22;
    t.keys({F(1), F(key)}).type("ANN\r1\r0\r100\r\rY1\r");
    t.state().soundOn = 0;
    // The loop waits for the next key with the computer held.
    EXPECT_TRUE(t.run(idleLoop));
    EXPECT_EQ(t.vm.speaker.beeps, 1);
    EXPECT_EQ(t.state().deeds[12].ownerCode, 2);
    EXPECT_EQ(t.state().deeds[15].ownerCode, 22);
    EXPECT_EQ(t.seat(1).cash, 1500);
    EXPECT_EQ(t.seat(2).cash, 1500);
    EXPECT_EQ(t.state().currentPlayer, 2);
    EXPECT_TRUE(t.vm.clock.waits.empty());
  }
}

}  // namespace
}  // namespace valdo::test
