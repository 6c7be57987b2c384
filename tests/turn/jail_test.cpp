/*
 * Checks the ways out of jail in two stages: the offer of card or fine before the throw, and the
 * throw itself when the seat is still inside. The offer and the computer's choice are called
 * directly, while the throw rules run through a whole playOneTurn, so moving, landing and passing
 * the turn are checked too. Keys and random numbers are scripted in the exact order the game reads
 * them. Cases that must see a message after it has been cleared run on a WatchedGame, the others
 * read the final screen of a TestGame.
 */
#include "turn/jail.h"

#include <gtest/gtest.h>

#include <vector>

#include "flow/main_loop.h"
#include "support/landing_fixture.h"
#include "support/watched_game.h"

namespace valdo::test {
namespace {

// Seat `seat` in jail, its turn under way.
void putInJail(GameState& s, int seat, int jailThrows = 0) {
  // Must come before the new position is set, because the old position tells which square still
  // holds the token.
  s.tokenAt[s.players[seat].position][seat] = 0;
  s.players[seat].position = kJail;
  s.tokenAt[kJail][seat] = seat;
  s.players[seat].inJail = 1;
  s.players[seat].jailThrows = jailThrows;
  s.currentPlayer = seat;
  s.currentSquare = kJail;
}

// One offer to a human: cards, cash and keys go in, the rest is expected afterwards. An
// inJailAfter of 1 means that everything on offer was refused and the seat still has to throw.
struct ReleaseCase {
  const char* what;
  int cards;
  int cash;
  std::vector<std::string> keys;
  int cardsAfter;
  int cashAfter;
  int inJailAfter;
  int beeps;
};

TEST(OfferJailRelease, TheHumansCardAndFine) {
  const ReleaseCase cases[] = {
      {"uses one card of two and keeps one", 2, 1500, {"Y"}, 1, 1500, 0, 0},
      {"refuses the card, pays the fine", 1, 1500, {"N", "Y"}, 1, 1450, 0, 0},
      {"refuses both and throws", 1, 1500, {"N", "N"}, 1, 1500, 1, 0},
      {"no card: only the fine is asked", 0, 1500, {"y"}, 0, 1450, 0, 0},
      {"the fine without the cash", 0, 30, {"Y"}, 0, -20, 0, 0},
      {"wrong keys beep, F4 too", 1, 1500, {"x", F(4), "n", "\r", "N"}, 1, 1500, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.seats({"ANN", "PC"}).cash(1, c.cash);
    putInJail(t.state(), 1);
    t.state().players[1].jailCards = c.cards;
    for (const auto& k : c.keys) t.keys({k});
    // False means the offer ended by itself, without wanting a key beyond the scripted ones.
    EXPECT_FALSE(t.runUntilKeysRunOut(offerJailRelease));
    const Player& p = t.state().players[1];
    EXPECT_EQ(p.jailCards, c.cardsAfter);
    EXPECT_EQ(p.cash, c.cashAfter);
    EXPECT_EQ(p.inJail, c.inJailAfter);
    // The fine goes to the pot, which starts at 500: cash 30 falling to -20 makes it 550. Using a
    // card leaves it at 500.
    EXPECT_EQ(t.state().freeParkingPot, 500 + (c.cash - c.cashAfter));
    // In the last case x, F4 and Enter beep while the lower-case n counts as an answer, hence 3.
    EXPECT_EQ(t.vm.speaker.beeps, c.beeps);
    // The questions are cleared away once answered.
    EXPECT_EQ(line(t, 17), "");
    EXPECT_EQ(line(t, 18), "");
  }
}

TEST(OfferJailRelease, TheQuestionsAtTheirRows) {
  TestGame t;
  t.seats({"ANN", "PC"});
  putInJail(t.state(), 1);
  t.state().players[1].jailCards = 1;
  // With no key scripted the run stops inside the first question, which leaves its text on the
  // screen to be read.
  EXPECT_TRUE(t.runUntilKeysRunOut(offerJailRelease));
  EXPECT_EQ(line(t, 17), "DO YOU WISH TO USE YOUR");
  EXPECT_EQ(line(t, 18), "GET OUT OF JAIL FREE CARD..");
  t.keys({"N"});
  // Every run starts the offer from the beginning, so a single N answers the card question and the
  // run stops at the fine.
  EXPECT_TRUE(t.runUntilKeysRunOut(offerJailRelease));  // asked the card again, then the fine
  t.keys({"N"});
  EXPECT_TRUE(t.runUntilKeysRunOut(offerJailRelease));
  EXPECT_EQ(line(t, 17), "DO YOU WISH TO PAY THE $50 FINE");
  EXPECT_EQ(line(t, 18), "TO GET OUT OF JAIL...");
  EXPECT_EQ(line(t, 19), "");
}

// The computer's holding, the houses left in the bank and the number drawn, with the decision they
// must give. The cases sit in pairs on both sides of a limit: 13 deeds against 14 with two seats,
// 5 against 6 with five (28 / 5 is 5.6), 17 houses left against 16, and 0.89 against 0.9 drawn.
struct LeaveCase {
  int seats;
  int deeds;
  int housesLeft;
  double r;
  bool leaves;
};

TEST(WantsToLeaveJail, FewerThanItsShareOfDeedsAndLittleBuilt) {
  const LeaveCase cases[] = {
      {2, 13, 20, 0.5, true},  {2, 13, 20, 0.89, true},
      {2, 13, 20, 0.9, false}, {2, 14, 20, 0.0, false},  // 28 / 2 deeds is its share
      {2, 13, 17, 0.0, true},  {2, 13, 16, 0.0, false},
      {3, 9, 32, 0.0, true},  // 9 is less than 9 1/3
      {3, 10, 32, 0.0, false}, {5, 5, 32, 0.0, true},
      {5, 6, 32, 0.0, false},
  };
  for (const auto& c : cases) {
    TestGame t;
    if (c.seats == 2) t.seats({"ANN", "PC"});
    if (c.seats == 3) t.seats({"ANN", "BOB", "PC"});
    if (c.seats == 5) t.seats({"ANN", "BOB", "CY", "DI", "PC"});
    // The computer has the last seat in each line-up, so its seat number equals the number of
    // seats.
    const int pc = c.seats;
    t.state().currentPlayer = pc;
    t.state().players[pc].propertyCount = c.deeds;
    t.state().bank.housesLeft = c.housesLeft;
    t.randoms({c.r});
    EXPECT_EQ(wantsToLeaveJail(t.game), c.leaves)
        << c.seats << " seats, " << c.deeds << " deeds, " << c.housesLeft << " houses, r " << c.r;
    // The number is drawn even when the deeds or houses already rule out leaving. Scripts for
    // whole turns depend on this: a decision that skipped its draw would shift every later number.
    EXPECT_EQ(t.vm.random.draws, 1);  // one number for every decision
  }
}

TEST(OfferJailRelease, TheComputersDecisions) {
  // With a card and early in the game it uses the card and is asked nothing more.
  {
    TestGame wSetup;
    wSetup.seats({"ANN", "PC"});
    // The watched game takes its copy of the state here, so the seats have to be set up before it
    // and later changes go through w.state(). Random numbers and keys still go to the machine of
    // wSetup.
    WatchedGame w(wSetup);
    putInJail(w.state(), 2);
    w.state().players[2].jailCards = 2;
    wSetup.vm.random.push({0.5});
    w.game.screen.clearMessageArea();
    offerJailRelease(w.game);
    EXPECT_EQ(w.state().players[2].jailCards, 1);
    EXPECT_EQ(w.state().players[2].inJail, 0);
    EXPECT_EQ(w.state().players[2].cash, 1500);
    // One draw shows that using the card ended the offer; a decision about the fine would have
    // drawn a second number.
    EXPECT_EQ(wSetup.vm.random.draws, 1);
    EXPECT_EQ(wSetup.vm.clock.waits, (std::vector<long>{3600}));
    EXPECT_TRUE(w.saw(17, "I'LL USE MY GET OUT OF JAIL CARD"));
  }
  // Late in the game it keeps the card, decides afresh about the fine, and stays.
  {
    TestGame wSetup;
    wSetup.seats({"ANN", "PC"});
    WatchedGame w(wSetup);
    putInJail(w.state(), 2);
    w.state().players[2].jailCards = 1;
    w.state().players[2].propertyCount = 14;
    // No number is scripted because none could change the outcome: 14 deeds is not less than 28 /
    // 2, so both decisions are to stay.
    offerJailRelease(w.game);
    EXPECT_EQ(w.state().players[2].jailCards, 1);
    EXPECT_EQ(w.state().players[2].inJail, 1);
    EXPECT_EQ(w.state().players[2].cash, 1500);
    EXPECT_EQ(wSetup.vm.random.draws, 2);
    EXPECT_EQ(wSetup.vm.clock.waits, (std::vector<long>{3600, 3600}));
  }
  // Without a card: the fine.
  {
    TestGame wSetup;
    wSetup.seats({"ANN", "PC"});
    WatchedGame w(wSetup);
    putInJail(w.state(), 2);
    wSetup.vm.random.push({0.1});
    w.game.screen.clearMessageArea();
    offerJailRelease(w.game);
    EXPECT_EQ(w.state().players[2].inJail, 0);
    EXPECT_EQ(w.state().players[2].cash, 1450);
    EXPECT_EQ(w.state().freeParkingPot, 550);
    EXPECT_TRUE(w.saw(17, "I'LL PAY $50 AND GET OUT OF JAIL"));
  }
}

// ANN in jail without a card refuses the fine; BOB played last.
TestGame& jailedAnn(TestGame& t, int jailThrows) {
  t.seats({"ANN", "BOB"});
  putInJail(t.state(), 1, jailThrows);
  // Makes ANN's throw the first of her own and not a continuation of an earlier count.
  t.state().lastThrower = 2;
  // Queued first, so keys that a test adds later are read after the fine has been refused.
  t.keys({"N"});
  return t;
}

TEST(JailThrowRule, ADoubleReleasesAndMovesWithoutAnotherThrow) {
  TestGame t;
  jailedAnn(t, 2);
  // Two throws have already failed, so this is the one that would force the fine. The double comes
  // first: 10 + 10 is square 20, and 1500 plus the pot of 500 gives 2000 with no $50 taken.
  t.dice(5, 5).keys({" "});
  EXPECT_FALSE(t.runUntilKeysRunOut(playOneTurn));
  const Player& p = t.state().players[1];
  EXPECT_EQ(p.inJail, 0);
  EXPECT_EQ(p.position, 20);  // Free Parking: the pot as well
  EXPECT_EQ(p.cash, 2000);
  EXPECT_EQ(t.state().tokenAt[10][1], 0);
  EXPECT_EQ(t.vm.random.draws, 10);
  EXPECT_EQ(t.state().currentPlayer, 2);  // the double gives no second throw
  EXPECT_EQ(t.state().leftJailByDoubles, 0);
}

TEST(JailThrowRule, FailedThrowsStayAndThePlayPasses) {
  for (int throwNumber : {1, 2}) {
    TestGame wSetup;
    wSetup.seats({"ANN", "BOB"});
    WatchedGame w(wSetup);
    putInJail(w.state(), 1, throwNumber - 1);
    // The last move of the game, by BOB, was a double.
    w.state().die1 = w.state().die2 = 3;
    w.state().lastThrower = 2;
    w.state().doublesCount = 1;
    wSetup.vm.keyboard.push("N");
    // Four tumbles of two numbers that do not count, then the real dice: floor(6 x 0.05) + 1 is 1
    // and floor(6 x 0.2) + 1 is 2.
    wSetup.vm.random.push({0.99, 0.0, 0.99, 0.0, 0.99, 0.0, 0.99, 0.0, 0.05, 0.2});  // 1 and 2
    wSetup.vm.keyboard.push(" ");
    // Called without runUntilKeysRunOut, so a question beyond the two scripted keys throws
    // KeysExhausted and fails the test.
    playOneTurn(w.game);
    const Player& p = w.state().players[1];
    EXPECT_EQ(p.inJail, 1);
    EXPECT_EQ(p.jailThrows, throwNumber);
    EXPECT_EQ(p.position, 10);
    EXPECT_EQ(p.cash, 1500);
    EXPECT_TRUE(w.saw(17, "IN JAIL.. THROW " + std::to_string(throwNumber)));
    EXPECT_EQ(wSetup.vm.clock.waits, (std::vector<long>{2400}));
    // The 3 and 3 left over from BOB's move must not be taken for a double of ANN's, which would
    // keep the turn with her.
    EXPECT_EQ(w.state().currentPlayer, 2);
    // A failed throw from jail leaves the doubles count alone.
    EXPECT_EQ(w.state().lastThrower, 2);
    EXPECT_EQ(w.state().doublesCount, 1);
  }
}

TEST(JailThrowRule, TheThirdFailedThrowForcesTheFineAndMoves) {
  TestGame t;
  // Less cash than the fine, to show that it is taken all the same: 40 - 50 is -10.
  jailedAnn(t, 2).cash(1, 40);
  t.dice(1, 2);
  // The human is stopped with the forced fine already paid.
  EXPECT_TRUE(t.runUntilKeysRunOut(playOneTurn));
  EXPECT_EQ(line(t, 17), "YOU MUST PAY THE $50 FINE..");
  EXPECT_EQ(line(t, 19), "PRESS ANY KEY TO CONTINUE");
  EXPECT_EQ(t.state().players[1].cash, -10);
  EXPECT_EQ(t.state().freeParkingPot, 550);

  TestGame u;
  jailedAnn(u, 2);
  // The extra key gets past the stop after the fine, and the same throw then moves the token 1 + 2
  // squares from 10 to 13.
  u.dice(1, 2).keys({"x"});
  EXPECT_TRUE(u.runUntilKeysRunOut(playOneTurn));  // at the purchase question of square 13
  const Player& p = u.state().players[1];
  EXPECT_EQ(p.inJail, 0);
  EXPECT_EQ(p.jailThrows, 0);
  EXPECT_EQ(p.position, 13);
  EXPECT_EQ(p.cash, 1450);
  EXPECT_EQ(line(u, 17), "THIS PROPERTY IS FOR SALE...");
}

TEST(JailThrowRule, TheComputersThirdFailedThrowNeedsNoKey) {
  TestGame wSetup;
  wSetup.seats({"ANN", "PC"});
  WatchedGame w(wSetup);
  putInJail(w.state(), 2, 2);
  // With two seats the limit is 14 deeds, so the number drawn for the fine cannot make it leave
  // before the throw.
  w.state().players[2].propertyCount = 14;  // stays in jail by choice
  wSetup.vm.random.push({0.5});             // its decision about the fine
  // The numbers must follow the order of the turn: the decision about the fine, eight for the
  // tumbles, the two dice, then the purchase.
  for (int i = 0; i < 4; ++i) wSetup.vm.random.push({0.99, 0.0});
  wSetup.vm.random.push({dieRoll(2), dieRoll(3)});
  wSetup.vm.random.push({0.5});  // its purchase decision on square 15
  playOneTurn(w.game);
  const Player& p = w.state().players[2];
  EXPECT_EQ(p.inJail, 0);
  EXPECT_EQ(p.position, 15);
  EXPECT_EQ(w.state().ownerOf(15), 2);
  // The forced fine and the price of square 15, reached from 10 with 2 + 3.
  EXPECT_EQ(p.cash, 1500 - 50 - 200);
  EXPECT_FALSE(w.saw(17, "YOU MUST PAY"));
  EXPECT_EQ(w.state().currentPlayer, 1);
}

}  // namespace
}  // namespace valdo::test
