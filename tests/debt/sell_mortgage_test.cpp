// The human's sell-or-mortgage dialogue, one pass at a time, driven by scripted keys.
#include "debt/sell_mortgage.h"

#include <gtest/gtest.h>

#include "debt/debt_fixture.h"
#include "support/pause_watch.h"

namespace valdo::test {
namespace {

// Runs one pass of the dialogue; the outcome is only set when the pass ended.
struct Pass {
  bool keysRanOut = false;
  DialogueOutcome outcome{};
};
Pass runDialogue(TestGame& t) {
  Pass pass;
  pass.keysRanOut =
      t.runUntilKeysRunOut([&](Game& g) { pass.outcome = sellOrMortgageDialogue(g); });
  return pass;
}

// ANN owns the light purple pair 1 and 3 (house cost 50) as a complete group, and the
// railroad 5; BOB owns the dark blue pair 37 and 39 (house cost 200).
TestGame& twoBuilders(TestGame& t) {
  t.seats({"ANN", "BOB"}).owns(1, {1, 3, 5}).owns(2, {37, 39}).cash(1, 100);
  t.state().soundOn = 0;
  analyzeEverySeat(t.game);
  return t;
}

TEST(SellOrMortgage, WithoutBuildingsItAsksOnlyWhichPropertyToMortgage) {
  TestGame t;
  twoBuilders(t);
  t.type("2\r");
  const Pass pass = runDialogue(t);
  ASSERT_FALSE(pass.keysRanOut);
  EXPECT_EQ(pass.outcome, DialogueOutcome::mortgaged);
  EXPECT_EQ(t.textAt(0, 20, 1, 30), "MORTGAGE... WHICH PROPERTY...2");
  EXPECT_EQ(t.textAt(0, 21, 1, 24), "BALTIC AVENUE MORTGAGED ");
  EXPECT_EQ(t.textAt(0, 22, 1, 10), "FOR   $30 ");
  EXPECT_EQ(t.state().players[1].cash, 130);
  EXPECT_EQ(t.state().deeds[3].ownerCode, 21);
  EXPECT_EQ(t.state().currentSquare, 3);
  // The partner keeps its mark until the analysis that ends the raise.
  EXPECT_EQ(t.state().deeds[1].ownerCode, 11);
  EXPECT_EQ(t.vm.speaker.beeps, 0);
}

struct SaleCase {
  int seat, slot, square, standing;
  const char* count;
  int left, housesBack, hotelsBack, paid;
};

TEST(SellOrMortgage, SellsHousesAndHotelsForHalfTheirCost) {
  const SaleCase cases[] = {
      {1, 1, 1, 5, "5", 0, 0, 1, 125},    // a whole hotel: 2.5 house costs, the hotel goes back
      {1, 1, 1, 5, "2", 3, 2, 0, 50},     // two from a hotel: three houses stay, two go back
      {2, 2, 39, 5, "5", 0, 0, 1, 500},   // a hotel where a house costs 200
      {1, 2, 3, 4, "1", 3, 1, 0, 25},     // one house where a house costs 50
      {1, 2, 3, 4, "4.4", 0, 4, 0, 100},  // typed numbers are rounded
  };
  for (const SaleCase& c : cases) {
    TestGame t;
    twoBuilders(t);
    setBuildings(t, c.square, c.standing);
    t.state().currentPlayer = c.seat;
    const int cashBefore = t.state().players[c.seat].cash;
    const Bank bank = t.state().bank;
    t.keys({"y"}).type(std::to_string(c.slot) + "\r" + c.count + "\r");
    const Pass pass = runDialogue(t);
    ASSERT_FALSE(pass.keysRanOut) << c.square << " " << c.count;
    EXPECT_EQ(pass.outcome, DialogueOutcome::sold);
    EXPECT_EQ(t.state().deeds[c.square].buildings, c.left) << c.square << " " << c.count;
    EXPECT_EQ(t.state().bank.housesLeft, bank.housesLeft + c.housesBack);
    EXPECT_EQ(t.state().bank.hotelsLeft, bank.hotelsLeft + c.hotelsBack);
    EXPECT_EQ(t.state().players[c.seat].cash, cashBefore + c.paid);
    EXPECT_EQ(t.state().currentSquare, c.square);
    EXPECT_EQ(t.state().shownDeedSquare, c.square);
    EXPECT_EQ(t.textAt(0, 17, 1, 27), "HOW MANY HOUSES DO YOU WISH");
    EXPECT_EQ(t.textAt(0, 18, 1, 10 + static_cast<int>(std::string(c.count).size())),
              std::string("TO SELL...") + c.count);
  }
}

TEST(SellOrMortgage, TheSellQuestionTakesOnlyYOrN) {
  TestGame t;
  twoBuilders(t);
  setBuildings(t, 1, 2);
  setBuildings(t, 3, 5);
  t.keys({"x", kEnterKey, "n"}).type("3\r");
  const Pass pass = runDialogue(t);
  ASSERT_FALSE(pass.keysRanOut);
  EXPECT_EQ(t.vm.speaker.beeps, 2);  // sound is off: the beeps sound all the same
  // "N" goes on to the mortgage question; the railroad has no houses of its own.
  EXPECT_EQ(pass.outcome, DialogueOutcome::mortgaged);
  EXPECT_EQ(t.textAt(0, 20, 1, 31), "MORTGAGE... WHICH PROPERTY...3 ");
  EXPECT_EQ(t.state().deeds[5].ownerCode, 21);
}

TEST(SellOrMortgage, TheSellQuestionsShowTheCountAndTheProperty) {
  TestGame t;
  twoBuilders(t);
  setBuildings(t, 1, 4);
  setBuildings(t, 3, 5);  // a hotel counts as one
  t.keys({"Y"});
  EXPECT_TRUE(runDialogue(t).keysRanOut);
  EXPECT_EQ(t.textAt(0, 20, 1, 29), "YOU HAVE  5 HOUSES OR HOTELS ");
  EXPECT_EQ(t.textAt(0, 21, 1, 32), "FROM WHICH PROPERTY DO YOU WISH ");
  EXPECT_EQ(t.textAt(0, 22, 1, 11), "TO SELL... ");
}

TEST(SellOrMortgage, EnteringZeroCancelsWithoutAnyChange) {
  // 0 for the property, 0 for the count, and text that is not a number (worth 0).
  for (const char* typed : {"0\r", "1\r0\r", "X\r", "1\rNONE\r"}) {
    TestGame t;
    twoBuilders(t);
    setBuildings(t, 1, 3);
    const GameState before = t.state();
    t.keys({"Y"}).type(typed);
    const Pass pass = runDialogue(t);
    ASSERT_FALSE(pass.keysRanOut) << typed;
    EXPECT_EQ(pass.outcome, DialogueOutcome::cancelled) << typed;
    EXPECT_EQ(t.state().deeds[1].buildings, 3);
    EXPECT_EQ(t.state().players[1].cash, before.players[1].cash);
    EXPECT_EQ(t.state().bank.housesLeft, before.bank.housesLeft);
    EXPECT_TRUE(t.vm.clock.waits.empty());
  }
}

TEST(SellOrMortgage, ACountAboveTheBuildingsOrBelowZeroIsRefusedAndAskedAgain) {
  for (const char* count : {"5", "-1", "-4"}) {
    TestGame t;
    twoBuilders(t);
    setBuildings(t, 1, 4);
    setBuildings(t, 3, 4);
    const GameState before = t.state();
    t.keys({"Y"}).type(std::string("1\r") + count + "\r0\r");
    Pass pass;
    const WatchedRun run =
        runWatchingPauses(t, [&](Game& g) { pass.outcome = sellOrMortgageDialogue(g); });
    ASSERT_FALSE(run.keysRanOut) << count;
    EXPECT_EQ(pass.outcome, DialogueOutcome::cancelled);
    // The refusal stays up for the fixed wait, whatever the display time factor.
    ASSERT_EQ(run.pauses.size(), 1u) << count;
    EXPECT_EQ(run.pauses[0].units, 1600);
    EXPECT_NE(run.pauses[0].messageArea.find("THERE AREN'T THAT MANY BUILDINGS HERE!!"),
              std::string::npos)
        << run.pauses[0].messageArea;
    // Asked again: the refusal is gone and the question is back.
    EXPECT_EQ(t.textAt(0, 17, 1, 27), "HOW MANY HOUSES DO YOU WISH");
    EXPECT_EQ(t.textAt(0, 19, 1, 39), std::string(39, ' '));
    EXPECT_EQ(t.state().deeds[1].buildings, 4);
    EXPECT_EQ(t.state().players[1].cash, before.players[1].cash);
    EXPECT_EQ(t.state().bank.housesLeft, before.bank.housesLeft);
  }
  // The longer wait of a slower display does not stretch it.
  TestGame t;
  twoBuilders(t);
  setBuildings(t, 1, 4);
  setBuildings(t, 3, 4);
  t.state().displayTimeFactor = 7;
  t.keys({"Y"}).type("1\r9\r0\r");
  EXPECT_FALSE(t.runUntilKeysRunOut([](Game& g) { sellOrMortgageDialogue(g); }));
  EXPECT_EQ(t.vm.clock.waits, (std::vector<long>{1600}));
}

TEST(SellOrMortgage, APropertyWithoutBuildingsOrASlotOutsideTheListHasNothingToSell) {
  struct Case {
    const char* slot;
    int shownSquare;  // a slot outside the list leaves the card where it was
  };
  for (const Case& c : {Case{"3", 5}, Case{"4", 40}, Case{"-1", 40}, Case{"99", 40}}) {
    TestGame t;
    twoBuilders(t);
    setBuildings(t, 1, 2);
    setBuildings(t, 3, 2);
    const GameState before = t.state();
    t.keys({"Y"}).type(std::string(c.slot) + "\r");
    const WatchedRun run = runWatchingPauses(t, [](Game& g) { sellOrMortgageDialogue(g); });
    ASSERT_TRUE(run.keysRanOut);  // asked again for the property
    ASSERT_EQ(run.pauses.size(), 1u) << c.slot;
    EXPECT_EQ(run.pauses[0].units, 1600);
    EXPECT_NE(run.pauses[0].messageArea.find("NO BUILDINGS TO SELL HERE!!"), std::string::npos)
        << run.pauses[0].messageArea;
    EXPECT_EQ(t.state().currentSquare, c.shownSquare) << c.slot;
    // Rows 20 to 23 were cleared and the question asked again.
    EXPECT_EQ(t.textAt(0, 20, 1, 28), "YOU HAVE  4 HOUSES OR HOTELS");
    EXPECT_EQ(t.textAt(0, 22, 1, 11), "TO SELL... ");
    EXPECT_EQ(t.textAt(0, 23, 1, 39), std::string(39, ' '));
    // BOB's holdings are never reached.
    EXPECT_EQ(t.state().deeds[37].ownerCode, before.deeds[37].ownerCode);
    EXPECT_EQ(t.state().players[1].cash, before.players[1].cash);
  }
}

TEST(SellOrMortgage, MortgageRefusals) {
  struct Case {
    const char* slot;
    const char* reply;
  };
  const Case cases[] = {
      {"4", "YOU DON'T OWN IT!!"},               // beyond the seat's holdings (BOB's lie there)
      {"0", "YOU DON'T OWN IT!!"},               //
      {"-2", "YOU DON'T OWN IT!!"},              //
      {"1", "CAN'T SECOND MORTGAGE..."},         // already mortgaged
      {"2", "CAN'T MORTGAGE... THE HOUSES..."},  // houses on the square itself
  };
  for (const Case& c : cases) {
    TestGame t;
    t.seats({"ANN", "BOB"}).owns(1, {6, 8, 9}).owns(2, {37, 39});
    t.state().soundOn = 0;
    analyzeEverySeat(t.game);
    setMortgaged(t, {6});
    analyzeEverySeat(t.game);
    t.state().deeds[8].ownerCode = 11;  // as if the houses had been built before the mortgage
    setBuildings(t, 8, 1);
    const GameState before = t.state();
    t.keys({"N"}).type(std::string(c.slot) + "\r");
    const Pass pass = runDialogue(t);
    ASSERT_FALSE(pass.keysRanOut) << c.slot;
    EXPECT_EQ(pass.outcome, DialogueOutcome::refused) << c.slot;
    const std::string reply = c.reply;
    EXPECT_EQ(t.textAt(0, 21, 1, static_cast<int>(reply.size()) + 1), reply + " ") << c.slot;
    for (int sq = 1; sq <= kSquares; ++sq) {
      EXPECT_EQ(t.state().deeds[sq].ownerCode, before.deeds[sq].ownerCode) << sq;
    }
    EXPECT_EQ(t.state().players[1].cash, before.players[1].cash);
    EXPECT_EQ(t.state().currentSquare, before.currentSquare);
  }
}

TEST(SellOrMortgage, ADeedWhoseGroupPartnersCarryHousesCanBeMortgaged) {
  TestGame t;
  t.seats({"ANN", "BOB"}).owns(1, {6, 8, 9}).cash(1, 0);
  t.state().soundOn = 0;
  analyzeEverySeat(t.game);
  setBuildings(t, 8, 2);
  setBuildings(t, 9, 3);
  t.keys({"N"}).type("1\r");
  const Pass pass = runDialogue(t);
  ASSERT_FALSE(pass.keysRanOut);
  EXPECT_EQ(pass.outcome, DialogueOutcome::mortgaged);
  EXPECT_EQ(t.textAt(0, 21, 1, 26), "ORIENTAL AVENUE MORTGAGED ");
  EXPECT_EQ(t.state().deeds[6].ownerCode, 21);
  EXPECT_EQ(t.state().players[1].cash, 50);
  EXPECT_EQ(t.state().deeds[8].buildings, 2);
  EXPECT_EQ(t.state().deeds[9].buildings, 3);
}

}  // namespace
}  // namespace valdo::test
