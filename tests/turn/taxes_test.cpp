#include <gtest/gtest.h>

#include <vector>

#include "files/saved_game_format.h"
#include "support/landing_fixture.h"
#include "turn/dice.h"
#include "turn/land.h"

namespace valdo::test {
namespace {

constexpr int kIncomeTax = 4;
constexpr int kLuxuryTax = 38;
constexpr int kFreeParking = 20;
constexpr int kGoToJail = 30;

struct IncomeTaxCase {
  const char* what;
  int seat;  // 1 ANN, 2 PC
  const char* key;
  int cash;
  bool withDeeds;  // Boardwalk with 2 houses (and Park Place), Reading mortgaged
  int tax;
  const char* message;  // the row after the question (human) or row 17 (computer)
  const char* cashLine;
};

TEST(IncomeTax, TwoHundredOrTenPercent) {
  // With the deeds the worth is cash + 350 + 400 + 2 x 200 + 200 = cash + 1350: prices and
  // buildings at cost, the mortgage not deducted.
  const IncomeTaxCase cases[] = {
      {"human pays $200", 1, "Y", 1500, false, 200, "", "YOU NOW HAVE   $1300"},
      {"human refuses", 1, "N", 1500, false, 150, "YOU OWE    $150 IN INCOME TAX",
       "YOU NOW HAVE   $1350"},
      {"any other key is the ten percent", 1, "\r", 1500, false, 150,
       "YOU OWE    $150 IN INCOME TAX", "YOU NOW HAVE   $1350"},
      {"a half rounds up", 1, "N", 1505, false, 151, "YOU OWE    $151 IN INCOME TAX",
       "YOU NOW HAVE   $1354"},
      {"the worth counts deeds", 1, "N", 650, true, 200, "YOU OWE    $200 IN INCOME TAX",
       "YOU NOW HAVE    $450"},
      {"a negative worth owes nothing", 1, "N", -100, false, 0, "YOU OWE      $0 IN INCOME TAX",
       "YOU NOW HAVE   -$100"},
      {"computer at exactly 2000", 2, "", 2000, false, 200, "I'LL PAY THE TAX OF $ 200",
       "I NOW HAVE $   1800"},
      {"computer above 2000", 2, "", 2005, false, 200, "I'LL PAY THE $200", "I NOW HAVE $   1805"},
      {"computer, little worth", 2, "", 1000, false, 100, "I'LL PAY THE TAX OF $ 100",
       "I NOW HAVE $    900"},
      {"computer with deeds", 2, "", 645, true, 200, "I'LL PAY THE TAX OF $ 200",
       "I NOW HAVE $    445"},
      {"computer with deeds above 2000", 2, "", 656, true, 200, "I'LL PAY THE $200",
       "I NOW HAVE $    456"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.seats({"ANN", "PC"}).cash(c.seat, c.cash);
    if (c.withDeeds) {
      t.owns(c.seat, {5, 37, 39});
      t.state().deeds[37].ownerCode = t.state().deeds[39].ownerCode = c.seat + 10;
      t.state().deeds[39].buildings = 2;
      t.state().deeds[5].ownerCode = c.seat + 20;
    }
    standOn(t, c.seat, kIncomeTax);
    if (*c.key) t.keys({c.key});
    EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
    EXPECT_EQ(t.state().players[c.seat].cash, c.cash - c.tax);
    EXPECT_EQ(t.state().freeParkingPot, 500 + c.tax);
    if (c.seat == 1) {
      EXPECT_EQ(line(t, 17), "DO YOU WANT TO PAY $200..");
      EXPECT_EQ(line(t, 18), c.message);
    } else {
      EXPECT_EQ(line(t, 17), c.message);
    }
    EXPECT_EQ(line(t, 22), c.cashLine);
    EXPECT_EQ(t.vm.clock.waits, (std::vector<long>{1200 * 2}));
  }
}

TEST(LuxuryTax, SeventyFiveIntoThePot) {
  for (int seat : {1, 2}) {
    TestGame t;
    t.seats({"ANN", "PC"});
    standOn(t, seat, kLuxuryTax);
    EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
    EXPECT_EQ(line(t, 17), seat == 1 ? "THAT'S $75 FOR FREE PARKING..." : "AUGH...  TAXES...");
    EXPECT_EQ(t.state().players[seat].cash, 1425);
    EXPECT_EQ(t.state().freeParkingPot, 575);
  }
}

TEST(FreeParking, TheWholePotIsCollectedAndReset) {
  TestGame t;
  t.seats({"ANN", "BOB", "PC"});
  // Taxes of two seats go into the pot of 500 ...
  standOn(t, 1, kLuxuryTax);
  t.runUntilKeysRunOut(landOnSquare);
  standOn(t, 3, kIncomeTax);
  t.runUntilKeysRunOut(landOnSquare);
  EXPECT_EQ(t.state().freeParkingPot, 500 + 75 + 150);
  // ... and a third collects all of it; the pot starts again at option 17.
  t.state().options.set(17, "250.5");
  standOn(t, 2, kFreeParking);
  t.vm.speaker.tones.clear();
  EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
  EXPECT_EQ(t.state().players[2].cash, 1500 + 725);
  EXPECT_EQ(t.state().freeParkingPot, 251);
  EXPECT_EQ(line(t, 17), "RICH... RICH... RICH...");
  EXPECT_EQ(line(t, 18), "         $725");

  // Three rising sweeps of 0.25 tick, already playing in the background.
  const auto& tones = t.vm.speaker.tones;
  ASSERT_EQ(tones.size(), 3u * 101u);
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i], (ToneRecord{400.0 + static_cast<double>(i % 101), 0.25, true})) << i;
  }
  // From now on, for the rest of the run, every tone plays in the background.
  throwDice(t.game);
  EXPECT_TRUE(t.vm.speaker.tones.back().background);
}

TEST(FreeParking, WithSoundOffNoSweepButBackgroundAllTheSame) {
  TestGame t;
  t.seats({"ANN", "PC"});
  t.state().soundOn = 0;
  t.state().freeParkingPot = 0;
  standOn(t, 1, kFreeParking);
  EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
  EXPECT_TRUE(t.vm.speaker.tones.empty());
  EXPECT_TRUE(t.vm.speaker.background());
  EXPECT_EQ(line(t, 18), "           $0");
  EXPECT_EQ(t.state().players[1].cash, 1500);
  EXPECT_EQ(t.state().freeParkingPot, 500);
}

// A replenish value typed far beyond what money can reach, after the first throw: the pot and
// the cash that collects it stop at the largest amount, taxes paid into a full pot vanish, and
// the game saved in that state reads back as it was.
TEST(FreeParking, APotAtItsLimitIsCollectedPaidIntoAndSaved) {
  TestGame t;
  t.seats({"ANN", "BOB", "PC"});
  t.state().soundOn = 0;
  t.state().options.set(17, "99999999999");
  standOn(t, 1, kFreeParking);
  t.runUntilKeysRunOut(landOnSquare);
  EXPECT_EQ(t.state().players[1].cash, 1500 + 500);
  EXPECT_EQ(t.state().freeParkingPot, 32767);  // the replenish value as the game reads it

  t.state().freeParkingPot = kLargestAmount - 10;
  standOn(t, 2, kLuxuryTax);
  t.runUntilKeysRunOut(landOnSquare);
  EXPECT_EQ(t.state().players[2].cash, 1500 - 75);
  EXPECT_EQ(t.state().freeParkingPot, kLargestAmount);
  standOn(t, 3, kFreeParking);
  t.runUntilKeysRunOut(landOnSquare);
  EXPECT_EQ(t.state().players[3].cash, kLargestAmount);
  EXPECT_EQ(line(t, 18), "    $99999999");

  TestGame back;
  back.seats({});
  ASSERT_FALSE(readSavedGame(writeSavedGame(t.state()), back.game.tables, back.state()));
  EXPECT_EQ(back.state().players[3].cash, kLargestAmount);
  EXPECT_EQ(back.state().freeParkingPot, 32767);
}

TEST(GoToJail, StraightToJailWithoutSalary) {
  struct Case {
    int seat;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {1, {"GO DIRECTLY TO JAIL...", ""}},
      {2, {"I'M NOT WORRIED...", "ITS JUST TEMPORARY..."}},
  };
  for (const auto& c : cases) {
    TestGame t;
    t.seats({"ANN", "PC"});
    standOn(t, c.seat, kGoToJail);
    t.state().players[c.seat].jailThrows = 2;
    t.state().die1 = t.state().die2 = 4;
    EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
    const Player& p = t.state().players[c.seat];
    EXPECT_EQ(p.position, 10);
    EXPECT_EQ(p.inJail, 1);
    EXPECT_EQ(p.jailThrows, 0);
    EXPECT_EQ(p.cash, 1500);
    EXPECT_EQ(t.state().tokenAt[kGoToJail][c.seat], 0);
    EXPECT_EQ(t.state().tokenAt[10][c.seat], c.seat);
    EXPECT_EQ(t.state().die1, 0);  // the double does not keep the turn
    EXPECT_EQ(line(t, 17), c.rows[0]);
    EXPECT_EQ(line(t, 18), c.rows[1]);
    EXPECT_EQ(t.vm.speaker.tones.front(), (ToneRecord{40, 20, false}));
  }
}

}  // namespace
}  // namespace valdo::test
