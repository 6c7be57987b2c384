#include "turn/dice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/main_loop.h"
#include "support/harness.h"
#include "views/listing.h"

namespace valdo::test {
namespace {

TEST(ThrowDice, OnlyTheFifthTumbleCountsAndTenNumbersAreDrawn) {
  TestGame t;
  t.seats({"ANN", "PC"});
  t.randoms({0.0, 0.0, 0.2, 0.2, 0.4, 0.4, 0.6, 0.6, 0.99, 0.5});
  throwDice(t.game);
  EXPECT_EQ(t.state().thrownDie1, 6);
  EXPECT_EQ(t.state().thrownDie2, 4);
  EXPECT_EQ(t.vm.random.draws, 10);
  // Ten tumble tones with sound on, none with it off.
  EXPECT_EQ(t.vm.speaker.tones.size(), 10u);
  EXPECT_EQ(t.vm.speaker.tones[0], (ToneRecord{500, 0.1, false}));
  // The faces on the screen: six pips in the first frame, four in the second.
  EXPECT_EQ(t.textAt(0, 3, 29, 9), "┌───────┐");
  EXPECT_EQ(t.textAt(0, 4, 29, 9), "│ ■   ■ │");
  EXPECT_EQ(t.textAt(0, 5, 29, 9), "│ ■   ■ │");
  EXPECT_EQ(t.textAt(0, 10, 29, 9), "│       │");
  EXPECT_EQ(t.textAt(0, 12, 29, 9), "└───────┘");
  t.state().soundOn = 0;
  t.vm.speaker.tones.clear();
  throwDice(t.game);
  EXPECT_TRUE(t.vm.speaker.tones.empty());
}

struct GoCase {
  int from;
  int d1, d2;
  int to;
  int salary;
};

TEST(MoveToken, PaysTheSalaryOnArrivalAtGo) {
  const GoCase cases[] = {
      {35, 2, 3, 40, 200},  // landing exactly on GO pays
      {38, 2, 3, 3, 200},   // passing GO pays once
      {40, 1, 3, 4, 0},     // starting on GO pays nothing
      {28, 6, 6, 40, 200}, {1, 1, 2, 4, 0},
  };
  for (const auto& c : cases) {
    TestGame t;
    t.seats({"ANN", "PC"}).at(1, c.from);
    t.state().options.set(1, "N");
    t.dice(c.d1, c.d2);
    EXPECT_TRUE(t.runUntilKeysRunOut(playOneTurn));  // waits at the end-of-turn prompt
    const Player& p = t.state().players[1];
    EXPECT_EQ(p.position, c.to) << c.from;
    EXPECT_EQ(p.cash, 1500 + c.salary) << c.from;
    EXPECT_EQ(t.state().tokenAt[c.to][1], 1);
    EXPECT_EQ(t.state().tokenAt[c.from][1], c.from == c.to ? 1 : 0);
    EXPECT_EQ(t.state().diceTotal, c.d1 + c.d2);
    // Landing elsewhere than on GO asks its question (purchase, income tax) first.
    if (c.to == 40) {
      EXPECT_EQ(t.row(0, 22).substr(0, 25), "PRESS ANY KEY TO CONTINUE");
    }
  }
}

TEST(MoveToken, PauseAtGoStopsAHumanUnlessTheOptionIsExactlyN) {
  for (const char* option : {"Y", "n", "x"}) {
    TestGame t;
    t.seats({"ANN", "PC"}).at(1, 38);
    t.state().options.set(1, option);
    t.dice(1, 1);
    // The script ends at the GO stop: the salary is not paid until a key is pressed.
    EXPECT_TRUE(t.runUntilKeysRunOut(playOneTurn));
    EXPECT_EQ(t.textAt(0, 17, 1, 28), "PASSING GO..    COLLECT $200") << option;
    EXPECT_EQ(t.textAt(0, 18, 1, 25), "PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(t.state().players[1].cash, 1500);
    EXPECT_EQ(t.state().currentSquare, 40);
  }
  TestGame t;
  t.seats({"ANN", "PC"}).at(1, 38);
  t.dice(1, 2).keys({" "});
  EXPECT_TRUE(t.runUntilKeysRunOut(playOneTurn));
  EXPECT_EQ(t.state().players[1].cash, 1700);
  EXPECT_EQ(t.state().players[1].position, 1);
  EXPECT_TRUE(t.game.screen.lastKey().empty());
}

TEST(MoveToken, TheComputerIsNeverStoppedAtGo) {
  TestGame t;
  t.seats({"ANN", "PC"}).at(2, 38);
  t.state().currentPlayer = 2;
  t.dice(1, 2);
  // The computer's turn passes to the human, whose idle loop is not entered here.
  EXPECT_FALSE(t.runUntilKeysRunOut(playOneTurn));
  EXPECT_EQ(t.state().players[2].cash, 1700 - 60);  // the salary, then it buys square 1
  EXPECT_EQ(t.state().players[2].position, 1);
  EXPECT_EQ(t.state().currentPlayer, 1);
}

TEST(Doubles, ThirdDoubleInARowGoesToJailWithoutMoving) {
  TestGame t;
  t.seats({"ANN", "PC"}).at(1, 35);
  t.state().currentSquare = 35;
  t.state().lastThrower = 1;
  t.state().doublesCount = 2;
  t.dice(4, 4).keys({" "});
  EXPECT_FALSE(t.runUntilKeysRunOut(playOneTurn));
  const Player& p = t.state().players[1];
  EXPECT_EQ(p.position, 10);
  EXPECT_EQ(p.inJail, 1);
  EXPECT_EQ(p.jailThrows, 0);
  EXPECT_EQ(p.cash, 1500);  // no salary although the throw would have passed GO
  EXPECT_EQ(t.state().tokenAt[35][1], 0);
  EXPECT_EQ(t.state().tokenAt[10][1], 1);
  EXPECT_EQ(t.state().doublesCount, 0);
  EXPECT_EQ(t.state().currentPlayer, 2);  // the turn passed
}

TEST(Doubles, ADoubleKeepsTheTurnAndCountsOnlyInARow) {
  TestGame t;
  t.seats({"ANN", "PC"});
  t.state().options.set(1, "N");
  t.dice(2, 2).keys({"Y", " "});  // pays the income tax of square 4
  EXPECT_FALSE(t.runUntilKeysRunOut(playOneTurn));
  EXPECT_EQ(t.state().currentPlayer, 1);
  EXPECT_EQ(t.state().doublesCount, 1);
  EXPECT_EQ(t.state().players[1].position, 4);
  t.dice(1, 2).randoms({0.2}).keys({" "});  // chance card 4 on square 7: a dividend
  EXPECT_FALSE(t.runUntilKeysRunOut(playOneTurn));
  EXPECT_EQ(t.state().doublesCount, 0);
  EXPECT_EQ(t.state().currentPlayer, 2);
  // Another seat's throw starts the count again.
  t.state().currentPlayer = 1;
  t.state().doublesCount = 2;
  t.state().lastThrower = 2;
  t.dice(3, 3).keys({"N", " "});  // declines square 13
  EXPECT_FALSE(t.runUntilKeysRunOut(playOneTurn));
  EXPECT_EQ(t.state().doublesCount, 1);
  EXPECT_EQ(t.state().players[1].inJail, 0);
}

TEST(EndOfTurnPrompt, ExtendedKeysShowThePromptAgainAndAnOrdinaryKeyPassesTheTurn) {
  TestGame t;
  t.seats({"ANN", "BOB"});
  t.state().lastMover = 1;
  t.state().lastSquare = 40;
  t.state().die1 = 1;
  t.state().die2 = 2;
  t.keys({F(4), F(9), F(10), F(1), CtrlF1(), "\x1b", "\r"});  // Esc leaves the options
  EXPECT_FALSE(t.runUntilKeysRunOut(finishTurn));
  EXPECT_EQ(t.state().currentPlayer, 2);
  EXPECT_EQ(t.state().soundOn, 1);  // F9 does nothing here
  // The prompt beeps each time it is shown, F4 (no command here) once, the greeting of the next
  // human once more.
  EXPECT_EQ(t.vm.speaker.beeps, 8);
  EXPECT_EQ(t.textAt(0, 17, 1, 3), "OK ");
}

TEST(IdleLoop, NextPlayerHoldsTheComputerUntilF3) {
  TestGame t;
  t.seats({"ANN", "PC"});
  t.keys({F(1)});
  EXPECT_TRUE(t.runUntilKeysRunOut(idleLoop));
  EXPECT_EQ(t.state().currentPlayer, 2);
  EXPECT_EQ(t.state().holdAutoRoll, 1);
  EXPECT_EQ(t.vm.random.draws, 2);  // two idle passes, no throw
  EXPECT_EQ(t.state().players[2].position, 40);

  // F3 rolls for the computer; its turn passes back to the human, who is then waited for.
  t.randoms({0.5}).dice(2, 3).keys({F(3)});  // the idle pass that reads F3 draws first
  EXPECT_TRUE(t.runUntilKeysRunOut(idleLoop));
  EXPECT_EQ(t.state().players[2].position, 5);
  EXPECT_EQ(t.state().holdAutoRoll, 0);
  EXPECT_EQ(t.state().currentPlayer, 1);
}

TEST(IdleLoop, TheComputerRollsByItselfAndIgnoresKeys) {
  TestGame t;
  t.seats({"ANN", "PC"});
  t.state().currentPlayer = 2;
  t.randoms({0.5}).dice(3, 4).randoms({0.2});  // chance card 4 on square 7: a dividend
  t.keys({F(1)});                              // read and discarded by the computer's pass
  EXPECT_TRUE(t.runUntilKeysRunOut(idleLoop));
  EXPECT_EQ(t.state().players[2].position, 7);
  EXPECT_EQ(t.state().currentPlayer, 1);
  EXPECT_EQ(t.state().holdAutoRoll, 0);
  // The card's pause of 1200, the computer's follow-up pause of 1800, then the human's
  // greeting (a beep, no pause).
  EXPECT_EQ(t.vm.clock.waits, (std::vector<long>{2400, 3600}));
  EXPECT_EQ(t.vm.speaker.beeps, 1);
}

TEST(IdleLoop, F2DoesNothingAndF9TogglesSound) {
  TestGame t;
  t.seats({"ANN", "PC"});
  t.keys({F(2), F(9)});
  EXPECT_TRUE(t.runUntilKeysRunOut(idleLoop));
  EXPECT_EQ(t.state().soundOn, 0);
  EXPECT_EQ(t.state().currentPlayer, 1);
  t.keys({F(9)});
  EXPECT_TRUE(t.runUntilKeysRunOut(idleLoop));
  EXPECT_EQ(t.state().soundOn, 1);
}

TEST(PassTurn, LeavingJailByDoublesPassesTheTurn) {
  TestGame t;
  t.seats({"ANN", "BOB", "CY"});
  t.state().lastMover = 2;
  t.state().lastSquare = 16;
  t.state().die1 = t.state().die2 = 4;
  t.state().leftJailByDoubles = 1;
  passTurn(t.game);
  EXPECT_EQ(t.state().currentPlayer, 3);
  EXPECT_EQ(t.state().leftJailByDoubles, 0);
  t.state().players[1].name = " ";  // a seat that left the game is skipped
  t.state().lastMover = 3;
  t.state().die1 = 0;
  passTurn(t.game);
  EXPECT_EQ(t.state().currentPlayer, 2);
}

// Each throw is one line of the story, told before the landing's own lines: who threw what,
// doubles marked, and where the token goes, or why it does not move.
TEST(ThrowStory, OneLinePerThrowNamingWhereItLeads) {
  struct Case {
    const char* seat;  // ANN or PC, seat 1
    int from;
    bool inJail;
    int jailThrows;
    int doublesSoFar;  // thrown by this seat just before
    int d1, d2;
    const char* told;
    const char* next;  // the line the screen shows next, the landing's first ("" for none)
  };
  const Case cases[] = {
      {"ANN", 1, false, 0, 0, 3, 3, "ANN 3+3 DOUBLES TO CHANCE", "PAY POOR TAX"},
      {"PC", 38, false, 0, 0, 1, 1, "PC 1+1 DOUBLES TO GO", ""},
      {"ANN", 5, false, 0, 0, 2, 3, "ANN 2+3 TO JUST VISITING", ""},
      {"ANN", 6, false, 0, 2, 4, 4, "ANN 4+4 DOUBLES, THE THIRD", ""},
      {"ANN", 10, true, 0, 0, 2, 5, "ANN 2+5, STAYS IN JAIL", "IN JAIL.. THROW 1"},
      // The fine is forced.
      {"ANN", 10, true, 2, 0, 2, 5, "ANN 2+5 TO COMMUNITY CHEST", "YOU MUST PAY THE $50 FINE.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    TestGame t;
    t.seats({c.seat, "BOB"}).at(1, c.from);
    GameState& s = t.state();
    s.soundOn = 0;
    s.players[1].inJail = c.inJail ? 1 : 0;
    s.players[1].jailThrows = c.jailThrows;
    s.lastThrower = 1;
    s.doublesCount = c.doublesSoFar;
    drawListing(t.game);
    t.keys({"N"});  // no fine paid before the throw
    t.dice(c.d1, c.d2);
    t.runUntilKeysRunOut(playTurn);
    std::vector<std::string> told;
    std::string next;
    for (const FeedLine& line : t.game.screen.feed().lines()) {
      if (line.logOnly) {
        told.push_back(line.text);
      } else if (!told.empty() && next.empty()) {
        next = line.text;
      }
    }
    EXPECT_EQ(told, std::vector<std::string>{c.told});
    EXPECT_EQ(next, c.next);
  }
}

}  // namespace
}  // namespace valdo::test
