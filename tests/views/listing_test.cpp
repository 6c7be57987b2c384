#include "views/listing.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/harness.h"
#include "views/game_screen.h"

namespace valdo::test {
namespace {

// The 28 properties in board order.
const std::vector<int> kAllProperties = {1,  3,  5,  6,  8,  9,  11, 12, 13, 14, 15, 16, 18, 19,
                                         21, 23, 24, 25, 26, 27, 28, 29, 31, 32, 34, 35, 37, 39};

// A game on a drawn game screen; seat 1 stands on GO, which the card shows already.
struct ListingGame {
  explicit ListingGame(std::initializer_list<std::string> names = {"ANN", "PC"}, bool color = true)
      : t(color) {
    t.seats(names);
    drawGameScreenFrame(t.game);
    t.state().shownDeedSquare = kGo;
  }
  void give(int seat, const std::vector<int>& squares) {
    Player& pl = t.state().players[seat];
    for (int sq : squares) {
      pl.holdings[++pl.propertyCount] = sq;
      t.state().deeds[sq].ownerCode = seat;
    }
  }
  void list(int seat) {
    t.state().currentPlayer = seat;
    drawListing(t.game);
  }
  std::string line(int row) const { return t.textAt(0, row, 41, 38); }
  TestGame t;
};

std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}
std::string blocks(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "█";
  return out;
}

TEST(Listing, ShowsAHumansDeedsNotesAndCards) {
  ListingGame g;
  g.give(1, {1, 5, 12, 26, 37, 39});
  GameState& s = g.t.state();
  s.deeds[1].buildings = 2;
  s.deeds[5].ownerCode = 21;
  s.deeds[26].buildings = 1;
  s.deeds[37].buildings = 5;
  s.deeds[39].buildings = 4;
  s.players[1].jailCards = 2;
  g.list(1);

  EXPECT_EQ(g.line(1), " ANN  , you now have    $1500 and " + blanks(4));
  EXPECT_EQ(g.t.attrAt(0, 1, 42), 0x0F);  // the name in white
  EXPECT_EQ(g.t.attrAt(0, 1, 48), 0x0A);  // the rest in light green (map entry 51)
  // Slot, centred name, note.
  EXPECT_EQ(g.line(2), " 1" + blocks(3) + "MEDITERANEAN AVENUE" + blocks(2) + " & 2 houses ");
  EXPECT_EQ(g.line(3), " 2" + blocks(4) + "READING RAILROAD" + blocks(4) + " mortgaged  ");
  EXPECT_EQ(g.line(4), " 3" + blocks(4) + "ELECTRIC COMPANY" + blocks(4) + blanks(12));
  EXPECT_EQ(g.line(5), " 4" + blocks(5) + "ATLANTIC AVENUE" + blocks(4) + " & 1 house  ");
  EXPECT_EQ(g.line(6), " 5" + blocks(7) + "PARK PLACE" + blocks(7) + " & a hotel  ");
  EXPECT_EQ(g.t.textAt(0, 7, 51, 9), "BOARDWALK");
  EXPECT_EQ(g.t.textAt(0, 7, 67, 12), " & 4 houses ");
  EXPECT_EQ(g.line(8), "GET OUT OF JAIL FREE" + blanks(18));
  EXPECT_EQ(g.line(9), "GET OUT OF JAIL FREE" + blanks(18));
  EXPECT_EQ(g.line(10), blanks(38));

  // Colours: the bar in the group colour, black text on it (bright backgrounds for colours 8
  // to 15), the notes in colour 1 and a mortgage in colour 4, the cards in white.
  struct Cell {
    int row, col;
    std::uint8_t attr;
  };
  const Cell cells[] = {
      {2, 66, 0x01}, {2, 41, 0x10}, {2, 50, 0x10},  // brown
      {3, 66, 0x07}, {3, 50, 0x70},                 // railroad: black on light grey
      {5, 66, 0x0E}, {5, 50, 0xE0},                 // yellow: bright background 14
      {7, 66, 0x09}, {7, 51, 0x90},                 // dark blue: bright background 9
      {2, 67, 0x01}, {3, 68, 0x04}, {8, 41, 0x0F},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(g.t.attrAt(0, c.row, c.col), c.attr) << c.row << "," << c.col;
  }
  EXPECT_FALSE(g.t.vm.display.blink());
  EXPECT_EQ(s.listedPlayer, 1);
}

TEST(Listing, ShowsTheComputersHeader) {
  ListingGame g;
  g.give(2, {35});
  g.t.cash(2, -50);
  g.list(2);
  EXPECT_EQ(g.line(1), " I now have     -$50 and " + blanks(13));
  EXPECT_EQ(g.line(2), " 1" + blocks(7) + "SHORT LINE" + blocks(7) + blanks(12));
  EXPECT_EQ(g.t.attrAt(0, 1, 42), 0x0A);
}

TEST(Listing, InMonochromeTheBarsVanishAndTheTextIsLightGrey) {
  ListingGame g({"ANN", "PC"}, false);
  g.give(1, {37});
  g.list(1);
  EXPECT_EQ(g.t.attrAt(0, 2, 60), 0x00);
  EXPECT_EQ(g.t.attrAt(0, 2, 41), 0x07);
  EXPECT_EQ(g.t.attrAt(0, 2, 50), 0x07);
  EXPECT_EQ(g.t.attrAt(0, 2, 67), 0x07);
}

TEST(Listing, LeavesNothingOfTheLongerListingBefore) {
  // The same seat after losing most of its deeds and its cards, and another seat after it.
  ListingGame g({"ANN", "BOB"});
  g.give(1, {1, 3, 5, 6, 8, 9, 11, 12, 13, 14});
  g.t.state().players[1].jailCards = 3;
  g.list(1);
  ASSERT_EQ(g.line(14), "GET OUT OF JAIL FREE" + blanks(18));
  g.t.state().players[1].propertyCount = 2;
  g.t.state().players[1].jailCards = 0;
  g.list(1);
  for (int row = 4; row <= 23; ++row) EXPECT_EQ(g.line(row), blanks(38)) << row;

  g.t.state().players[1].propertyCount = 10;
  g.t.state().players[1].jailCards = 3;
  g.list(1);
  g.give(2, {39});
  g.list(2);
  EXPECT_EQ(g.t.textAt(0, 2, 51, 9), "BOARDWALK");
  for (int row = 3; row <= 23; ++row) EXPECT_EQ(g.line(row), blanks(38)) << row;
}

TEST(Listing, NeverWritesOutsideItsRowsAndColumns) {
  struct Case {
    int deeds, cards;
  };
  const Case cases[] = {{22, 0}, {22, 3}, {21, 3}, {23, 0}, {28, 0}, {28, 5}, {0, 30}, {5, 40}};
  for (const auto& c : cases) {
    ListingGame g;
    g.give(1, std::vector<int>(kAllProperties.begin(), kAllProperties.begin() + c.deeds));
    g.t.state().players[1].jailCards = c.cards;
    const Display::Page before = g.t.vm.display.page(0);
    g.list(1);
    const Display::Page& after = g.t.vm.display.page(0);
    for (int row = 1; row <= Display::kRows; ++row) {
      for (int col = 1; col <= Display::kCols; ++col) {
        if (row <= 23 && col >= 41 && col <= 78) continue;
        EXPECT_EQ(after[row - 1][col - 1], before[row - 1][col - 1])
            << c.deeds << " deeds, " << c.cards << " cards: row " << row << ", column " << col;
      }
    }
  }
}

TEST(Listing, ShowsEveryLineWhileTheyFitAndCountsTheCardsWhenNot) {
  ListingGame g;
  g.give(1, std::vector<int>(kAllProperties.begin(), kAllProperties.begin() + 22));
  g.list(1);
  EXPECT_EQ(g.t.textAt(0, 23, 41, 2), "22");
  EXPECT_EQ(g.t.textAt(0, 23, 48, 14), "MARVIN GARDENS");

  ListingGame h;
  h.give(1, std::vector<int>(kAllProperties.begin(), kAllProperties.begin() + 21));
  h.t.state().players[1].jailCards = 3;
  h.list(1);
  EXPECT_EQ(h.t.textAt(0, 22, 41, 2), "21");
  EXPECT_EQ(h.line(23), "GET OUT OF JAIL FREE x 3 " + blanks(13));
}

TEST(Listing, ShowsTooManyDeedsInTwoColumns) {
  ListingGame g;
  g.give(1, kAllProperties);
  GameState& s = g.t.state();
  s.deeds[1].ownerCode = 21;
  s.deeds[37].buildings = 5;
  s.deeds[39].buildings = 3;
  s.players[1].jailCards = 2;
  g.list(1);
  // Slots 1 to 14 down the left half, 15 to 28 down the right; each half is a bar of 15
  // columns with the slot and a shortened name, a 3-column note and a blank.
  EXPECT_EQ(g.line(2), " 1" + blocks(1) + "MEDITERANE." + blocks(1) + "MTG " + "15" + blocks(3) +
                           "KENTUCKY" + blocks(2) + blanks(4));
  EXPECT_EQ(g.line(15), "14" + blocks(3) + "NEW YORK" + blocks(2) + blanks(4) + "28" + blocks(2) +
                            "BOARDWALK" + blocks(2) + " 3h ");
  EXPECT_EQ(g.t.textAt(0, 14, 60, 19), "27" + blocks(2) + "PARK PLACE" + blocks(1) + "HTL ");
  EXPECT_EQ(g.line(16), "GET OUT OF JAIL FREE x 2 " + blanks(13));
  EXPECT_EQ(g.line(17), blanks(38));
  EXPECT_EQ(g.t.attrAt(0, 2, 44), 0x10);  // black on brown
  EXPECT_EQ(g.t.attrAt(0, 2, 55), 0x01);  // the end of the bar
  EXPECT_EQ(g.t.attrAt(0, 2, 56), 0x04);  // the mortgage note
  EXPECT_EQ(g.t.attrAt(0, 15, 70), 0x90);
  // Every slot number is on the screen exactly once.
  for (int slot = 1; slot <= 28; ++slot) {
    const std::string number = (slot < 10 ? " " : "") + std::to_string(slot);
    int seen = 0;
    for (int row = 2; row <= 23; ++row) {
      seen += g.t.textAt(0, row, 41, 2) == number;
      seen += g.t.textAt(0, row, 60, 2) == number;
    }
    EXPECT_EQ(seen, 1) << slot;
  }

  // 22 deeds and a card do not fit in 22 rows either: 11 rows of two, then the card.
  ListingGame h;
  h.give(1, std::vector<int>(kAllProperties.begin(), kAllProperties.begin() + 22));
  h.t.state().players[1].jailCards = 1;
  h.list(1);
  EXPECT_EQ(h.t.textAt(0, 12, 41, 2), "11");
  EXPECT_EQ(h.t.textAt(0, 12, 60, 2), "22");
  EXPECT_EQ(h.line(13), "GET OUT OF JAIL FREE" + blanks(18));
}

TEST(Listing, ShortensNamesForTheHalfWidthLines) {
  const std::pair<const char*, const char*> cases[] = {
      {"BOARDWALK", "BOARDWALK"},
      {"BALTIC AVENUE", "BALTIC AVE"},
      {"ST. JAMES PLACE", "ST. JAMES"},
      {"ST. CHARLES PLACE", "ST. CHARLES"},
      {"ELECTRIC COMPANY", "ELECTRIC CO"},
      {"NORTH CAROLINA AVENUE", "N. CAROLINA"},
      {"PENNSYLVANIA AVENUE", "PENN. AVE"},
      {"PENNSYLVANIA RAILROAD", "PENN. RR"},
      {"B.& O. RAILROAD", "B.& O. RR"},
      {"MARVIN GARDENS", "MARVIN GDNS"},
      {"CONNECTICUT AVENUE", "CONNECTICUT"},
      {"MEDITERANEAN AVENUE", "MEDITERANE."},
  };
  for (const auto& [name, shortName] : cases) EXPECT_EQ(shortDeedName(name), shortName);
  for (int sq : kAllProperties) {
    TestGame t;
    EXPECT_LE(shortDeedName(t.game.square(sq).name).size(), 11u) << sq;
  }
}

TEST(Listing, MovesTheDeedCardToTheListedSeatsSquare) {
  ListingGame g({"ANN", "BOB"});
  g.t.at(2, 24);
  g.list(2);
  EXPECT_EQ(g.t.state().currentSquare, 24);
  EXPECT_EQ(g.t.state().shownDeedSquare, 24);
  EXPECT_EQ(g.t.textAt(0, 4, 6, 15), "ILLINOIS AVENUE");
  // After a purchase of houses the card stays where it is, once.
  g.t.state().listingDirty = 1;
  g.list(1);
  EXPECT_EQ(g.t.state().currentSquare, 24);
  EXPECT_EQ(g.t.state().listingDirty, 0);
  EXPECT_EQ(g.t.state().listedPlayer, 1);
  g.list(1);
  EXPECT_EQ(g.t.state().currentSquare, kGo);
}

}  // namespace
}  // namespace valdo::test
