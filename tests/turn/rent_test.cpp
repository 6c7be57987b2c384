/*
 * Lands a seat on an owned square through landOnSquare and checks the cash moved between payer and
 * owner, the rows written from 17 down, and the card marks and keys left over. Most cases set up a
 * small table with TestGame, overwrite deed codes, buildings or jail state directly, place the
 * lander with standOn and queue keys and dice before the landing runs. The landing is expected to
 * finish without asking for a key that was not queued. Seats start with $1500 unless a case sets
 * their cash, so the expected balances are that amount plus or minus the rent.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/flow_control.h"
#include "support/game_ends.h"
#include "support/landing_fixture.h"
#include "turn/land.h"

namespace valdo::test {
namespace {

// BOB (seat 2) owns squares with these codes; ANN (seat 1, $5000) lands on one of them.
struct RentCase {
  const char* what;
  // The units digit is the owning seat; 10 added marks a complete group and 20 added marks a
  // mortgage. So 12 is seat 2 with the group marked, and 22 is seat 2 with the deed mortgaged.
  std::vector<std::pair<int, int>> codes;  // square, ownerCode
  int square;
  // 1 to 4 are houses, 5 is a hotel.
  int buildings;
  // What ANN loses and BOB gains; 0 where the jailed owner may not collect.
  int rent;
  // 1 stands for a card that raises the next railroad rent; tenfoldMark does the same for a
  // utility.
  int doubleMark = 0;
  int tenfoldMark = 0;
  const char* option18 = "N";
  bool ownerInJail = false;
};

// The throw of 3 and 4 makes 7, so one utility costs 4 x 7 = 28 and a pair, or the tenfold card,
// 10 x 7 = 70. A mortgaged deed does not count towards its set: three railroads with one mortgaged
// cost 50, the price of two.
TEST(ChargeRent, ByStreetRailroadAndUtilityState) {
  // The utilities are paid on a fresh throw of 3 and 4.
  const RentCase cases[] = {
      {"plain street", {{39, 2}}, 39, 0, 50},
      {"marked street, unimproved: doubled", {{37, 12}, {39, 12}}, 39, 0, 100},
      {"one house, not doubled", {{37, 12}, {39, 12}}, 39, 1, 200},
      {"two houses", {{37, 12}, {39, 12}}, 39, 2, 600},
      {"three houses", {{37, 12}, {39, 12}}, 39, 3, 1400},
      {"four houses", {{37, 12}, {39, 12}}, 39, 4, 1700},
      {"hotel", {{37, 12}, {39, 12}}, 39, 5, 2000},
      {"group with a mortgaged street", {{37, 22}, {39, 2}}, 39, 0, 50},
      {"one railroad", {{5, 2}}, 5, 0, 25},
      {"two railroads", {{5, 2}, {35, 2}}, 5, 0, 50},
      {"three railroads", {{5, 2}, {15, 2}, {35, 2}}, 35, 0, 100},
      {"four railroads", {{5, 2}, {15, 2}, {25, 2}, {35, 2}}, 25, 0, 200},
      {"three railroads, one mortgaged", {{5, 2}, {15, 2}, {25, 22}}, 15, 0, 50},
      {"two railroads, doubled by the card", {{5, 2}, {15, 2}}, 15, 0, 100, 1},
      {"one utility", {{12, 2}}, 12, 0, 28},
      {"both utilities", {{12, 2}, {28, 2}}, 28, 0, 70},
      {"both, one mortgaged", {{12, 2}, {28, 22}}, 12, 0, 28},
      {"one utility, tenfold by the card", {{28, 2}}, 28, 0, 70, 0, 1},
      {"owner in jail: street", {{39, 2}}, 39, 0, 0, 0, 0, "N", true},
      {"owner in jail: railroad", {{5, 2}}, 5, 0, 0, 1, 0, "N", true},
      {"owner in jail: utility", {{12, 2}, {28, 2}}, 12, 0, 0, 0, 1, "N", true},
      {"owner in jail, option 18 lower-case y", {{39, 2}}, 39, 0, 0, 0, 0, "y", true},
      {"owner in jail, option 18 Y: street", {{39, 2}}, 39, 0, 50, 0, 0, "Y", true},
      {"owner in jail, option 18 Y: railroad", {{5, 2}}, 5, 0, 25, 0, 0, "Y", true},
      {"owner in jail, option 18 Y: utility", {{12, 2}}, 12, 0, 28, 0, 0, "Y", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.seats({"ANN", "BOB", "PC"}).cash(1, 5000);
    for (const auto& [sq, code] : c.codes) {
      t.owns(2, {sq});
      // Set after owns, so that the landing sees exactly the code of the case.
      t.state().deeds[sq].ownerCode = code;
    }
    t.state().deeds[c.square].buildings = c.buildings;
    t.state().doubleRentMark = c.doubleMark;
    t.state().tenfoldRentMark = c.tenfoldMark;
    t.state().options.set(18, c.option18);
    t.state().players[2].inJail = c.ownerInJail ? 1 : 0;
    standOn(t, 1, c.square);
    // Queued for every case, but only a collected utility rent uses them; streets and railroads
    // ask for no key.
    t.keys({F(3)}).dice(3, 4);
    EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));

    const GameState& s = t.state();
    EXPECT_EQ(s.players[1].cash, 5000 - c.rent);
    EXPECT_EQ(s.players[2].cash, 1500 + c.rent);
    // The third seat must stay out of the payment.
    EXPECT_EQ(s.players[3].cash, 1500);
    // Option 18 counts only as a capital Y: with "y" the jailed owner still collects nothing.
    const bool collected = !c.ownerInJail || std::string(c.option18) == "Y";
    // A card mark is used up by the rent it raised, and only by that.
    if (c.square == 5 || c.square == 15 || c.square == 25 || c.square == 35) {
      // The jailed railroad owner starts with the mark at 1 and must still have it at 1
      // afterwards.
      EXPECT_EQ(s.doubleRentMark, collected ? 0 : c.doubleMark);
    }
    if (c.square == 12 || c.square == 28) {
      EXPECT_EQ(s.tenfoldRentMark, collected ? 0 : c.tenfoldMark);
      // No throw when no rent is collected: the F3 key is still waiting.
      EXPECT_EQ(t.vm.keyboard.pending(), collected ? 0u : 1u);
    }
    if (!collected) {
      // Names are padded to five characters, hence the two spaces before the comma.
      EXPECT_EQ(line(t, 17), "SORRY BOB  , YOU ARE");
      EXPECT_EQ(line(t, 18), "IN JAIL... CAN'T COLLECT RENTALS....");
    }
  }
}

TEST(ChargeRent, MessagesOfAStreetOrRailroad) {
  struct Case {
    int payer, owner;
    std::vector<std::string> rows;  // rows 17..19
  };
  const Case cases[] = {
      {1, 2, {"BOB   OWNS BOARDWALK", "YOU OWE BOB     $50", "YOU NOW HAVE $   1450"}},
      {1, 3, {"AH HA.. I OWN BOARDWALK", "YOU OWE ME   $50", "YOU NOW HAVE $   1450"}},
      {3, 2, {"BOB   OWNS BOARDWALK", "I OWE BOB     $50", "I NOW HAVE $   1450"}},
  };
  for (const auto& c : cases) {
    TestGame t;
    t.seats({"ANN", "BOB", "PC"}).owns(c.owner, {39});
    standOn(t, c.payer, 39);
    EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(line(t, 17 + i), c.rows[i]) << c.payer << c.owner;
    EXPECT_EQ(line(t, 20), "");
  }
}

TEST(ChargeRent, AnUnaffordableRentIsPaidInFull) {
  TestGame t;
  t.seats({"ANN", "BOB"}).owns(2, {39}).cash(1, 30);
  standOn(t, 1, 39);
  // With nothing to raise cash from in a game of two, the debt ends the game.
  nextAfter([&] { t.runUntilKeysRunOut(landOnSquare); });
  // ANN has $30 against a rent of $50.
  EXPECT_EQ(t.state().gameOverFlag, "Y");
  // The owner has all of it; the payer's shortfall is the debt handling's to settle.
  EXPECT_EQ(t.state().players[2].cash, 1550);
  EXPECT_EQ(line(t, 18), "YOU OWE BOB     $50");
}

TEST(ChargeRent, UtilityMessagesAndTheFreshThrow) {
  // A human owner, a human payer: every key but F3 is passed over.
  TestGame t;
  t.seats({"ANN", "BOB", "PC"}).owns(2, {12});
  standOn(t, 1, 12);
  // A moving throw that differs from the fresh one: rent taken from it would be 4 x 3 = 12 instead
  // of the expected 4 x 10 = 40.
  t.state().die1 = 1;
  t.state().die2 = 2;
  t.keys({"x", F(1), "Y", F(3)}).dice(5, 5);
  EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
  EXPECT_EQ(line(t, 17), "BOB   OWNS ELECTRIC COMPANY");
  EXPECT_EQ(line(t, 18), "ROLL THE DICE AND PAY BOB");
  EXPECT_EQ(line(t, 19), " 4 TIMES THE VALUE ON THE DICE");
  EXPECT_EQ(line(t, 20), "YOU OWE BOB   $40");
  EXPECT_EQ(line(t, 21), "");  // no cash line
  EXPECT_EQ(t.state().players[1].cash, 1460);
  // Counts the draws of the whole landing, so a second throw would show up here.
  EXPECT_EQ(t.vm.random.draws, 10);
  EXPECT_TRUE(t.game.screen.lastKey().empty());
  // The double on the dice has no say in the turn: die1 and die2 keep the moving throw.
  EXPECT_EQ(t.state().thrownDie1, 5);
  EXPECT_EQ(t.state().die1, 1);
  EXPECT_EQ(t.state().die2, 2);

  // The computer as owner.
  TestGame u;
  u.seats({"ANN", "PC"}).owns(2, {12, 28});
  standOn(u, 1, 28);
  u.keys({F(3)}).dice(1, 2);
  EXPECT_FALSE(u.runUntilKeysRunOut(landOnSquare));
  // Dots and spacing differ from the street and railroad rows (AH HA... here, AH HA.. there), so
  // the expected texts cannot be shared.
  EXPECT_EQ(line(u, 17), "AH HA...  I OWN WATER WORKS");
  EXPECT_EQ(line(u, 18), "ROLL THE DICE AND PAY ME");
  EXPECT_EQ(line(u, 19), "10 TIMES THE VALUE ON THE DICE");
  EXPECT_EQ(line(u, 20), "YOU OWE ME  $30");

  // The computer as payer throws at once, discarding one waiting key.
  TestGame v;
  v.seats({"ANN", "PC"}).owns(1, {28});
  standOn(v, 2, 28);
  v.keys({"x", "z"}).dice(6, 6);
  EXPECT_FALSE(v.runUntilKeysRunOut(landOnSquare));
  EXPECT_EQ(line(v, 17), "ANN   OWNS WATER WORKS");
  EXPECT_EQ(line(v, 18), "ROLL THE DICE AND PAY ANN");
  EXPECT_EQ(line(v, 20), "I OWE ANN   $48");
  // Only the x was discarded; the z is still waiting. The rent is 4 x 12 = 48.
  EXPECT_EQ(v.vm.keyboard.pending(), 1u);
  EXPECT_EQ(v.state().players[2].cash, 1452);
  EXPECT_EQ(v.state().players[1].cash, 1548);
}

// On its own marked street the computer gloats only with at least four houses and at least $800;
// $799 or three houses gives the plain safe message. An unmarked street has its own row, and being
// in jail does not change it.
TEST(ChargeRent, OwnSquaresAndAnOwnerInJail) {
  struct Case {
    const char* what;
    int lander;
    int code;  // of square 39 (and 37)
    int buildings;
    int cash;
    int ownerInJail;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"computer, unmarked", 2, 2, 0, 1500, 0, {"I OWN IT..."}},
      {"computer, four houses, $800", 2, 12, 4, 800, 0, {"I'M IN THE MONEEEY..."}},
      {"computer, hotel, $800", 2, 12, 5, 800, 0, {"I'M IN THE MONEEEY..."}},
      {"computer, hotel, $799", 2, 12, 5, 799, 0, {"I'M SAFE...  IT'S MINE..."}},
      {"computer, three houses", 2, 12, 3, 5000, 0, {"I'M SAFE...  IT'S MINE..."}},
      {"computer in jail on its own", 2, 2, 0, 1500, 1, {"I OWN IT..."}},
      {"human, unmarked", 1, 1, 0, 1500, 0, {"YOU'RE SAFE...  IT'S YOURS..."}},
      {"human, marked", 1, 11, 2, 1500, 0, {"YOU'RE SAFE...  IT'S YOURS..."}},
      {"computer owner in jail",
       1,
       2,
       0,
       1500,
       1,
       {"WHAT A BUMMER....   I AM", "IN JAIL... CAN'T COLLECT RENTALS...."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.seats({"ANN", "PC"}).cash(c.lander, c.cash);
    // The units digit of the code: 12 gives seat 2, 11 gives seat 1.
    const int owner = c.code % 10;
    t.owns(owner, {37, 39});
    // Both streets of the group get the same code, so the mark is consistent across it.
    t.state().deeds[37].ownerCode = t.state().deeds[39].ownerCode = c.code;
    t.state().deeds[39].buildings = c.buildings;
    t.state().players[owner].inJail = c.ownerInJail;
    standOn(t, c.lander, 39);
    EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
    EXPECT_EQ(t.state().players[1].cash, c.lander == 1 ? c.cash : 1500);
    EXPECT_EQ(t.state().players[2].cash, c.lander == 2 ? c.cash : 1500);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(line(t, 17 + static_cast<int>(i)), c.rows[i]);
    }
    // The row after the last expected one must be blank, which catches a message that runs on.
    EXPECT_EQ(line(t, 17 + static_cast<int>(c.rows.size())), "");
  }
}

// The owner sees the same row as a visitor and not an own-square message, so the mortgage has to
// be decided before ownership. The double mark is set to show that it brings no rent back.
TEST(MortgagedProperty, NobodyPaysNotEvenTheOwner) {
  for (int lander : {1, 2}) {
    TestGame t;
    t.seats({"ANN", "PC"}).owns(2, {5, 15});
    t.state().deeds[5].ownerCode = 22;
    t.state().doubleRentMark = 1;
    standOn(t, lander, 5);
    EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
    EXPECT_EQ(line(t, 17), "MORTGAGED PROPERTY");
    EXPECT_EQ(t.state().players[1].cash, 1500);
    EXPECT_EQ(t.state().players[2].cash, 1500);
  }
}

}  // namespace
}  // namespace valdo::test
