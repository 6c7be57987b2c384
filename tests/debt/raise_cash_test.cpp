// Raising cash: the asset check, the debt mode and the voluntary mode of the F4 key, and the
// turn after a seat has gone out.
#include "debt/raise_cash.h"

#include <gtest/gtest.h>

#include "core/flow_control.h"
#include "debt/debt_fixture.h"
#include "flow/main_loop.h"
#include "flow/saved_game.h"
#include "support/game_ends.h"
#include "support/invariants.h"
#include "support/pause_watch.h"
#include "turn/dice.h"

namespace valdo::test {
namespace {

void raiseDebt(Game& g) {
  raiseCash(g, RaiseMode::debt);
}
// As the F4 key runs it.
void raiseVoluntarily(Game& g) {
  raiseCash(g, RaiseMode::voluntary);
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(AssetCheck, NothingToRaiseCashWithPutsTheSeatOutOrMarksTheGameOver) {
  struct Case {
    const char* what;
    int seats;
    int cash;
    bool ownsBaltic;  // unmortgaged, worth 30 to the check
    int voluntary;
    bool bankrupt, gameOver, dialogue;
  };
  const Case cases[] = {
      {"three seats, in debt", 3, -50, false, 0, true, false, false},
      {"three seats, F4 with nothing", 3, 0, false, 1, true, false, false},
      {"two seats, in debt", 2, -50, false, 0, false, true, false},
      {"two seats, F4 with nothing", 2, 0, false, 1, false, true, false},
      {"two seats, worth exactly 1", 2, -29, true, 0, false, false, true},
      {"three seats, worth exactly 1", 3, -29, true, 0, false, false, true},
  };
  for (const Case& c : cases) {
    TestGame t;
    if (c.seats == 3) {
      t.seats({"ANN", "BOB", "CAL"});
    } else {
      t.seats({"ANN", "BOB"});
    }
    t.state().soundOn = 0;
    if (c.ownsBaltic) t.owns(1, {3});
    t.cash(1, c.cash);
    landedOn(t, 1, 4);
    const RaiseMode mode = c.voluntary == 1 ? RaiseMode::voluntary : RaiseMode::debt;
    const std::string shownBefore = t.messageArea();
    const bool waited = t.runUntilKeysRunOut([mode](Game& g) { raiseCash(g, mode); });
    const GameState& s = t.state();
    EXPECT_EQ(waited, c.dialogue) << c.what;
    EXPECT_EQ(s.gameOverFlag == "Y", c.gameOver) << c.what;
    EXPECT_EQ(s.seatCount, c.bankrupt ? c.seats - 1 : c.seats) << c.what;
    if (c.dialogue) {
      EXPECT_EQ(t.textAt(0, 17, 1, 27), "YOU ARE REQUIRED TO SELL OR") << c.what;
    } else {
      // Out at once or left as it is: nobody is asked anything.
      EXPECT_FALSE(contains(t.messageArea(), "YOU ARE REQUIRED")) << c.what;
    }
    if (c.gameOver) {
      EXPECT_EQ(s.players[1].cash, c.cash) << c.what;
      // The debt that ends the game stays up before the end; F4 has nothing to show.
      EXPECT_EQ(t.vm.clock.waits, c.voluntary == 0 ? std::vector<long>{2000L * s.displayTimeFactor}
                                                   : std::vector<long>{})
          << c.what;
      EXPECT_EQ(t.messageArea(), shownBefore) << c.what;
    }
    if (c.bankrupt) {
      EXPECT_TRUE(invariantsHold(t.game)) << c.what;
    }
  }
}

TEST(AssetCheck, AGameOverAtTheEndOfAMoveGoesToTheEndOfTheGameOnPage3) {
  TestGame t;
  t.seats({"ANN", "BOB"}).cash(1, -20);
  t.state().soundOn = 0;
  landedOn(t, 1, 4);
  t.keys({"x"});  // any key but Esc on the end-of-game screen ends the program
  EXPECT_EQ(nextAfter([&] {
              endTurn(t.game);
              finishTurn(t.game);
            }),
            kLeaveProgram);
  EXPECT_EQ(t.state().gameOverFlag, "Y");
  EXPECT_NE(t.row(3, 2).find("have a net worth of"), std::string::npos);
}

TEST(DebtMode, TheHumanIsToldTheDebtAndTheDebtIsSettledAtExactlyZero) {
  TestGame t;
  t.seats({"ANN", "BOB"}).owns(1, {1, 5}).cash(1, -30);
  t.state().soundOn = 0;
  landedOn(t, 1, 4);
  EXPECT_TRUE(t.runUntilKeysRunOut(raiseDebt));
  EXPECT_EQ(t.textAt(0, 17, 1, 28), "YOU ARE REQUIRED TO SELL OR ");
  EXPECT_EQ(t.textAt(0, 18, 1, 34), "MORTGAGE UNTIL YOU HAVE SATISFIED ");
  EXPECT_EQ(t.textAt(0, 19, 1, 22), "YOUR DEBT OF     -$30 ");
  EXPECT_EQ(t.textAt(0, 20, 1, 30), "MORTGAGE... WHICH PROPERTY... ");
  EXPECT_EQ(t.vm.clock.waits, (std::vector<long>{4000}));  // the pause before the dialogue

  TestGame u;
  u.seats({"ANN", "BOB"}).owns(1, {1, 5}).cash(1, -30);
  u.state().soundOn = 0;
  landedOn(u, 1, 4);
  u.type("1\r");
  EXPECT_FALSE(u.runUntilKeysRunOut(raiseDebt));
  EXPECT_EQ(u.state().players[1].cash, 0);
  EXPECT_EQ(u.state().deeds[1].ownerCode, 21);
  EXPECT_EQ(u.state().currentSquare, 4);
  EXPECT_EQ(u.messageArea(), TestGame().messageArea());  // cleared on the way out
  EXPECT_TRUE(invariantsHold(u.game));
}

TEST(DebtMode, TheComputerSettlesItsDebtWithoutAnyKey) {
  TestGame t;
  t.seats({"ANN", "PC"}).owns(2, {1, 3, 5}).cash(2, -100);
  t.state().soundOn = 0;
  analyzeEverySeat(t.game);
  landedOn(t, 2, 38);
  EXPECT_FALSE(t.runUntilKeysRunOut(raiseDebt));
  EXPECT_EQ(t.state().players[2].cash, 0);  // exactly 0 is enough: its group stays whole
  EXPECT_EQ(t.state().deeds[5].ownerCode, 22);
  EXPECT_EQ(t.state().deeds[1].ownerCode, 12);
  EXPECT_EQ(t.state().seatCount, 2);
  EXPECT_TRUE(invariantsHold(t.game));
}

TEST(DebtMode, ARefusedMortgageStaysUpForThePauseAndTheDialogueStartsAgain) {
  TestGame t;
  t.seats({"ANN", "BOB"}).owns(1, {1}).cash(1, -10);
  t.state().soundOn = 0;
  landedOn(t, 1, 4);
  t.type("7\r");
  const WatchedRun run = runWatchingPauses(t, raiseDebt);
  EXPECT_TRUE(run.keysRanOut);
  ASSERT_EQ(run.pauses.size(), 2u);
  EXPECT_EQ(run.pauses[1].units, 4000);
  EXPECT_TRUE(contains(run.pauses[1].messageArea, "YOU DON'T OWN IT!!"));
  // Asked again, with the debt shown again.
  EXPECT_EQ(t.textAt(0, 17, 1, 27), "YOU ARE REQUIRED TO SELL OR");
  EXPECT_EQ(t.textAt(0, 20, 1, 30), "MORTGAGE... WHICH PROPERTY... ");
  EXPECT_EQ(t.textAt(0, 21, 1, 39), std::string(39, ' '));
}

TEST(DebtMode, BuildingsFetchingOnlyHalfCanLeaveAHumanUnableToPay) {
  // The asset check values ANN's two houses at 100: -150 + 100 + 30 + 30 passes. They fetch
  // 50, and with both deeds mortgaged she still owes 40.
  for (int seats : {2, 3}) {
    TestGame t;
    if (seats == 2) {
      t.seats({"ANN", "BOB"});
    } else {
      t.seats({"ANN", "BOB", "CAL"});
    }
    t.owns(1, {1, 3}).owns(2, {6}).cash(1, -150);
    t.state().soundOn = 0;
    analyzeEverySeat(t.game);
    setBuildings(t, 1, 2);
    landedOn(t, 1, 6);
    t.keys({"Y"}).type("1\r2\r");  // sell both houses
    t.type("1\r");                 // mortgage slot 1
    t.type("2\r");                 // and slot 2
    if (seats == 2) {
      // Everything mortgaged in a game of two: the end-of-game dialogue (not saved), then any
      // key ends the program.
      t.keys({"N", "x"});
      EXPECT_EQ(nextAfter([&] { t.runUntilKeysRunOut(raiseDebt); }), kSaveDialogue);
      EXPECT_EQ(nextAfter([&] { endGameDialogue(t.game); }), kLeaveProgram);
      EXPECT_EQ(t.state().players[1].cash, -40);
      EXPECT_EQ(t.state().seatCount, 2);
    } else {
      EXPECT_FALSE(t.runUntilKeysRunOut(raiseDebt));
      const GameState& s = t.state();
      EXPECT_EQ(s.seatCount, 2);
      EXPECT_EQ(s.players[1].name, "BOB  ");
      EXPECT_EQ(s.deeds[1].ownerCode, 21);  // to BOB, whose square she stood on
      EXPECT_EQ(s.deeds[3].ownerCode, 21);
      EXPECT_TRUE(invariantsHold(t.game));
    }
    EXPECT_EQ(t.vm.keyboard.pending(), 0u);
  }
}

TEST(VoluntaryMode, TheFirstDialogueStartsAtOnceAndEveryLaterOneIsOffered) {
  TestGame t;
  t.seats({"ANN", "BOB"}).owns(1, {1, 5, 12}).cash(1, 100);
  t.state().soundOn = 0;
  t.type("2\r");
  WatchedRun run = runWatchingPauses(t, raiseVoluntarily);
  EXPECT_TRUE(run.keysRanOut);
  // The first dialogue came straight after the first pause, with no question before it and
  // no debt shown; its result was held with its deed card, and stayed up for the next pause.
  ASSERT_EQ(run.pauses.size(), 3u);
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_FALSE(contains(run.pauses[i].messageArea, "DO YOU WISH TO MORTGAGE MORE...")) << i;
    EXPECT_FALSE(contains(run.pauses[i].messageArea, "YOU ARE REQUIRED")) << i;
    EXPECT_TRUE(contains(run.pauses[i].messageArea, "READING RAILROAD MORTGAGED")) << i;
  }
  EXPECT_EQ(run.pauses[1].units, 1000 * t.state().displayTimeFactor);
  EXPECT_EQ(t.textAt(0, 17, 1, 32), "DO YOU WISH TO MORTGAGE MORE... ");

  TestGame u;
  u.seats({"ANN", "BOB"}).owns(1, {1, 5, 12}).cash(1, 100);
  u.state().soundOn = 0;
  u.type("2\r").keys({"x", "Y"}).type("1\r").keys({"n"});
  EXPECT_FALSE(u.runUntilKeysRunOut(raiseVoluntarily));
  EXPECT_EQ(u.state().players[1].cash, 230);
  EXPECT_EQ(u.state().deeds[5].ownerCode, 21);
  EXPECT_EQ(u.state().deeds[1].ownerCode, 21);
  EXPECT_EQ(u.state().deeds[12].ownerCode, 1);
  EXPECT_EQ(u.vm.speaker.beeps, 1);  // the stray key
  EXPECT_EQ(u.messageArea(), TestGame().messageArea());
  EXPECT_TRUE(invariantsHold(u.game));
}

TEST(VoluntaryMode, SellingOrCancellingOffersMoreWithoutAPause) {
  TestGame t;
  t.seats({"ANN", "BOB"}).owns(1, {1, 3}).cash(1, 10);
  t.state().soundOn = 0;
  analyzeEverySeat(t.game);
  setBuildings(t, 1, 1);
  t.keys({"Y"}).type("1\r1\r").keys({"N"});
  EXPECT_FALSE(t.runUntilKeysRunOut(raiseVoluntarily));
  EXPECT_EQ(t.state().players[1].cash, 35);
  EXPECT_EQ(t.state().deeds[1].buildings, 0);
  EXPECT_EQ(t.vm.clock.waits, (std::vector<long>{4000}));
  EXPECT_TRUE(invariantsHold(t.game));
}

// The F4 key refuses the computer's seat, but the voluntary mode still works for it.
TEST(VoluntaryMode, OnTheComputersSeatItMortgagesItsFirstUnmarkedDeedEachTime) {
  TestGame t;
  t.seats({"ANN", "PC"}).owns(2, {1, 3, 5, 15});
  t.state().soundOn = 0;
  analyzeEverySeat(t.game);
  t.state().currentPlayer = 2;
  t.keys({"Y", "Y", "N"});
  const WatchedRun run = runWatchingPauses(t, raiseVoluntarily);
  EXPECT_FALSE(run.keysRanOut);
  const GameState& s = t.state();
  EXPECT_EQ(s.currentPlayer, 2);
  EXPECT_EQ(s.players[2].cash, 1700);
  EXPECT_EQ(s.deeds[5].ownerCode, 22);
  EXPECT_EQ(s.deeds[15].ownerCode, 22);
  EXPECT_EQ(s.deeds[1].ownerCode, 12);  // its complete group is left alone
  EXPECT_EQ(s.deeds[3].ownerCode, 12);
  // Each of the three rounds: its first line held, each mortgage held with the deed named,
  // and the pause before the question that follows.
  std::vector<std::string> held;
  for (const SeenPause& pause : run.pauses) {
    if (pause.units != 1000L * s.displayTimeFactor) continue;
    const std::string& area = pause.messageArea;
    EXPECT_TRUE(contains(area, "OK... I GUESS I'LL HAVE TO SELL..")) << area;
    std::string told;
    if (contains(area, "I'LL MORTGAGE...")) {
      for (const char* name : {"READING RAILROAD", "PENNSYLVANIA RAILROAD"}) {
        if (contains(area, name)) told = name;
      }
      EXPECT_TRUE(contains(area, "FOR  $100")) << area;
    }
    held.push_back(told);
  }
  EXPECT_EQ(held,
            (std::vector<std::string>{"", "READING RAILROAD", "", "PENNSYLVANIA RAILROAD", ""}));
  EXPECT_TRUE(invariantsHold(t.game));
}

// After a bankruptcy the seat that took the bankrupt's place has the next turn; when the
// bankrupt sat last, seat 1 has it.
TEST(TurnAfterBankruptcy, TheSeatThatMovesIntoThePlacePlaysNext) {
  struct Case {
    const char* what;
    int bankrupt;
    bool computerLast;
    int d1, d2;
    bool duringRent;  // raiseCash ran from the rent payment, before endTurn
    const char* next;
    int seat;
  };
  const Case cases[] = {
      {"middle seat, at the end of the move", 2, false, 2, 3, false, "CAL  ", 2},
      {"middle seat, after a double", 2, false, 4, 4, false, "CAL  ", 2},
      {"middle seat, during the rent", 2, false, 2, 3, true, "CAL  ", 2},
      {"last seat, at the end of the move", 3, false, 2, 3, false, "ANN  ", 1},
      {"last seat, after a double", 3, false, 5, 5, false, "ANN  ", 1},
      {"last seat, during the rent", 3, false, 1, 2, true, "ANN  ", 1},
      {"the computer moves into the place", 2, true, 2, 3, false, "PC", 2},
      {"the computer moves in, during the rent", 2, true, 2, 3, true, "PC", 2},
  };
  for (const Case& c : cases) {
    TestGame t;
    if (c.computerLast) {
      t.seats({"ANN", "BOB", "PC"});
    } else {
      t.seats({"ANN", "BOB", "CAL"});
    }
    t.state().soundOn = 0;
    t.cash(c.bankrupt, -75);
    landedOn(t, c.bankrupt, 4);
    t.state().die1 = c.d1;
    t.state().die2 = c.d2;
    t.state().lastThrower = c.bankrupt;
    t.state().doublesCount = c.d1 == c.d2 ? 1 : 0;
    t.keys({" "});  // a human's end-of-turn prompt
    const bool waited = t.runUntilKeysRunOut([&](Game& g) {
      if (c.duringRent) raiseCash(g, RaiseMode::debt);
      endTurn(g);
      finishTurn(g);
    });
    EXPECT_FALSE(waited) << c.what;
    const GameState& s = t.state();
    EXPECT_EQ(s.seatCount, 2) << c.what;
    EXPECT_EQ(s.currentPlayer, c.seat) << c.what;
    EXPECT_EQ(s.players[s.currentPlayer].name, c.next) << c.what;
    EXPECT_EQ(s.doublesCount, 0) << c.what;  // the bankrupt's doubles are not carried over
    EXPECT_TRUE(invariantsHold(t.game)) << c.what;
  }
}

}  // namespace
}  // namespace valdo::test
