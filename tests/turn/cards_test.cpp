#include "turn/cards.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "flow/main_loop.h"
#include "support/landing_fixture.h"
#include "support/watched_game.h"
#include "turn/land.h"

namespace valdo::test {
namespace {

// The random number that draws card n (a card is floor(16r) + 1).
double cardDraw(int n) {
  return (n - 1) / 16.0 + 0.01;
}

// The ten draws of a throw showing d1 and d2.
std::vector<double> throwOf(int d1, int d2) {
  std::vector<double> rs;
  for (int i = 0; i < 4; ++i) rs.insert(rs.end(), {0.99, 0.0});
  rs.insert(rs.end(), {dieRoll(d1), dieRoll(d2)});
  return rs;
}

// ANN (seat 1, the drawer) holds two houses on Mediterranean and a hotel on Baltic; BOB
// (seat 2) the Reading and Pennsylvania railroads and the Water Works; CY (seat 3) nothing;
// the computer (seat 4) St. Charles, Illinois and Boardwalk. Everybody has $1500, the pot $500.
void cardTable(TestGame& t) {
  t.seats({"ANN", "BOB", "CY", "PC"});
  t.owns(1, {1, 3}).owns(2, {5, 15, 28}).owns(4, {11, 24, 39});
  t.state().deeds[1].ownerCode = t.state().deeds[3].ownerCode = 11;
  t.state().deeds[1].buildings = 2;
  t.state().deeds[3].buildings = 5;
}

struct CardCase {
  int card;
  int from;  // 2, 17, 33 community chest; 7, 22, 36 chance
  int to;
  std::array<int, 4> cash;  // of the four seats afterwards
  int pot;
  int jailCards;
  const char* landing;  // shown in the message area afterwards
  bool waits = false;   // the landing asks ANN a question
  std::vector<double> more = {};
  std::vector<std::string> keys = {};
};

TEST(DrawCard, EveryCardOfBothDecks) {
  const std::vector<double> utilityThrow = throwOf(3, 4);
  const CardCase cases[] = {
      // Community chest.
      {1, 2, 2, {1450, 1500, 1500, 1500}, 550, 0, "DOCTOR'S FEE"},
      {2, 17, 17, {1650, 1450, 1450, 1450}, 500, 0, "GRAND OPERA OPENING"},
      {3, 33, 33, {1520, 1500, 1500, 1500}, 500, 0, "INCOME TAX REFUND"},
      {4, 2, 2, {1350, 1500, 1500, 1500}, 650, 0, "PAY SCHOOL TAX"},
      {5, 17, 17, {1305, 1500, 1500, 1500}, 500, 0, " 2 HOUSES AT $40 EACH =   $80"},
      {6, 33, 33, {1525, 1500, 1500, 1500}, 500, 0, "RECEIVE FOR SERVICES"},
      {7, 2, 2, {1600, 1500, 1500, 1500}, 500, 0, "LIFE INSURANCE MATURES"},
      {8, 17, 17, {1700, 1500, 1500, 1500}, 500, 0, "BANK ERROR"},
      {9, 33, 33, {1510, 1500, 1500, 1500}, 500, 0, "YOU HAVE WON 2ND PRIZE"},
      {10, 2, 2, {1500, 1500, 1500, 1500}, 500, 1, "OF JAIL FREE"},
      {11, 17, 10, {1500, 1500, 1500, 1500}, 500, 0, "GO DIRECTY TO JAIL"},
      {11, 33, 10, {1500, 1500, 1500, 1500}, 500, 0, "GO DIRECTY TO JAIL"},
      {12, 33, 33, {1400, 1500, 1500, 1500}, 600, 0, "PAY HOSPITAL"},
      {13, 2, 40, {1700, 1500, 1500, 1500}, 500, 0, "AVANCE TO GO"},
      {13, 33, 40, {1700, 1500, 1500, 1500}, 500, 0, "AVANCE TO GO"},
      {14, 17, 17, {1545, 1500, 1500, 1500}, 500, 0, "FROM SALE OF STOCK"},
      {15, 33, 33, {1600, 1500, 1500, 1500}, 500, 0, "XMAS FUND MATURES"},
      {16, 2, 2, {1600, 1500, 1500, 1500}, 500, 0, "YOU INHERIT"},
      // Chance: the nearest utility, owned ones at ten times a fresh throw of 7.
      {1, 7, 12, {1500, 1500, 1500, 1500}, 500, 0, "THIS PROPERTY IS FOR SALE...", true},
      {1,
       22,
       28,
       {1430, 1570, 1500, 1500},
       500,
       0,
       "BOB   OWNS WATER WORKS",
       false,
       utilityThrow,
       {F(3)}},
      {1, 36, 12, {1700, 1500, 1500, 1500}, 500, 0, "THIS PROPERTY IS FOR SALE...", true},
      {2, 7, 39, {1450, 1500, 1500, 1550}, 500, 0, "AH HA.. I OWN BOARDWALK"},
      {2, 36, 39, {1450, 1500, 1500, 1550}, 500, 0, "AH HA.. I OWN BOARDWALK"},
      {3, 7, 11, {1490, 1500, 1500, 1510}, 500, 0, "AH HA.. I OWN ST. CHARLES PLACE"},
      {3, 22, 11, {1690, 1500, 1500, 1510}, 500, 0, "AH HA.. I OWN ST. CHARLES PLACE"},
      {3, 36, 11, {1690, 1500, 1500, 1510}, 500, 0, "AH HA.. I OWN ST. CHARLES PLACE"},
      {4, 22, 22, {1550, 1500, 1500, 1500}, 500, 0, "BANK PAYS YOU"},
      // The nearest railroad, owned ones at twice the rent of two railroads.
      {5, 7, 15, {1400, 1600, 1500, 1500}, 500, 0, "BOB   OWNS PENNSYLVANIA RAILROAD"},
      {5, 22, 25, {1500, 1500, 1500, 1500}, 500, 0, "THIS PROPERTY IS FOR SALE...", true},
      {5, 36, 5, {1600, 1600, 1500, 1500}, 500, 0, "BOB   OWNS READING RAILROAD"},
      {16, 7, 15, {1400, 1600, 1500, 1500}, 500, 0, "BOB   OWNS PENNSYLVANIA RAILROAD"},
      {16, 22, 25, {1500, 1500, 1500, 1500}, 500, 0, "THIS PROPERTY IS FOR SALE...", true},
      {16, 36, 5, {1600, 1600, 1500, 1500}, 500, 0, "BOB   OWNS READING RAILROAD"},
      {6, 36, 36, {1500, 1500, 1500, 1500}, 500, 1, "GET OUT OF JAIL"},
      {7, 7, 5, {1650, 1550, 1500, 1500}, 500, 0, "BOB   OWNS READING RAILROAD"},
      {7, 36, 5, {1650, 1550, 1500, 1500}, 500, 0, "BOB   OWNS READING RAILROAD"},
      {8, 7, 7, {1650, 1500, 1500, 1500}, 500, 0, "YOUR BUILDING AND LOAN"},
      {9, 22, 22, {1350, 1500, 1500, 1500}, 500, 0, " 2 HOUSES AT $25 EACH =   $50"},
      {10, 7, 24, {1480, 1500, 1500, 1520}, 500, 0, "AH HA.. I OWN ILLINOIS AVENUE"},
      {10, 22, 24, {1480, 1500, 1500, 1520}, 500, 0, "AH HA.. I OWN ILLINOIS AVENUE"},
      {10, 36, 24, {1680, 1500, 1500, 1520}, 500, 0, "AH HA.. I OWN ILLINOIS AVENUE"},
      {11, 22, 22, {1350, 1550, 1550, 1550}, 500, 0, "YOU NOW HAVE   $1350"},
      {12, 36, 36, {1485, 1500, 1500, 1500}, 515, 0, "PAY POOR TAX"},
      // Back three squares: the income tax, a street, the community chest.
      {13, 7, 4, {1500, 1500, 1500, 1500}, 500, 0, "DO YOU WANT TO PAY $200..", true},
      {13, 22, 19, {1500, 1500, 1500, 1500}, 500, 0, "THIS PROPERTY IS FOR SALE...", true},
      {13, 36, 33, {1520, 1500, 1500, 1500}, 500, 0, "INCOME TAX REFUND", false, {cardDraw(3)}},
      {14, 7, 40, {1700, 1500, 1500, 1500}, 500, 0, "ADVANCE TO GO"},
      {15, 22, 10, {1500, 1500, 1500, 1500}, 500, 0, "GO DIRECTLY TO JAIL"},
  };
  for (const auto& c : cases) {
    const bool chance = c.from == 7 || c.from == 22 || c.from == 36;
    SCOPED_TRACE(testing::Message()
                 << (chance ? "chance " : "community chest ") << c.card << " from " << c.from);
    TestGame t;
    cardTable(t);
    standOn(t, 1, c.from);
    t.randoms({cardDraw(c.card)});
    for (double r : c.more) t.randoms({r});
    for (const auto& k : c.keys) t.keys({k});
    EXPECT_EQ(t.runUntilKeysRunOut(landOnSquare), c.waits);

    const GameState& s = t.state();
    EXPECT_EQ(s.currentSquare, c.to);
    EXPECT_EQ(s.players[1].position, c.to);
    EXPECT_EQ(s.tokenAt[c.to][1], 1);
    if (c.to != c.from) {
      EXPECT_EQ(s.tokenAt[c.from][1], 0);
    }
    for (int seat = 1; seat <= 4; ++seat) {
      EXPECT_EQ(s.players[seat].cash, c.cash[seat - 1]) << "seat " << seat;
    }
    EXPECT_EQ(s.freeParkingPot, c.pot);
    EXPECT_EQ(s.players[1].jailCards, c.jailCards);
    EXPECT_EQ(s.players[1].inJail, c.to == 10 ? 1 : 0);
    EXPECT_NE(t.messageArea().find(c.landing), std::string::npos) << t.messageArea();
    EXPECT_EQ(t.vm.random.draws, 1 + static_cast<long>(c.more.size()));
    EXPECT_EQ(t.vm.keyboard.pending(), 0u);
  }
}

TEST(DrawCard, TheMarksOfTheNearestCardsLastUntilTheirRent) {
  // An unowned target leaves the mark for the end of the turn to clear.
  TestGame t;
  cardTable(t);
  standOn(t, 1, 7);
  t.randoms({cardDraw(1)});
  EXPECT_TRUE(t.runUntilKeysRunOut(landOnSquare));
  EXPECT_EQ(t.state().tenfoldRentMark, 1);
  // Owned targets use the mark up.
  TestGame u;
  cardTable(u);
  standOn(u, 1, 7);
  u.randoms({cardDraw(5)});
  EXPECT_FALSE(u.runUntilKeysRunOut(landOnSquare));
  EXPECT_EQ(u.state().doubleRentMark, 0);
}

TEST(DrawCard, TheBoxAndTheCentredLines) {
  // A card that stays on its square, so that the box is still shown afterwards.
  TestGame u;
  cardTable(u);
  standOn(u, 1, 36);
  u.randoms({cardDraw(12)});
  EXPECT_FALSE(u.runUntilKeysRunOut(landOnSquare));
  const std::string blocks = "██████████████████████████████████";
  EXPECT_EQ(u.textAt(0, 17, 1, 35), blocks + " ");
  EXPECT_EQ(u.textAt(0, 21, 1, 35), blocks + " ");
  // "PAY POOR TAX" (12) from column 12, "OF $15" (6) from 15, the lone dot in column 17.
  EXPECT_EQ(u.textAt(0, 18, 1, 34), "███████████PAY POOR TAX███████████");
  EXPECT_EQ(u.textAt(0, 19, 1, 34), "██████████████OF $15██████████████");
  EXPECT_EQ(u.textAt(0, 20, 1, 34), "████████████████.█████████████████");
  EXPECT_EQ(line(u, 22), "YOU NOW HAVE $   1485");
  // Light red blocks; black text on the bright red background.
  EXPECT_EQ(u.attrAt(0, 17, 1), 0x0C);
  EXPECT_EQ(u.attrAt(0, 18, 12), 0x80 | 0x40);
  EXPECT_EQ(u.vm.clock.waits, (std::vector<long>{2400}));

  // The community chest box is yellow; a 33-character line fills it from column 1.
  TestGame v;
  cardTable(v);
  standOn(v, 4, 17);
  v.randoms({cardDraw(14)});
  EXPECT_FALSE(v.runUntilKeysRunOut(landOnSquare));
  EXPECT_EQ(v.attrAt(0, 17, 34), 0x0E);
  EXPECT_EQ(v.attrAt(0, 18, 10), 0x80 | 0x60);
  EXPECT_EQ(line(v, 22), "I NOW HAVE $   1545");

  // A moving card is seen only while it pauses: its 33-character line starts in column 1.
  TestGame mSetup;
  mSetup.seats({"ANN", "PC"});
  WatchedGame m(mSetup);
  m.state().currentSquare = m.state().players[1].position = 7;
  mSetup.vm.random.push(cardDraw(1));
  EXPECT_THROW(landOnSquare(m.game), KeysExhausted);  // at the purchase of square 12
  EXPECT_TRUE(m.saw(20, "PAY OWNER 10 TIMES THE AMT THROWN█"));
  EXPECT_TRUE(m.saw(18, "████AVANCE TO NEAREST UTILITY████"));
}

TEST(DrawCard, OnAMonochromeDisplayTheBoxIsBlackOnGrey) {
  TestGame t(false);
  cardTable(t);
  standOn(t, 1, 2);
  t.randoms({cardDraw(16)});
  EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
  EXPECT_EQ(t.attrAt(0, 17, 1), 0x70);
  EXPECT_EQ(t.attrAt(0, 18, 12), 0x70);
  EXPECT_EQ(t.textAt(0, 18, 1, 34), "███████████YOU INHERIT████████████");
}

TEST(CardRepairs, TheBillAndItsLines) {
  struct Case {
    int square;  // 2 community chest, 7 chance
    bool buildings;
    std::vector<std::string> rows;  // rows 17..20
    int cash;
  };
  const Case cases[] = {
      {2,
       true,
       {" 2 HOUSES AT $40 EACH =   $80", " 1 HOTELS AT $115 EACH =  $115", "YOU NOW HAVE $   1305",
        ""},
       1305},
      {7,
       true,
       {" 2 HOUSES AT $25 EACH =   $50", " 1 HOTELS AT $100 EACH =  $100", "YOU NOW HAVE $   1350",
        ""},
       1350},
      // Without buildings the chest still shows the cash; chance says nothing more.
      {2, false, {"LUCKY...  LUCKY...", "YOU NOW HAVE $   1500", ""}, 1500},
      {7, false, {"LUCKY...  LUCKY...", ""}, 1500},
  };
  for (const auto& c : cases) {
    TestGame t;
    cardTable(t);
    if (!c.buildings) t.state().deeds[1].buildings = t.state().deeds[3].buildings = 0;
    standOn(t, 1, c.square);
    cardRepairs(t.game, c.square == 2 ? 40 : 25, c.square == 2 ? 115 : 100);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(line(t, 17 + static_cast<int>(i)), c.rows[i]) << c.square << " row " << 17 + i;
    }
    EXPECT_EQ(t.state().players[1].cash, c.cash);
    EXPECT_EQ(t.state().freeParkingPot, 500);  // repairs go to the bank
  }
}

TEST(DrawCard, TheSameCardTwiceGivesTwoJailCards) {
  TestGame t;
  cardTable(t);
  standOn(t, 1, 2);
  t.randoms({cardDraw(10), cardDraw(10)});
  EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
  EXPECT_FALSE(t.runUntilKeysRunOut(landOnSquare));
  EXPECT_EQ(t.state().players[1].jailCards, 2);
}

TEST(DrawCard, AGoToJailCardAfterADoubleEndsTheTurn) {
  TestGame t;
  t.seats({"ANN", "BOB"});
  t.state().options.set(1, "N");
  t.at(1, 25);
  t.dice(4, 4).randoms({cardDraw(11)}).keys({" "});  // to community chest 33
  EXPECT_FALSE(t.runUntilKeysRunOut(playOneTurn));
  EXPECT_EQ(t.state().players[1].position, 10);
  EXPECT_EQ(t.state().players[1].inJail, 1);
  EXPECT_EQ(t.state().players[1].jailThrows, 0);
  EXPECT_EQ(t.state().players[1].cash, 1500);
  EXPECT_EQ(t.state().currentPlayer, 2);
}

}  // namespace
}  // namespace valdo::test
