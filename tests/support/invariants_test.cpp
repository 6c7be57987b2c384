// The state checker must see each kind of fault, or the tests that rely on it prove nothing.
#include "support/invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/groups.h"
#include "support/harness.h"

namespace valdo::test {
namespace {

// Fills t with the position the cases below break: three seats, of which seat 1 holds 1, 3 and 12,
// seat 3 holds 39 and seat 2 holds nothing. The buildings go on square 1 after analyzeGroups has
// marked it, since buildings on an unmarked square are a fault themselves.
TestGame& soundGame(TestGame& t) {
  t.seats({"ANN", "BOB", "PC"}).owns(1, {1, 3, 12}).owns(3, {39});
  t.state().soundOn = 0;
  analyzeGroups(t.game);  // seat 1: 1 and 3 marked
  t.state().deeds[1].buildings = 2;
  return t;
}

// The other tests rest on this one: a fault already present in the starting position would blur
// what their single changes show.
TEST(Invariants, ASoundGameHasNone) {
  TestGame t;
  EXPECT_TRUE(invariantsHold(soundGame(t).game));
}

// Every case changes a fresh sound game and looks for its own line among those reported. Further
// lines are accepted, since one change may break more than one rule.
TEST(Invariants, EachKindOfFaultIsReported) {
  struct Case {
    const char* fault;
    std::function<void(GameState&)> breakIt;
    const char* reported;
  };
  // A marked deed carries the seat plus ten. So 1 on square 3 is a missing mark, as seat 1 also
  // holds square 1, while 11 on square 12 is a mark without the whole group. Seat 4 is out of play
  // because soundGame fills three seats.
  const Case cases[] = {
      {"a deed in no seat's holdings", [](GameState& s) { s.deeds[5].ownerCode = 2; },
       "square 5: ownerCode 2 but not"},
      {"a held deed with another owner", [](GameState& s) { s.deeds[12].ownerCode = 2; },
       "square 12: held by seat 1"},
      {"a deed held twice",
       [](GameState& s) { s.players[2].holdings[++s.players[2].propertyCount] = 12; },
       "square 12: held twice"},
      {"a missing mark", [](GameState& s) { s.deeds[3].ownerCode = 1; }, "square 3: lacks"},
      {"a wrong mark", [](GameState& s) { s.deeds[12].ownerCode = 11; },
       "square 12: marked wrongly"},
      {"buildings on an unmarked square", [](GameState& s) { s.deeds[39].buildings = 1; },
       "square 39: 1 buildings on an unmarked"},
      {"a token off its seat's square", [](GameState& s) { s.tokenAt[7][2] = 2; },
       "seat 2: tokenAt[7]"},
      {"a token of a seat not in play", [](GameState& s) { s.tokenAt[40][4] = 4; },
       "seat 4: tokenAt[40]"},
      {"a seat in play named blank", [](GameState& s) { s.players[2].name.assign(1, ' '); },
       "seat 2: in play"},
      {"the turn beyond the seats", [](GameState& s) { s.currentPlayer = 4; }, "currentPlayer 4"},
      {"cash below zero", [](GameState& s) { s.players[3].cash = -1; }, "seat 3: cash -1"},
      {"the bank short of houses", [](GameState& s) { s.bank.housesLeft = -2; }, "housesLeft -2"},
      {"a special square sold", [](GameState& s) { s.deeds[4].ownerCode = 1; },
       "square 4: special"},
      {"a fourth failed throw from jail", [](GameState& s) { s.players[2].jailThrows = 3; },
       "seat 2: jailThrows 3"},
      {"a negative count of jail cards", [](GameState& s) { s.players[1].jailCards = -1; },
       "seat 1: jailCards -1"},
  };
  for (const Case& c : cases) {
    TestGame t;
    soundGame(t);
    c.breakIt(t.state());
    const auto broken = invariantViolations(t.game);
    bool found = false;
    for (const auto& line : broken) found = found || line.find(c.reported) != std::string::npos;
    EXPECT_TRUE(found) << c.fault << ":" << invariantsHold(t.game).message();
  }
}

TEST(Invariants, DebtsAndStaleMarksCanBeAllowed) {
  TestGame t;
  soundGame(t);
  t.state().players[1].cash = -40;
  t.state().deeds[1].ownerCode = 1;
  // The houses must go along with the mark: the options below still demand a mark under buildings,
  // so two houses left here would fail the second check.
  t.state().deeds[1].buildings = 0;
  EXPECT_FALSE(invariantsHold(t.game));
  EXPECT_TRUE(invariantsHold(t.game, {.marksAnalyzed = false, .debtsSettled = false}));
}

TEST(Invariants, TheLooserFormOfBuildingsAllowsOnlyStreetsOfSeatsInPlay) {
  const InvariantOptions looser{.buildingsOnMarkedOnly = false};
  TestGame t;
  soundGame(t);
  t.state().deeds[39].buildings = 1;  // an unmarked street of seat 3: allowed by the rules
  EXPECT_TRUE(invariantsHold(t.game, looser));
  EXPECT_FALSE(invariantsHold(t.game));

  struct Case {
    const char* fault;
    int square;
  };
  // Each square is refused for its own reason: 5 and 12 are not streets, even though seat 1 holds
  // 12; 6 is a street without an owner; 10 cannot be owned at all.
  for (const Case c : {Case{"a railroad", 5}, Case{"a utility of seat 1", 12},
                       Case{"an unowned street", 6}, Case{"the jail", 10}}) {
    TestGame u;
    soundGame(u);
    u.state().deeds[c.square].buildings = 2;
    EXPECT_FALSE(invariantsHold(u.game, looser)) << c.fault;
  }
}

}  // namespace
}  // namespace valdo::test
