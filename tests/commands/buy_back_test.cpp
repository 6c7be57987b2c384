/*
 * Runs buyBackMortgage on a fixed set of deeds with scripted keys and checks the message, the
 * pause, the cash and the ownership codes it leaves. The last digit of a code is the seat; 1 is a
 * plain deed of seat 1, 11 a marked one and 21 a mortgaged one. WatchedGame records the message
 * area during the run, because the command has cleared it by the time it returns.
 */
#include "commands/buy_back.h"

#include <gtest/gtest.h>

#include <array>

#include "commands/buy_buildings.h"
#include "core/groups.h"
#include "support/watched_game.h"

namespace valdo::test {
namespace {

// ANN's deeds in listing order: 1: 1 mortgaged (value 30), 2: 3, 3: 12 mortgaged (value 75),
// 4: 37 and 5: 39 marked.
void annsDeeds(TestGame& t, int cash) {
  t.seats({"ANN", "PC"}).owns(1, {39, 37, 12, 3, 1}).cash(1, cash);
  // The mortgages must be in place before analyzeGroups runs: with 1 mortgaged, 1 and 3 get no
  // mark, while 37 and 39 do.
  t.state().deeds[1].ownerCode = 21;
  t.state().deeds[12].ownerCode = 21;
  analyzeGroups(t.game);
}

// Index 0 stays 0, so that a square number is its own index.
std::array<int, kSquares + 1> ownerCodes(const GameState& s) {
  std::array<int, kSquares + 1> codes{};
  for (int sq = 1; sq <= kSquares; ++sq) codes[sq] = s.deeds[sq].ownerCode;
  return codes;
}

std::string clearedArea() {
  std::string area;
  for (int r = 17; r <= 23; ++r) area += std::string(39, ' ') + "\n";
  return area;
}
const std::string kClearedArea = clearedArea();
const std::string kQuestion = "FOR WHICH PROPERTY DO YOU WISH\nTO BUY BACK THE MORTGAGE...";

struct BuyBackCase {
  const char* what;
  int cash;
  const char* typed;
  std::string area;  // what stands in the message area before it is cleared
  // Expected pauses in order: 3600 after a refusal or an empty answer, 2000 after a purchase.
  std::vector<long> waits;
  int cashAfter;
  std::vector<std::pair<int, int>> newCodes;  // square, ownerCode
};

// The prices fit the mortgage value plus a tenth, rounded: 75 + 7.5 = 82.5 costs 83, and 30 + 3
// costs 33. Cash of 83 and of 82 tries both sides of the limit.
TEST(BuyBackMortgage, LiftsOneMortgageOrRefusesWithoutChangingAnything) {
  const BuyBackCase cases[] = {
      {"empty answer", 1500, "\r", kQuestion, {3600}, 1500, {}},
      {"0", 1500, "0\r", kQuestion + "0", {3600}, 1500, {}},
      {"a plain deed", 1500, "2\r", kQuestion + "2\nCAN'T BUY BACK HERE!!!", {3600}, 1500, {}},
      {"a marked deed", 1500, "4\r", kQuestion + "4\nCAN'T BUY BACK HERE!!!", {3600}, 1500, {}},
      {"one above the count",
       1500,
       "6\r",
       kQuestion + "6\nYOU DON'T EVEN OWN IT...",
       {3600},
       1500,
       {}},
      {"a negative number",
       1500,
       "-1\r",
       kQuestion + "-1\nYOU DON'T EVEN OWN IT...",
       {3600},
       1500,
       {}},
      {"75 costs 83, paid with exactly 83",
       83,
       "3\r",
       kQuestion + "3\nMORTGAGE BOUGHT OUT FOR $  83",
       {2000},
       0,
       {{12, 1}}},
      {"75 costs 83, not paid with 82",
       82,
       "3\r",
       kQuestion + "3\nYOU DON'T HAVE ENOUGH MONEY!!!",
       {3600},
       82,
       {}},
      // The whole purple group is free again: both streets carry the mark.
      {"30 costs 33",
       1500,
       "1\r",
       kQuestion + "1\nMORTGAGE BOUGHT OUT FOR $  33",
       {2000},
       1467,
       {{1, 11}, {3, 11}}},
      {"a typed number is rounded",
       1500,
       "0.5\r",
       kQuestion + "0.5\nMORTGAGE BOUGHT OUT FOR $  33",
       {2000},
       1467,
       {{1, 11}, {3, 11}}},
  };
  for (const BuyBackCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    annsDeeds(t, c.cash);
    t.type(c.typed);
    WatchedGame w(t);
    auto codes = ownerCodes(w.state());
    // False means that the command returned by itself instead of asking for more keys than were
    // typed.
    EXPECT_FALSE(t.runUntilKeysRunOut([&](Game&) { buyBackMortgage(w.game); }));
    // The message stands while the game pauses.
    EXPECT_TRUE(w.showed(c.area)) << w.history();
    EXPECT_EQ(t.vm.clock.waits, c.waits);
    EXPECT_EQ(w.state().players[1].cash, c.cashAfter);
    // The snapshot from before the run becomes the expected board, so a changed code on an
    // unlisted square fails too.
    for (const auto& [sq, code] : c.newCodes) codes[sq] = code;
    EXPECT_EQ(ownerCodes(w.state()), codes);
    EXPECT_EQ(t.messageArea(), kClearedArea);
  }
}

TEST(BuyBackMortgage, TheLastMortgageOfAGroupBringsBackTheMarkSoThatHousesCanBeBuilt) {
  TestGame t;
  annsDeeds(t, 1500);
  // The first answer is for buyBackMortgage; the rest is for buyBuildings: deed 1, one house, then
  // an empty answer to leave.
  t.type("1\r").type("1\r1\r\r");
  WatchedGame w(t);
  buyBackMortgage(w.game);
  const GameState& s = w.state();
  EXPECT_EQ(s.deeds[1].ownerCode, 11);
  EXPECT_EQ(s.deeds[3].ownerCode, 11);
  EXPECT_EQ(s.deeds[12].ownerCode, 21);
  buyBuildings(w.game);
  EXPECT_EQ(s.deeds[1].buildings, 1);
  EXPECT_EQ(s.players[1].cash, 1500 - 33 - 50);
}

TEST(BuyBackMortgage, WorksForTheComputerSeatWhenItIsCurrent) {
  TestGame t;
  t.seats({"ANN", "PC"}).owns(2, {37, 39});
  // Set by hand without an analysis, so the marks expected below can come only from the command.
  t.state().deeds[37].ownerCode = 22;
  t.state().currentPlayer = 2;
  t.type("1\r");
  WatchedGame w(t);
  buyBackMortgage(w.game);
  const GameState& s = w.state();
  EXPECT_EQ(s.deeds[37].ownerCode, 12);  // its group is whole again
  EXPECT_EQ(s.deeds[39].ownerCode, 12);
  EXPECT_EQ(s.players[2].cash, 1500 - 193);
  EXPECT_EQ(s.players[1].cash, 1500);
  EXPECT_EQ(s.currentPlayer, 2);
  EXPECT_NE(t.row(0, 1).find("$1307"), std::string::npos) << t.row(0, 1);
}

}  // namespace
}  // namespace valdo::test
