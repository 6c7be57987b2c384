#include "computer/trade_initiative.h"

#include <gtest/gtest.h>

#include <vector>

#include "computer/trade_fixture.h"

namespace valdo::test {
namespace {

struct ProposalCase {
  const char* what;
  std::vector<int> squares;
  std::vector<int> mortgaged;
  double r;
  const char* ownedOption;  // option 8
  const char* percentage;   // option 10
  bool proposes;
};

// Eight streets, no two of one group.
const std::vector<int> kEightLoose = {1, 6, 11, 16, 21, 26, 31, 37};

TEST(ComputerTradeInitiative, ProposesOnTheDrawTheDeedCountAndTheGroupRatio) {
  const ProposalCase cases[] = {
      {"seven deeds", {1, 6, 11, 16, 21, 26, 31}, {}, 0.05, "8", ".50", false},
      {"eight deeds", kEightLoose, {}, 0.05, "8", ".50", true},
      {"draw equal to option 9", kEightLoose, {}, 0.10, "8", ".50", true},
      {"draw above option 9", kEightLoose, {}, 0.11, "8", ".50", false},
      // Street thirds 3, marked thirds 2, ratio round(0.67) = 1.
      {"8 streets 6 marked", {1, 6, 8, 9, 11, 13, 14, 16}, {}, 0.05, "8", ".50", false},
      {"8 streets 6 marked, option 10 at 1",
       {1, 6, 8, 9, 11, 13, 14, 16},
       {},
       0.05,
       "8",
       "1",
       true},
      // Mortgaged squares count as marked: round(5 / 3) = 2 thirds of 3.
      {"5 of 8 mortgaged", kEightLoose, {1, 6, 11, 16, 21}, 0.05, "8", ".50", false},
      // Railroads and utilities are not streets: 2 streets, both marked, ratio 1.
      {"six railroads and utilities", {5, 15, 25, 35, 12, 28, 1, 3}, {}, 0.05, "8", ".50", false},
      {"no street thirds", {5, 1}, {}, 0.05, "1", ".50", false},
      {"one street third", {1, 6}, {}, 0.05, "1", ".50", true},
  };
  for (const auto& c : cases) {
    TradeTable t;
    t.seats({"ANN", "PC"}).current(2);
    t.owns(2, c.squares).mortgaged(c.mortgaged).mark(2);
    t.state().options.set(8, c.ownedOption);
    t.state().options.set(10, c.percentage);
    t.randoms({c.r});
    EXPECT_EQ(t.run(computerTradeInitiative), c.proposes) << c.what;
    EXPECT_EQ(t.line(22), c.proposes ? "HOW ABOUT A TRADE..." : "") << c.what;
    EXPECT_EQ(t.vm.random.draws, 1) << c.what;
    if (c.proposes) {
      EXPECT_EQ(t.attrAt(22, 1), 0x0F) << c.what;  // white on black
    }
  }
}

// A computer about to propose: eight loose streets and a draw under option 9.
TradeTable& proposing(TradeTable& t, std::initializer_list<std::string> seats) {
  t.seats(seats);
  const int c = t.state().seatCount;
  t.current(c).owns(c, kEightLoose).mark(c).randoms({0.05});
  return t;
}

TEST(ComputerTradeInitiative, TheProposalTakesOnlyYOrN) {
  TradeTable t;
  proposing(t, {"ANN", "PC"}).type("XN");
  EXPECT_FALSE(t.run(computerTradeInitiative));
  EXPECT_EQ(t.vm.speaker.beeps, 1);
  EXPECT_EQ(t.line(17), "");

  // With one human the partner question is skipped: the bargaining starts at once.
  TradeTable one;
  proposing(one, {"ANN", "PC"}).type("y");
  EXPECT_TRUE(one.run(computerTradeInitiative));
  EXPECT_EQ(one.line(17), "WHAT PROPERTY OF MINE WOULD");
  EXPECT_EQ(one.line(18), "YOU LIKE..");
  EXPECT_EQ(one.line(22), "");

  TradeTable two;
  proposing(two, {"ANN", "BOB", "PC"}).type("Y");
  EXPECT_TRUE(two.run(computerTradeInitiative));
  EXPECT_EQ(two.line(17), "WHO AM I TRADING WITH...");
  EXPECT_EQ(two.line(22), "");
}

struct PartnerCase {
  const char* typed;
  int partner;  // 0: "WHO ???" and the question again; -1: "CHICKEN..."
};

TEST(ComputerTradeInitiative, ThePartnerAnswersToTheFirstFourLetters) {
  const PartnerCase cases[] = {
      {"", -1},         {"ALEX", 2},               // the last seat that matches wins
      {"ALEXANDER", 2}, {"ALEXA", 2}, {"ANN", 3},  // trailing blanks count on neither side
      {"ANN ", 3},      {"ANN  ", 3}, {"AN", 0},   // but the letters must all be there
      {"alex", 0},                                 // letter case counts
      {"ZED", 0},       {"PC", 0},                 // the computer does not trade with itself
  };
  for (const auto& c : cases) {
    TradeTable t;
    proposing(t, {"ALEXA", "ALEXB", "ANN", "PC"}).type("Y").type(std::string(c.typed) + "\r");
    // A partner found: ask for the computer's first square; the offer then lists the partner.
    if (c.partner > 0) t.type("1\rN");
    EXPECT_EQ(t.run(computerTradeInitiative), c.partner != -1) << c.typed;
    if (c.partner > 0) {
      EXPECT_EQ(t.state().currentPlayer, c.partner) << c.typed;
      EXPECT_EQ(t.line(17), "OK, WHAT PROPERTY WILL YOU GIVE") << c.typed;
    } else {
      EXPECT_EQ(t.state().currentPlayer, 4) << c.typed;
      EXPECT_EQ(t.line(18), c.partner == 0 ? "WHO ???" : "CHICKEN...") << c.typed;
      // After "WHO ???" the question stands again on a blanked row.
      EXPECT_EQ(t.line(17), "WHO AM I TRADING WITH...") << c.typed;
    }
    EXPECT_TRUE(holdingsAndMarksAgree(t.game));
  }
}

}  // namespace
}  // namespace valdo::test
