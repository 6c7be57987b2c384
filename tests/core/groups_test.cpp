/*
 * Runs analyzeGroups on boards whose deed codes are written in directly, then reads back codes,
 * holdings, cash and recorded tones. The last digit of an owned deed's code is its seat; 10 on top
 * marks a street of a complete, unmortgaged group, 20 a mortgaged deed. The analysis serves one
 * seat, the current one unless a second argument names another, and sets or removes that seat's
 * marks. Boards are filled through give() first, because codes and holdings have to agree.
 */
#include "core/groups.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/harness.h"

namespace valdo::test {
namespace {

using Codes = std::vector<std::pair<int, int>>;  // square, ownerCode

// Puts each square into the holdings of the seat its code names, with that code.
void give(TestGame& t, const Codes& codes) {
  GameState& s = t.state();
  for (const auto& [sq, code] : codes) {
    s.deeds[sq].ownerCode = code;
    // The last digit picks the seat whatever the tens say: 1, 11 and 21 all go to seat 1.
    Player& owner = s.players[code % 10];
    // Slots count from 1, so the count is raised before it is used as the index. Squares stay in
    // the order given, unsorted.
    owner.holdings[++owner.propertyCount] = sq;
  }
}

struct GroupCase {
  const char* what;
  Codes before;
  // Must list every square of `before` too: an unlisted square is compared with a new game, where
  // nobody owns it.
  Codes after;  // the codes expected afterwards (others unchanged)
};

TEST(AnalyzeGroups, MarksDecidedSquareBySquare) {
  const GroupCase cases[] = {
      {"last street of a group bought", {{37, 1}, {39, 1}}, {{37, 11}, {39, 11}}},
      {"any other street stays plain", {{6, 1}, {8, 1}, {37, 1}}, {{6, 1}, {8, 1}, {37, 1}}},
      {"a mortgaged member removes the mark",
       {{6, 11}, {8, 21}, {9, 11}},
       {{6, 1}, {8, 21}, {9, 1}}},
      {"the mortgage lifted marks the group again",
       {{6, 1}, {8, 1}, {9, 1}},
       {{6, 11}, {8, 11}, {9, 11}}},
      {"two of three, the third another seat's",
       {{6, 1}, {8, 11}, {9, 2}},
       {{6, 1}, {8, 1}, {9, 2}}},
      {"a partner mortgaged by another seat", {{37, 11}, {39, 22}}, {{37, 1}, {39, 22}}},
      {"another seat's wrong mark is not touched", {{1, 1}, {3, 12}}, {{1, 1}, {3, 12}}},
      {"railroads and utilities are never marked",
       {{5, 1}, {15, 1}, {25, 1}, {35, 21}, {12, 1}, {28, 1}},
       {{5, 1}, {15, 1}, {25, 1}, {35, 21}, {12, 1}, {28, 1}}},
      {"two groups at once",
       {{1, 1}, {3, 1}, {11, 1}, {13, 11}, {14, 1}, {16, 1}},
       {{1, 11}, {3, 11}, {11, 11}, {13, 11}, {14, 11}, {16, 1}}},
  };
  for (const auto& c : cases) {
    TestGame t;
    t.seats({"ANN", "BOB"});
    give(t, c.before);
    analyzeGroups(t.game);
    for (const auto& [sq, code] : c.after) {
      EXPECT_EQ(t.state().deeds[sq].ownerCode, code) << c.what << ", square " << sq;
    }
    // Nothing else on the board changed.
    TestGame fresh;
    fresh.seats({"ANN", "BOB"});
    for (int sq = 1; sq <= kSquares; ++sq) {
      bool listed = false;
      for (const auto& entry : c.after) listed = listed || entry.first == sq;
      if (!listed) {
        EXPECT_EQ(t.state().deeds[sq].ownerCode, fresh.state().deeds[sq].ownerCode)
            << c.what << ", square " << sq;
      }
    }
    EXPECT_EQ(t.state().players[1].cash, 1500) << c.what;
  }
}

TEST(AnalyzeGroups, MortgageAndBuyBackRoundTrip) {
  TestGame t;
  t.seats({"ANN", "BOB"});
  give(t, {{31, 1}, {32, 1}, {34, 1}});
  analyzeGroups(t.game);
  EXPECT_TRUE(t.state().hasGroupMark(31) && t.state().hasGroupMark(32) &&
              t.state().hasGroupMark(34));
  // Overwrites the mark on 32 by hand, so the analysis has to remove those on 31 and 34.
  t.state().deeds[32].ownerCode = 21;  // mortgaged
  analyzeGroups(t.game);
  EXPECT_EQ(t.state().deeds[31].ownerCode, 1);
  EXPECT_EQ(t.state().deeds[32].ownerCode, 21);
  EXPECT_EQ(t.state().deeds[34].ownerCode, 1);
  // Set to plain 1, not 11: all three marks have to come from the analysis.
  t.state().deeds[32].ownerCode = 1;  // bought back
  analyzeGroups(t.game);
  for (int sq : {31, 32, 34}) EXPECT_EQ(t.state().deeds[sq].ownerCode, 11) << sq;
}

TEST(AnalyzeGroups, AnalysesTheCurrentSeatOnly) {
  TestGame t;
  t.seats({"ANN", "BOB"});
  give(t, {{1, 1}, {3, 1}, {37, 2}, {39, 2}});
  // Seat 1 also holds a complete pair, 1 and 3, which has to stay unmarked while seat 2 is
  // analysed.
  t.state().currentPlayer = 2;
  analyzeGroups(t.game);
  EXPECT_EQ(t.state().deeds[1].ownerCode, 1);
  EXPECT_EQ(t.state().deeds[37].ownerCode, 12);
  EXPECT_EQ(t.state().deeds[39].ownerCode, 12);
  // With no seat current nothing is marked (code 0 must not count as "owned").
  TestGame none;
  none.seats({"ANN", "BOB"});
  none.state().currentPlayer = 0;
  analyzeGroups(none.game);
  for (int sq = 1; sq <= kSquares; ++sq) {
    EXPECT_EQ(none.state().deeds[sq].ownerCode, none.game.square(sq).initialCode) << sq;
  }
}

TEST(AnalyzeGroups, AnotherSeatWithoutMakingItCurrent) {
  TestGame t;
  t.seats({"ANN", "BOB"});
  // 39 is given before 37, so finding 37 in slot 1 afterwards shows that seat 2's holdings were
  // sorted.
  give(t, {{39, 2}, {1, 1}, {3, 1}, {37, 2}});
  analyzeGroups(t.game, 2);
  EXPECT_EQ(t.state().currentPlayer, 1);
  EXPECT_EQ(t.state().deeds[37].ownerCode, 12);
  EXPECT_EQ(t.state().deeds[39].ownerCode, 12);
  EXPECT_EQ(t.state().players[2].holdings[1], 37);
  EXPECT_EQ(t.state().deeds[1].ownerCode, 1);  // the current seat is left as it was
  EXPECT_EQ(t.toneFrequencies().size(), 40u);
}

TEST(AnalyzeGroups, SortsTheCountedSlotsOnly) {
  TestGame t;
  t.seats({"ANN", "BOB"});
  give(t, {{12, 1}, {3, 1}, {5, 1}, {1, 1}});
  Player& ann = t.state().players[1];
  // 2 is smaller than three of the counted squares, so a sort running one slot too far would move
  // it to second place.
  ann.holdings[5] = 2;  // beyond propertyCount: left alone
  analyzeGroups(t.game);
  EXPECT_EQ(ann.propertyCount, 4);
  EXPECT_EQ((std::vector<int>{ann.holdings[1], ann.holdings[2], ann.holdings[3], ann.holdings[4],
                              ann.holdings[5]}),
            (std::vector<int>{1, 3, 5, 12, 2}));
}

TEST(AnalyzeGroups, SweepsFortyTonesWhenSoundIsOn) {
  std::vector<double> sweep;
  for (int sq = 1; sq <= 20; ++sq) sweep.push_back(50.0 * sq);
  // Falls from 1000 back to 50; the peak sounds twice, at squares 20 and 21.
  for (int sq = 21; sq <= 40; ++sq) sweep.push_back(50.0 * (41 - sq));
  TestGame t;
  t.seats({"ANN", "BOB"});  // no holdings: nothing changes, the sweep still sounds
  analyzeGroups(t.game);
  EXPECT_EQ(t.toneFrequencies(), sweep);
  for (const auto& tone : t.vm.speaker.tones) EXPECT_EQ(tone.ticks, 1);
  // The speaker keeps adding to its list, so the first sweep must go before silence can be
  // checked.
  t.vm.speaker.tones.clear();
  t.state().soundOn = 0;
  analyzeGroups(t.game);
  EXPECT_TRUE(t.vm.speaker.tones.empty());
}

}  // namespace
}  // namespace valdo::test
