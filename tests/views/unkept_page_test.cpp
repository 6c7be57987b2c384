// The headless simulation keeps only the board page, and the views that draw on the game page
// then skip their drawing. Whatever else they do must be exactly what drawing does: the same
// state, random draws and tones, and the cursor and colour where drawing leaves them, or the
// games would differ from the ones played on a screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/harness.h"
#include "turn/dice.h"
#include "views/deed_card.h"
#include "views/game_screen.h"
#include "views/listing.h"

namespace valdo::test {
namespace {

// What a view may leave behind besides its cells.
struct Aftermath {
  int row, col, visibleRow, visibleCol;
  std::uint8_t attr;
  bool blink;
  long draws;
  std::vector<ToneRecord> tones;
  int shownDeedSquare, currentSquare, listedPlayer, listingDirty, die1, die2;
  bool operator==(const Aftermath&) const = default;
};

Aftermath aftermath(TestGame& t) {
  const Display& d = t.vm.display;
  const GameState& s = t.state();
  return {d.cursorRow(),     d.cursorCol(),   d.visibleCursorRow(), d.visibleCursorCol(),
          d.attr(),          d.blink(),       t.vm.random.draws,    t.vm.speaker.tones,
          s.shownDeedSquare, s.currentSquare, s.listedPlayer,       s.listingDirty,
          s.thrownDie1,      s.thrownDie2};
}

std::string describe(const Aftermath& a) {
  return "cursor " + std::to_string(a.row) + "," + std::to_string(a.col) + " attr " +
         std::to_string(a.attr) + " blink " + std::to_string(a.blink) + " draws " +
         std::to_string(a.draws) + " tones " + std::to_string(a.tones.size()) + " card " +
         std::to_string(a.shownDeedSquare) + " square " + std::to_string(a.currentSquare);
}

// The same game twice, one on a display that keeps every page and one that keeps only the
// board page, as the headless simulation runs it.
struct Twins {
  explicit Twins(const std::function<void(TestGame&)>& setUp) {
    headless.vm.display = Display(true, Display::KeepOnly{1});
    for (TestGame* t : {&drawn, &headless}) {
      t->seats({"ANN", "PC", "BOB"});
      drawGameScreenFrame(t->game);
      t->state().shownDeedSquare = kGo;
      setUp(*t);
    }
  }
  void run(const std::function<void(TestGame&)>& step) {
    step(drawn);
    step(headless);
  }
  void expectSame(const std::string& what) {
    EXPECT_EQ(aftermath(drawn), aftermath(headless))
        << what << "\n  drawn:    " << describe(aftermath(drawn))
        << "\n  headless: " << describe(aftermath(headless));
  }
  TestGame drawn;
  TestGame headless;
};

void give(TestGame& t, int seat, const std::vector<int>& squares) {
  Player& pl = t.state().players[seat];
  for (int sq : squares) {
    pl.holdings[++pl.propertyCount] = sq;
    t.state().deeds[sq].ownerCode = seat;
  }
}

const std::vector<int> kAllProperties = {1,  3,  5,  6,  8,  9,  11, 12, 13, 14, 15, 16, 18, 19,
                                         21, 23, 24, 25, 26, 27, 28, 29, 31, 32, 34, 35, 37, 39};

TEST(UnkeptPage, TheListingLeavesWhatDrawingItLeaves) {
  struct Case {
    std::string name;
    int seat;
    std::vector<int> deeds;
    int cards;
    int lastBuildings;  // on the last deed; 6 mortgages it
    int position;       // where the seat stands; not GO draws its card too
  };
  const std::vector<int> first21(kAllProperties.begin(), kAllProperties.begin() + 21);
  const std::vector<Case> cases = {
      {"nothing, a human", 1, {}, 0, 0, kGo},
      {"nothing, the computer", 2, {}, 0, 0, 7},
      {"deeds, the last bare", 1, {1, 3, 39}, 0, 0, kGo},
      {"deeds, the last with houses", 3, {1, 3, 39}, 0, 3, 12},
      {"deeds, the last with a hotel", 1, {6, 8, 9}, 0, 5, kGo},
      {"deeds, the last mortgaged", 2, {5, 15}, 0, 6, 30},
      {"one card", 1, {}, 1, 0, kGo},
      {"deeds and two cards", 1, {1, 3}, 2, 2, 22},
      {"too many lines: the cards counted on one", 1, first21, 3, 1, kGo},
      {"two columns, the last bare", 1, kAllProperties, 0, 0, kGo},
      {"two columns, the last with houses", 2, kAllProperties, 0, 4, 5},
      {"two columns, the last mortgaged", 1, kAllProperties, 0, 6, kGo},
      {"two columns and cards", 3, kAllProperties, 2, 0, 17},
  };
  for (const Case& c : cases) {
    Twins twins([&](TestGame& t) {
      give(t, c.seat, c.deeds);
      GameState& s = t.state();
      if (!c.deeds.empty()) {
        Deed& last = s.deeds[c.deeds.back()];
        if (c.lastBuildings == 6) {
          last.ownerCode += 20;
        } else {
          last.buildings = c.lastBuildings;
        }
      }
      s.players[c.seat].jailCards = c.cards;
      s.players[c.seat].position = c.position;
      s.currentPlayer = c.seat;
    });
    twins.run([](TestGame& t) { drawListing(t.game); });
    twins.expectSame(c.name);
    // The header follows the cash at the next wait, and puts the cursor back.
    twins.run([&](TestGame& t) {
      t.vm.display.locate(20, 5);
      t.state().players[c.seat].cash += 123;
      t.game.screen.present();
    });
    twins.expectSame(c.name + ", after the cash changed");
  }
}

TEST(UnkeptPage, EveryDeedCardLeavesWhatDrawingItLeaves) {
  for (int sq = 1; sq <= kSquares; ++sq) {
    Twins twins([&](TestGame& t) {
      GameState& s = t.state();
      s.soundOn = 1;
      s.deeds[sq].buildings = sq % 6;
      s.tokenAt[sq][2] = 2;
      s.currentSquare = sq;
    });
    twins.run([](TestGame& t) { showDeedCard(t.game); });
    twins.expectSame("square " + std::to_string(sq));
  }
}

TEST(UnkeptPage, TheDiceThrowAsDrawnOnesDo) {
  for (int soundOn : {0, 1}) {
    Twins twins([&](TestGame& t) {
      t.state().soundOn = soundOn;
      t.randoms({0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.95});
    });
    twins.run([](TestGame& t) { throwDice(t.game); });
    twins.expectSame("sound " + std::to_string(soundOn));
  }
}

TEST(UnkeptPage, WithoutSoundTheLastFacesAloneAreDrawnAsAllFiveWouldLeaveThem) {
  // Nothing is shown between the tumbles without their tones, so only the last faces are
  // drawn; the page must be the one that drawing every tumble leaves.
  TestGame loud;
  TestGame quiet;
  for (TestGame* t : {&loud, &quiet}) {
    t->seats({"ANN", "PC"});
    t->state().soundOn = t == &loud ? 1 : 0;
    t->randoms({0.0, 0.99, 0.5, 0.4, 0.3, 0.2, 0.1, 0.9, 0.6, 0.05});
    throwDice(t->game);
  }
  EXPECT_EQ(loud.dump(0), quiet.dump(0));
  EXPECT_EQ(loud.vm.display.page(0), quiet.vm.display.page(0));
  EXPECT_EQ(loud.vm.display.cursorCol(), quiet.vm.display.cursorCol());
  EXPECT_EQ(quiet.state().thrownDie1, 4);
  EXPECT_EQ(quiet.state().thrownDie2, 1);
}

}  // namespace
}  // namespace valdo::test
