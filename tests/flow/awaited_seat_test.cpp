// Whom the game waits on: each key the game takes is for the seat it answers, so a keyboard
// shared by several machines can let it through from that seat's holder only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/buy_buildings.h"
#include "commands/trade.h"
#include "computer/trade_fixture.h"
#include "computer/trade_initiative.h"
#include "flow/main_loop.h"

namespace valdo::test {
namespace {

const Awaited kHost{};
Awaited seatWithHostCommands(int seat) {
  return Awaited{seat, {kCtrlF1, kF10}};
}
Awaited seatOnly(int seat) {
  return Awaited{seat, {}};
}

struct AwaitCase {
  const char* what;
  std::vector<std::string> keys;
  std::vector<Awaited> awaited;  // for each key the game took
};

TEST(WhomTheGameWaitsOn, TheListedSeatRunsTheIdleLoopAndTheHostItsOptionsAndEnd) {
  const AwaitCase cases[] = {
      {"a command", {F(9)}, {seatWithHostCommands(2)}},
      {"the options", {CtrlF1(), "x"}, {seatWithHostCommands(2), kHost}},
      {"the end of the game", {F(10), "x"}, {seatWithHostCommands(2), kHost}},
      // F5: the trade's questions are the listed seat's own, the host keeps nothing.
      {"a trade", {F(5), "A"}, {seatWithHostCommands(2), seatOnly(2)}},
      // F1 lists the next seat, and the next pass waits on it.
      {"the listing handed on", {F(1), F(9)}, {seatWithHostCommands(2), seatWithHostCommands(3)}},
  };
  for (const AwaitCase& c : cases) {
    SCOPED_TRACE(c.what);
    TradeTable t;
    t.seats({"ANN", "BOB", "CY"}).current(2);
    for (const std::string& k : c.keys) t.keys({k});
    t.game.screen.await(Awaited{Awaited::kListed, {}});
    EXPECT_TRUE(t.run([](Game& g) {
      for (int pass = 0; pass < 8; ++pass) idlePass(g);
      throw KeysExhausted{};
    }));
    ASSERT_EQ(t.vm.keyboard.taken.size(), c.awaited.size());
    for (std::size_t i = 0; i < c.awaited.size(); ++i) {
      EXPECT_EQ(t.vm.keyboard.taken[i].awaited, c.awaited[i]) << "key " << i;
    }
  }
}

TEST(WhomTheGameWaitsOn, TheEndOfTurnPromptIsTheListedSeatsAndItsBuildingToo) {
  TradeTable t;
  t.seats({"ANN", "BOB"}).current(1);
  t.game.screen.await(Awaited{Awaited::kListed, {}});
  t.keys({F(2), "1"});
  EXPECT_TRUE(t.run(endOfTurnPrompt));
  ASSERT_EQ(t.vm.keyboard.taken.size(), 2u);
  EXPECT_EQ(t.vm.keyboard.taken[0].awaited, seatWithHostCommands(1));
  EXPECT_EQ(t.vm.keyboard.taken[1].awaited, seatOnly(1));
}

// The computer's offer goes to the human whose turn comes next; the bargaining to the partner
// named, even while the listing shows another seat.
TEST(WhomTheGameWaitsOn, TheComputersOfferIsAnsweredByTheHumansItIsPutTo) {
  TradeTable t;
  t.seats({"ANN", "BOB", "PC"}).current(3);
  t.owns(3, {1, 6, 11, 16, 21, 26, 31, 37}).mark(3).randoms({0.05});
  t.game.screen.await(Awaited{Awaited::kListed, {}});
  t.type("Y").type("BOB\r").type("1\r");
  EXPECT_TRUE(t.run(computerTradeInitiative));
  const auto& taken = t.vm.keyboard.taken;
  ASSERT_EQ(taken.size(), 7u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(taken[i].awaited, seatOnly(1)) << i;
  for (std::size_t i = 5; i < 7; ++i) EXPECT_EQ(taken[i].awaited, seatOnly(2)) << i;
}

struct AgreementCase {
  const char* what;
  int partnerHolder;  // ALF's holder; ANN's is 1
  const char* answer;
  bool traded;
};

// A one-way trade moves cash and deeds from the partner too (a negative amount): played apart,
// it needs the partner's own Y, and a N, or a refusal halfway, leaves everything as it was.
TEST(WhomTheGameWaitsOn, AOneWayTradeBetweenPlayersApartWaitsForThePartnersYes) {
  const AgreementCase cases[] = {
      {"one keyboard", 1, "", true},
      {"apart, yes", 2, "Y", true},
      {"apart, no", 2, "N", false},
      {"apart, another key first", 2, "XY", true},
  };
  for (const AgreementCase& c : cases) {
    SCOPED_TRACE(c.what);
    TradeTable t;
    t.seats({"ANN", "ALF"}).current(1).owns(1, {1, 3}).mark(1).cash(1, 100).cash(2, 500);
    t.vm.keyboard.holders = {0, 1, c.partnerHolder, 0, 0};
    t.game.screen.await(Awaited{Awaited::kListed, {}});
    // ANN gives BALTIC and takes $300 from ALF.
    t.type("ALF\r2\r0\r-300\r").type(c.answer).type("\r");
    EXPECT_FALSE(t.run(tradeProperties));
    EXPECT_EQ(t.state().ownerOf(3), c.traded ? 2 : 1);
    EXPECT_EQ(t.state().players[1].cash, c.traded ? 400 : 100);
    EXPECT_EQ(t.state().players[2].cash, c.traded ? 200 : 500);
    EXPECT_TRUE(holdingsAndMarksAgree(t.game));
    if (c.partnerHolder != 1) {
      // The refused key's beep shows the screen as it asks.
      if (c.answer[0] == 'X') {
        EXPECT_TRUE(t.saw(23, "ALF, DO YOU AGREE..."));
      }
      EXPECT_EQ(t.vm.keyboard.taken.back().awaited, c.traded ? seatOnly(1) : seatOnly(2));
    }
    if (!c.traded) {
      EXPECT_TRUE(t.saw(17, "NO TRADE!!"));
    }
  }
}

TEST(WhomTheGameWaitsOn, ARefusalHalfwayThroughATradeApartUndoesTheDeedsAlreadyGiven) {
  TradeTable t;
  t.seats({"ANN", "ALF"}).current(1).owns(1, {1, 3}).mark(1);
  t.vm.keyboard.holders = {0, 1, 2, 0, 0};
  t.type("ALF\r1\r9\r");
  EXPECT_FALSE(t.run(tradeProperties));
  EXPECT_TRUE(t.saw(20, "MEDITERANEAN AVENUE TRADED TO ALF"));
  EXPECT_EQ(t.state().ownerOf(1), 1);
  EXPECT_EQ(t.state().players[1].propertyCount, 2);
  EXPECT_TRUE(holdingsAndMarksAgree(t.game));
}

}  // namespace
}  // namespace valdo::test
