/*
 * Drives buyBuildings with typed answers and checks what the buyer sees, the pauses, the
 * buildings, the cash and the bank's stock. The command asks for a deed, then for a number, and
 * after a purchase or a refusal asks again, until an answer below one at the deed question ends
 * it. A script without such an answer therefore stops the run at an open question, and the tests
 * use this to look at the state in the middle of the command.
 */
#include "commands/buy_buildings.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/groups.h"
#include "support/watched_game.h"

namespace valdo::test {
namespace {

// ANN's deeds, in listing order after the group analysis:
//   1: 1  MEDITERANEAN AVENUE  marked (with 3)     6: 12 ELECTRIC COMPANY
//   2: 3  BALTIC AVENUE        marked              7: 16 ST. JAMES PLACE  (19 mortgaged)
//   3: 5  READING RAILROAD                         8: 18 TENNESSE AVENUE
//   4: 6  ORIENTAL AVENUE      (9 not owned)       9: 19 NEW YORK AVENUE  mortgaged
//   5: 8  VERMONT AVENUE                          10: 37, 11: 39 marked
void annsDeeds(TestGame& t) {
  t.seats({"ANN", "PC"}).owns(1, {39, 37, 19, 18, 16, 12, 8, 6, 5, 3, 1});
  // Must come before analyzeGroups: the mortgage on 19 is what keeps 16 and 18 unmarked, which the
  // case of the mortgaged member needs.
  t.state().deeds[19].ownerCode = 21;
  t.state().soundOn = 0;
  analyzeGroups(t.game);
}

// Typed answers are echoed right behind a question, so the expected areas are built by appending
// the answer and then the next line.
const std::string kProperty = "BUY HOUSES, FOR WHICH PROPERTY..";
const std::string kHowMany = "BUYING HOUSES... HOW MANY...";

struct PurchaseCase {
  const char* what;
  // Applied after the group analysis, so it can change buildings, cash and the bank while the
  // marks stay as annsDeeds left them.
  std::function<void(GameState&)> setup;
  const char* typed;  // the run ends where the typed answers run out
  // Every message area the buyer saw while the game paused, beeped or waited for a key.
  std::vector<std::string> areas;
  // Refusals at the deed question pause for 2000, those at the number question for 2400; a
  // purchase does not pause.
  std::vector<long> waits;
  int square;
  int buildings;  // on `square` afterwards
  int cash;
  int housesLeft;
  int hotelsLeft;
  int beeps = 0;
};

// The last area of each case tells where the command went on. A refused deed or a finished
// purchase leads back to the deed question, while a refused number repeats the number question for
// the same deed. A number of 0 or 6 drops the purchase without a message and returns to the deed
// question.
TEST(BuyBuildings, ChecksEveryPurchaseBeforeAnythingChanges) {
  const std::string cantHere = "YOU CAN'T PUT HOUSES HERE!!!";
  const std::string noMoney = "YOU DON'T HAVE ENOUGH MONEY";
  const auto none = [](GameState&) {};
  const PurchaseCase cases[] = {
      {"railroad",
       none,
       "3\r",
       {kProperty + "3\n" + cantHere, kProperty},
       {2000},
       5,
       0,
       1500,
       32,
       12},
      {"utility",
       none,
       "6\r",
       {kProperty + "6\n" + cantHere, kProperty},
       {2000},
       12,
       0,
       1500,
       32,
       12},
      {"incomplete group",
       none,
       "4\r",
       {kProperty + "4\n" + cantHere, kProperty},
       {2000},
       6,
       0,
       1500,
       32,
       12},
      {"group with a mortgaged member",
       none,
       "7\r",
       {kProperty + "7\n" + cantHere, kProperty},
       {2000},
       16,
       0,
       1500,
       32,
       12},
      {"hotel square",
       [](GameState& s) { s.deeds[1].buildings = 5; },
       "1\r",
       {kProperty + "1\n" + cantHere, kProperty},
       {2000},
       1,
       5,
       1500,
       32,
       12},
      {"cash short of one house",
       [](GameState& s) { s.players[1].cash = 49; },
       "1\r",
       {kProperty + "1\n" + noMoney, kProperty},
       {2000},
       1,
       0,
       49,
       32,
       12},
      {"cash short of the number asked",
       [](GameState& s) { s.players[1].cash = 100; },
       "1\r3\r",
       {kProperty + "1\n" + kHowMany + "3\n" + noMoney, kHowMany},
       {2400},
       1,
       0,
       100,
       32,
       12},
      {"money is checked before the bank",
       [](GameState& s) {
         // Both checks would fail here: three houses cost 150 and the bank has none. The expected
         // message shows that the cash is looked at first.
         s.players[1].cash = 100;
         s.bank.housesLeft = 0;
       },
       "1\r3\r",
       {kProperty + "1\n" + kHowMany + "3\n" + noMoney, kHowMany},
       {2400},
       1,
       0,
       100,
       0,
       12},
      {"bank short of houses",
       [](GameState& s) { s.bank.housesLeft = 2; },
       "1\r3\r",
       {kProperty + "1\n" + kHowMany + "3\nTHERE ARE ONLY  2 HOUSES LEFT..", kHowMany},
       {2400},
       1,
       0,
       1500,
       2,
       12},
      {"bank out of hotels",
       [](GameState& s) {
         // One more building on four houses is a hotel, so the bank's hotels decide here and its
         // 32 houses do not help.
         s.deeds[1].buildings = 4;
         s.bank.hotelsLeft = 0;
       },
       "1\r1\r",
       {kProperty + "1\n" + kHowMany + "1\nTHERE ARE NO HOTELS LEFT..", kHowMany},
       {2400},
       1,
       4,
       1500,
       32,
       0},
      {"3 + 3 passes five buildings",
       [](GameState& s) { s.deeds[1].buildings = 3; },
       "1\r3\r",
       {kProperty + "1\n" + kHowMany + "3\nYOU CAN'T PUT THAT MANY HOUSE ON..", kHowMany},
       {2400},
       1,
       3,
       1500,
       32,
       12},
      {"two houses", none, "1\r2\r", {kProperty}, {}, 1, 2, 1400, 30, 12},
      {"3 + 2 is a hotel for two house prices, three houses back to the bank",
       [](GameState& s) {
         // Two steps at 50 bring 1500 down to 1400. The three houses standing go back, 29 + 3 =
         // 32, and one hotel leaves the bank, 12 - 1 = 11.
         s.deeds[1].buildings = 3;
         s.bank.housesLeft = 29;
       },
       "1\r2\r",
       {kProperty},
       {},
       1,
       5,
       1400,
       32,
       11},
      {"5 typed is a hotel for five house prices whatever stands there",
       [](GameState& s) {
         // An answer of 5 is not added to the four houses, which would pass the limit of five. It
         // costs 5 * 50 = 250, leaving 1250, and the four houses return: 28 + 4 = 32.
         s.deeds[1].buildings = 4;
         s.bank.housesLeft = 28;
       },
       "1\r5\r",
       {kProperty},
       {},
       1,
       5,
       1250,
       32,
       11},
      {"hotel on a bare square of the dearest group",
       none,
       "11\r5\r",
       {kProperty},
       {},
       39,
       5,
       500,
       32,
       11},
      {"6 at the number question", none, "1\r6\r", {kProperty}, {}, 1, 0, 1500, 32, 12},
      {"0 at the number question", none, "1\r0\r", {kProperty}, {}, 1, 0, 1500, 32, 12},
      {"a deed number above the count beeps with the sound off",
       none,
       "12\r",
       {kProperty + "12", kProperty},
       {},
       1,
       0,
       1500,
       32,
       12,
       1},
  };
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    annsDeeds(t);
    // Has to follow annsDeeds, which deals the seats and deeds that the setup changes.
    c.setup(t.state());
    t.type(c.typed);
    WatchedGame w(t);
    // True means that the command was still asking when the keys ran out, so neither a refusal nor
    // a purchase ended it.
    EXPECT_TRUE(t.runUntilKeysRunOut([&](Game&) { buyBuildings(w.game); }));
    EXPECT_EQ(w.log.shown, c.areas) << w.history();
    EXPECT_EQ(t.vm.clock.waits, c.waits);
    const GameState& s = w.state();
    EXPECT_EQ(s.deeds[c.square].buildings, c.buildings);
    EXPECT_EQ(s.players[1].cash, c.cash);
    EXPECT_EQ(s.bank.housesLeft, c.housesLeft);
    EXPECT_EQ(s.bank.hotelsLeft, c.hotelsLeft);
    // Counted apart from the pauses: a deed number above the count gives one beep and no wait,
    // even with soundOn at 0.
    EXPECT_EQ(t.vm.speaker.beeps, c.beeps);
    // Building never touches the marks.
    EXPECT_EQ(s.deeds[1].ownerCode, 11);
    EXPECT_EQ(s.deeds[19].ownerCode, 21);
  }
}

// An empty answer, zero, a negative number, a fraction below one half and a word all leave the
// command at once, without a beep, a pause or a charge.
TEST(BuyBuildings, EndsOnAnAnswerBelowOne) {
  for (const char* typed : {"\r", "0\r", "-2\r", "0.4\r", "NONE\r"}) {
    SCOPED_TRACE(typed);
    TestGame t;
    annsDeeds(t);
    t.type(typed);
    WatchedGame w(t);
    EXPECT_FALSE(t.runUntilKeysRunOut([&](Game&) { buyBuildings(w.game); }));
    EXPECT_TRUE(t.vm.clock.waits.empty());
    EXPECT_EQ(t.vm.speaker.beeps, 0);
    EXPECT_EQ(w.state().players[1].cash, 1500);
  }
}

TEST(BuyBuildings, KeepsBuyingUntilTheBuyerStops) {
  TestGame t;
  annsDeeds(t);
  // Four houses on deed 1 and one on deed 2, which is square 3; the empty answer at the end leaves
  // the command.
  t.type("1\r4\r2\r1\r\r");
  WatchedGame w(t);
  EXPECT_FALSE(t.runUntilKeysRunOut([&](Game&) { buyBuildings(w.game); }));
  const GameState& s = w.state();
  // Four houses on one street while the other has none: there is no rule of even building.
  EXPECT_EQ(s.deeds[1].buildings, 4);
  EXPECT_EQ(s.deeds[3].buildings, 1);
  EXPECT_EQ(s.players[1].cash, 1500 - 5 * 50);
  EXPECT_EQ(s.bank.housesLeft, 32 - 5);
}

TEST(BuyBuildings, RedrawsTheCardOfTheSquareAndKeepsItWhileTheListingShowsTheNewCash) {
  TestGame t;
  annsDeeds(t);
  // Overrides the silence set by annsDeeds, because the card draws are counted below by their
  // tones.
  t.state().soundOn = 1;
  t.type("2\r1\r");
  WatchedGame w(t);
  EXPECT_TRUE(t.runUntilKeysRunOut([&](Game&) { buyBuildings(w.game); }));
  const GameState& s = w.state();
  EXPECT_EQ(s.deeds[3].buildings, 1);
  // The card was drawn when the deed was chosen and again after the purchase, although it was
  // already on the screen; the listing did not move it to GO, where ANN stands.
  int cardTones = 0;
  // One tone of 500 Hz stands for one drawing of the card, so two of them prove that the second
  // drawing was not skipped.
  for (const ToneRecord& tone : t.vm.speaker.tones) cardTones += tone.hz == 500 ? 1 : 0;
  EXPECT_EQ(cardTones, 2);
  EXPECT_EQ(s.currentSquare, 3);
  EXPECT_EQ(s.shownDeedSquare, 3);
  // Zero together with the new cash in the top row, 1500 - 50 = 1450, shows that the listing was
  // redrawn before the next question.
  EXPECT_EQ(s.listingDirty, 0);
  EXPECT_NE(t.row(0, 1).find("$1450"), std::string::npos) << t.row(0, 1);
}

}  // namespace
}  // namespace valdo::test
