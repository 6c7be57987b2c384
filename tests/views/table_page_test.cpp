// The table page tells the story of the turns: what was thrown and where it led, the
// questions with their answers, the deeds a trade moved, a long build scrolled back to its
// start; and the table shows every deed of five seats.
#include "views/table_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computer/build.h"
#include "computer/trade_negotiation.h"
#include "core/groups.h"
#include "debt/bankruptcy.h"
#include "debt/debt_fixture.h"
#include "support/page_golden.h"
#include "turn/dice.h"
#include "views/listing.h"

namespace valdo::test {
namespace {

// Columns 40 to 80 of rows 2 to 22 as the page shows them, without trailing blanks; the empty
// rows at the bottom left out.
std::vector<std::string> storyRows(const TestGame& t) {
  std::vector<std::string> rows;
  for (int r = 2; r <= 22; ++r) {
    std::string text = t.textAt(0, r, 40, 41);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// Opens the page and leaves it up once the keys run out.
std::vector<std::string> storyAfter(TestGame& t, std::initializer_list<std::string> keys) {
  t.keys(keys);
  EXPECT_TRUE(t.runUntilKeysRunOut([](Game& g) { showTablePage(g, SeatWorths{}); }));
  return storyRows(t);
}

// A computer turn of two throws: a double to chance, whose card sends it to ANN's street for
// the rent; then on to a street for sale, which it buys. The story has each throw, the card,
// the rent and the purchase, and none of the filler between them.
TEST(TablePageStory, AComputerTurnWithAThrowACardARentAndAPurchase) {
  TestGame t;
  t.seats({"ANN", "PC"}).owns(1, {11}).at(2, 1);
  t.state().soundOn = 0;
  t.state().currentPlayer = 2;
  drawListing(t.game);
  t.dice(3, 3).randoms({2.5 / 16});  // chance: advance to St. Charles Place
  playTurn(t.game);
  t.game.screen.clearMessageArea();
  t.game.screen.printMessage(17, "OK");
  t.dice(2, 3);
  playTurn(t.game);
  ASSERT_EQ(t.state().deeds[16].ownerCode, 2) << t.messageArea();
  EXPECT_EQ(storyAfter(t, {}), (std::vector<std::string>{
                                   "2 PC 3+3 DOUBLES TO CHANCE",
                                   "2 ADVANCE TO ST. CHARLES",
                                   "2 PLACE",
                                   "2 IF YOU PASS GO COLLECT $200",
                                   "2 ANN   OWNS ST. CHARLES PLACE",
                                   "2 I OWE ANN     $10",
                                   "2 I NOW HAVE $   1490",
                                   "2 PC 2+3 TO ST. JAMES PLACE",
                                   "2 I'LL BUY IT...",
                               }));
}

// A bankruptcy moves the seats after it down one: the story's lines go with them, so that no
// line told in BOB's turn is shown under the number that is now CAL's.
TEST(TablePageStory, TheLinesFollowTheirSeatsWhenASeatIsPutOut) {
  TestGame t;
  t.seats({"ANN", "BOB", "CAL"});
  t.state().soundOn = 0;
  for (int seat = 1; seat <= 3; ++seat) {
    t.state().currentPlayer = seat;
    t.game.screen.feed().addLogOnly("TOLD IN THE TURN OF " + t.state().players[seat].name);
  }
  landedOn(t, 2, 4);
  t.cash(2, -5);
  declareBankrupt(t.game, 2);
  ASSERT_EQ(t.state().seatCount, 2);
  EXPECT_EQ(storyAfter(t, {}), (std::vector<std::string>{
                                   "1 TOLD IN THE TURN OF ANN",
                                   "- TOLD IN THE TURN OF BOB",
                                   "2 TOLD IN THE TURN OF CAL",
                               }));
}

// The slot numbers typed in a trade with the computer name nothing once the listings change:
// the story names the deeds that changed hands, and keeps each question with its answer.
TEST(TablePageStory, ATradeWithTheComputerNamesTheDeeds) {
  TestGame t;
  t.seats({"ANN", "PC"}).owns(1, {39}).owns(2, {3});
  t.state().soundOn = 0;
  analyzeEverySeat(t.game);
  t.state().currentPlayer = 2;
  drawListing(t.game);
  t.type("1\r").keys({"N"}).type("1\r").keys({"N"}).type("0\r");
  computerTrade(t.game, 1);
  t.state().currentPlayer = 1;
  ASSERT_EQ(t.state().deeds[39].ownerCode, 2);
  const std::vector<std::string> story = storyAfter(t, {});
  const std::vector<std::string> told = {"1 OK... THAT'S A DEAL...", "1 PC GIVES ANN BALTIC AVENUE",
                                         "1 ANN GIVES PC BOARDWALK"};
  EXPECT_NE(std::search(story.begin(), story.end(), told.begin(), told.end()), story.end())
      << ::testing::PrintToString(story);
  EXPECT_EQ(story[1], "2 YOU LIKE.. 1");
  EXPECT_EQ(story[2], "2 ANY MORE... NO");
}

// A build of every house and hotel on five streets overflows the page: the newest lines show
// first, the page keys go back to the line before the build, and forth again.
TEST(TablePageStory, ALongBuildScrollsBackToItsStart) {
  TestGame t;
  t.seats({"ANN", "PC"}).owns(2, {1, 3, 6, 8, 9}).cash(2, 9000);
  t.state().soundOn = 0;
  t.state().currentPlayer = 2;
  analyzeGroups(t.game);
  drawListing(t.game);
  t.game.screen.printMessage(17, "BEFORE THE BUILD");
  t.randoms({0.0});  // it builds; the squares are picked by the generator
  computerBuild(t.game);
  int built = 0;
  for (int sq : {1, 3, 6, 8, 9}) built += t.state().deeds[sq].buildings;
  ASSERT_GT(built, 11);  // more lines than the page has rows

  const std::vector<std::string> newest = storyAfter(t, {});
  ASSERT_EQ(newest.size(), 21u);
  EXPECT_TRUE(newest[19].starts_with("2 I'LL PUT A ")) << newest[19];
  EXPECT_EQ(t.textAt(0, 23, 40, 23), "PGUP PGDN \u2191 \u2193 TO SCROLL");

  const std::string pgUp = std::string(1, '\0') + static_cast<char>(scan::kPgUp);
  const std::string pgDn = std::string(1, '\0') + static_cast<char>(scan::kPgDn);
  const std::string up = std::string(1, '\0') + static_cast<char>(scan::kUp);
  const std::vector<std::string> start = storyAfter(t, {pgUp, pgUp, pgUp, up});
  ASSERT_GE(start.size(), 2u);
  EXPECT_EQ(start[0], "2 BEFORE THE BUILD");
  EXPECT_EQ(start[1], "2 I'LL PUT A HOUSE ON...");
  EXPECT_EQ(storyAfter(t, {pgUp, pgUp, pgUp, pgDn, pgDn, pgDn}), newest);
}

// Five seats holding all 28 deeds, some in three colour groups, with jail cards and a
// mortgage: every deed is named, the seat to move is pointed at, GO and the jail are named,
// and the pot and the bank's houses and hotels are told.
TEST(TablePage, FiveSeatsWithEveryDeed) {
  TestGame t;
  t.seats({"ANN", "BOB", "CY", "DOT", "PC"});
  t.owns(1, {1, 3, 5, 6, 8, 9, 12})
      .owns(2, {11, 13, 14, 15, 16, 18})
      .owns(3, {19, 21, 23, 24, 25})
      .owns(4, {26, 27, 28, 29, 31})
      .owns(5, {32, 34, 35, 37, 39});
  t.at(1, 40).at(2, 10).at(3, 17).at(4, 30).at(5, 22);
  GameState& s = t.state();
  analyzeEverySeat(t.game);
  setBuildings(t, 6, 5);
  setBuildings(t, 8, 4);
  setBuildings(t, 9, 4);
  setMortgaged(t, {12, 25});
  s.players[2].inJail = 1;
  s.players[3].jailCards = 2;
  s.freeParkingPot = 350;
  s.bank.housesLeft = 24;
  s.bank.hotelsLeft = 11;
  s.currentPlayer = 3;
  EXPECT_TRUE(t.runUntilKeysRunOut([](Game& g) { showTablePage(g, SeatWorths{}); }));
  expectMatchesGolden(pageText(t, 0), "table/page_five_seats.txt");
  std::string table;
  for (int r = 2; r <= 24; ++r) table += t.textAt(0, r, 1, 38) + "\n";
  for (int sq = 1; sq <= 39; ++sq) {
    if (s.deeds[sq].ownerCode == 0 || t.game.square(sq).price == 0) continue;
    EXPECT_NE(table.find(shortDeedName(t.game.square(sq).name, 8)), std::string::npos)
        << t.game.square(sq).name << "\n"
        << table;
  }
}

}  // namespace
}  // namespace valdo::test
