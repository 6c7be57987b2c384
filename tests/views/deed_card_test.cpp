/*
 * Draws deed cards in small in-memory games and checks what ends up on page 0, as characters and
 * as colour attributes. A test sets the current square, the buildings and the seats' places, calls
 * showDeedCard, then reads the screen back. Whole cards are compared with stored golden files,
 * while seat names, houses, sound and redrawing are checked directly. The card is drawn from the
 * game's state, so that state has to be set before the call.
 */
#include "views/deed_card.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/harness.h"
#include "support/page_golden.h"
#include "views/game_screen.h"

namespace valdo::test {
namespace {

// The card box as a golden dump: rows 1 to 15, columns 1 to 26 as text, then (when asked for)
// the attribute of every cell as two hex digits.
std::string cardDump(const TestGame& t, bool withAttributes) {
  std::string out;
  for (int r = 1; r <= 15; ++r) out += t.textAt(0, r, 1, 26) + "\n";
  if (!withAttributes) return out;
  out += "attributes\n";
  for (int r = 1; r <= 15; ++r) {
    for (int c = 1; c <= 26; ++c) {
      // Two hex digits and the terminating zero.
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", t.attrAt(0, r, c));
      out += hex;
    }
    out += "\n";
  }
  return out;
}

// Compares with tests/golden/deed_card/<name>.txt; VALDO_UPDATE_GOLDEN=1 rewrites the file.
void expectGolden(const std::string& name, const std::string& actual) {
  const std::string path = goldenPath("deed_card/" + name + ".txt");
  // An updating run returns before any comparison, so it passes whatever the card looks like.
  if (updatingGolden()) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  // A failed ASSERT leaves only this function, so the calling test goes on to its next card.
  ASSERT_TRUE(in) << "missing golden file " << path;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str()) << name;
}

// n full blocks, as the band shows them.
std::string band(int n) {
  std::string out;
  // The block takes several bytes in UTF-8, so a string of n equal chars can't stand in for this
  // loop.
  for (int i = 0; i < n; ++i) out += "█";
  return out;
}

// A game of five seats, all on GO, on a drawn game screen; `sq` becomes the current square.
struct CardGame {
  explicit CardGame(int sq, bool color = true) : t(color) {
    t.seats({"ANN", "BOB", "CY", "DI", "PC"});
    drawGameScreenFrame(t.game);
    t.state().currentSquare = sq;
  }
  TestGame t;
};

struct GoldenCase {
  const char* name;
  int square;
  int buildings;
  bool withAttributes;
};

TEST(DeedCard, MatchesTheGoldenCards) {
  const GoldenCase cases[] = {
      {"street_four_houses", 39, 4, true},
      {"street_hotel", 1, 5, true},
      {"street_one_house", 21, 1, false},
      {"railroad", 5, 0, true},
      {"electric_company", 12, 0, false},
      {"water_works", 28, 0, false},
      {"go", 40, 0, true},
      {"jail", 10, 0, false},
      {"go_to_jail", 30, 0, false},
      {"chance", 7, 0, true},
      {"community_chest", 2, 0, false},
      {"income_tax", 4, 0, false},
      {"luxury_tax", 38, 0, false},
      {"free_parking", 20, 0, true},
  };
  for (const auto& c : cases) {
    CardGame g(c.square);
    // Five buildings mean a hotel; squares that can't be built on get 0.
    g.t.state().deeds[c.square].buildings = c.buildings;
    // Seats 1, 3 and 5 stand here so that this golden card includes names as well as houses.
    if (c.square == 39) g.t.at(1, 39).at(3, 39).at(5, 39);
    showDeedCard(g.t.game);
    expectGolden(c.name, cardDump(g.t, c.withAttributes));
  }
}

TEST(DeedCard, MatchesTheGoldenCardsInMonochrome) {
  // The first element fixes the pair type, which the second, a bare braced list, then takes.
  for (const auto& [name, sq] : {std::pair{"street_four_houses_mono", 39}, {"chance_mono", 7}}) {
    CardGame g(sq, false);
    g.t.state().deeds[sq].buildings = sq == 39 ? 4 : 0;
    // Unlike the colour run, the chance card has seats standing on it too.
    g.t.at(1, sq).at(3, sq).at(5, sq);
    showDeedCard(g.t.game);
    expectGolden(name, cardDump(g.t, true));
  }
}

TEST(DeedCard, ShowsTheSeatsStandingThere) {
  CardGame g(16);
  g.t.at(1, 16).at(3, 16).at(5, 16);
  g.t.state().deeds[16].buildings = 4;
  showDeedCard(g.t.game);
  EXPECT_EQ(g.t.textAt(0, 2, 2, 24), "ANN  " + band(7) + "CY   " + band(7));
  // PC covers the first two of the six blocks left of the houses, which still start at column 8.
  EXPECT_EQ(g.t.textAt(0, 3, 2, 24), "PC" + band(4) + "╒╕ ╒╕ ╒╕ ╒╕ " + band(6));
  // Names in black on the group colour (orange, 6); the band between them in orange on black.
  EXPECT_EQ(g.t.attrAt(0, 2, 2), 0x60);
  // ANN is padded to columns 2 to 6, so column 8 lies in the band.
  EXPECT_EQ(g.t.attrAt(0, 2, 8), 0x06);
  EXPECT_EQ(g.t.attrAt(0, 3, 2), 0x60);
}

TEST(DeedCard, PlacesHousesAndTheHotel) {
  struct Case {
    int buildings;
    std::string row3;
  };
  // Each row fills 24 columns: three houses take 7 + 9 + 8, each house being two characters and a
  // blank.
  const Case cases[] = {
      {1, band(10) + "╒╕ " + band(11)},     {2, band(9) + "╒╕ ╒╕ " + band(9)},
      {3, band(7) + "╒╕ ╒╕ ╒╕ " + band(8)}, {4, band(6) + "╒╕ ╒╕ ╒╕ ╒╕ " + band(6)},
      {5, band(8) + "╒═╤╤═╕" + band(10)},
  };
  for (const auto& c : cases) {
    CardGame g(37);
    g.t.state().deeds[37].buildings = c.buildings;
    showDeedCard(g.t.game);
    EXPECT_EQ(g.t.textAt(0, 3, 2, 24), c.row3) << c.buildings;
  }
}

TEST(DeedCard, DrawsOnceAndSoundsOnce) {
  CardGame g(1);
  showDeedCard(g.t.game);
  EXPECT_EQ(g.t.state().shownDeedSquare, 1);
  EXPECT_EQ(g.t.vm.speaker.tones, (std::vector<ToneRecord>{{500, 0.1, false}}));
  // The second call finds the current square already shown, so neither the display's change count
  // nor the list of tones may grow.
  const auto changes = g.t.vm.display.changes();
  showDeedCard(g.t.game);
  EXPECT_EQ(g.t.vm.display.changes(), changes);
  EXPECT_EQ(g.t.vm.speaker.tones.size(), 1u);
  // Left in white on black; a cleared shownDeedSquare draws again, silently with sound off.
  EXPECT_EQ(g.t.vm.display.attr(), 0x0F);
  // 0 differs from the current square 1, which forces the redraw; the field returning to 1 below
  // shows that it happened.
  g.t.state().shownDeedSquare = 0;
  g.t.state().soundOn = 0;
  showDeedCard(g.t.game);
  EXPECT_EQ(g.t.vm.speaker.tones.size(), 1u);
  EXPECT_EQ(g.t.state().shownDeedSquare, 1);
}

TEST(DeedCard, ANewCardReplacesTheOldOneWhole) {
  CardGame g(39);
  g.t.state().deeds[39].buildings = 5;
  showDeedCard(g.t.game);
  // The changed square is what makes the next call draw.
  g.t.state().currentSquare = 20;
  showDeedCard(g.t.game);
  CardGame fresh(20);
  showDeedCard(fresh.t.game);
  // Attributes are compared too, so a leftover colour from the hotel card fails even where the
  // characters agree.
  EXPECT_EQ(cardDump(g.t, true), cardDump(fresh.t, true));
}

}  // namespace
}  // namespace valdo::test
