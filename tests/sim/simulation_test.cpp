// Simulated games: how they end, what is counted, and that a game depends on nothing but the
// settings and its number.
#include "sim/simulation.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "core/game.h"
#include "sim/sim_machine.h"
#include "support/harness.h"

namespace valdo::sim {
namespace {

long totalLandings(const GameResult& r) {
  return std::accumulate(r.landings.begin() + 1, r.landings.end(), 0L);
}

TEST(Simulation, AGameDependsOnlyOnTheSettingsAndItsNumber) {
  SimulationSettings settings;
  settings.seats = 3;
  settings.seed = 99;
  settings.maxTurns = 300;
  Simulator simulator;
  std::vector<GameResult> inRun;
  for (long i = 0; i < 4; ++i) inRun.push_back(simulator.play(settings, i));
  const GameResult alone = simulateGame(settings, 2);
  EXPECT_EQ(alone.checksum, inRun[2].checksum);
  EXPECT_EQ(alone.turns, inRun[2].turns);
  EXPECT_EQ(alone.landings, inRun[2].landings);
  EXPECT_NE(inRun[0].checksum, inRun[1].checksum);
  settings.seed = 100;
  EXPECT_NE(simulateGame(settings, 2).checksum, alone.checksum);
}

// The display that keeps only the board page must not change a single game: the final states
// agree game by game, over games that end by the rules and at the turn limit, with options
// that change what is drawn.
TEST(Simulation, HeadlessAndFullScreensPlayTheSameGames) {
  SimulationSettings settings;
  settings.maxTurns = 600;
  settings.seed = 7;
  settings.options = {{2, "900"}};
  Simulator simulator;
  std::set<GameEnd> ends;
  for (long i = 0; i < 12; ++i) {
    settings.fullScreens = true;
    const GameResult full = simulator.play(settings, i);
    settings.fullScreens = false;
    const GameResult headless = simulator.play(settings, i);
    ends.insert(full.end);
    EXPECT_EQ(headless.checksum, full.checksum) << i;
    EXPECT_EQ(headless.turns, full.turns) << i;
    EXPECT_EQ(headless.landings, full.landings) << i;
    EXPECT_EQ(headless.netWorths, full.netWorths) << i;
    EXPECT_NE(full.pagesChecksum, 0u);
  }
  EXPECT_EQ(ends, (std::set<GameEnd>{GameEnd::rules, GameEnd::turnLimit}));
}

TEST(Simulation, TheTurnLimitEndsTheGameAndEveryTurnLands) {
  SimulationSettings settings;
  settings.maxTurns = 7;
  for (long i = 0; i < 20; ++i) {
    const GameResult r = simulateGame(settings, i);
    EXPECT_EQ(r.end, GameEnd::turnLimit);
    EXPECT_EQ(r.turns, 7);
    // A move lands at least once; three doubles land in jail; a card move lands again.
    EXPECT_GE(totalLandings(r), 7);
    EXPECT_GE(r.winner, 1);
    EXPECT_LE(r.winner, 4);
    EXPECT_TRUE(r.problems.empty());
  }
}

TEST(Simulation, TwoSeatGamesEndByTheRulesWithTheSurvivorWinning) {
  SimulationSettings settings;
  settings.seats = 2;
  settings.maxTurns = 5000;
  settings.checkInvariants = true;
  int endedByRules = 0;
  for (long i = 0; i < 10; ++i) {
    const GameResult r = simulateGame(settings, i);
    ASSERT_TRUE(r.problems.empty()) << r.problems.front();
    if (r.end != GameEnd::rules) continue;
    ++endedByRules;
    EXPECT_LT(r.turns, 5000);
  }
  EXPECT_GT(endedByRules, 5);
}

TEST(Simulation, OptionsAreTypedOnTheOptionsScreen) {
  SimulationSettings settings;
  settings.options = {{2, "20000"}, {1, "n"}, {27, "0"}, {2, "30000"}};
  const auto options = optionsOfRun(settings);
  EXPECT_EQ(options[2], "30000");  // the last one given
  EXPECT_EQ(options[1], "N");      // the screen takes a typed n as N
  EXPECT_EQ(options[27], "0");
  EXPECT_EQ(options[3], "32");
  // The start cash applies as the screen's Esc applies it: the winner is worth more than it.
  settings.maxTurns = 1;
  EXPECT_GT(simulateGame(settings, 0).winningNetWorth, 29000);
}

// Whatever an option holds, typed before the first throw, the games end with every rule of the
// state kept: no sum of money wraps and no loop of the computer runs away.
TEST(Simulation, NoOptionValueBreaksOrHangsAGame) {
  const char* values[] = {"1e10", "-1e10", "99999999999", "-99999999999", "32768", "-32769", "0"};
  Simulator simulator;
  for (int option = 1; option <= kOptions; ++option) {
    for (const char* value : values) {
      SimulationSettings settings;
      settings.seats = 3;
      settings.seed = 5;
      settings.checkInvariants = true;
      settings.maxTurns = 300;  // long enough for every fault seen so far, short under ASan
      settings.options = {{option, value}};
      for (long i = 0; i < 5; ++i) {
        const GameResult r = simulator.play(settings, i);
        ASSERT_TRUE(r.problems.empty()) << option << "=" << value << ": " << r.problems.front();
        EXPECT_TRUE(r.end == GameEnd::rules || r.end == GameEnd::turnLimit)
            << option << "=" << value;
      }
    }
  }
}

TEST(Simulation, OnlyTheComputersTradeProposalIsAnswered) {
  SimulationSettings settings;
  settings.maxTurns = 400;
  long answered = 0;
  for (long i = 0; i < 5; ++i) answered += simulateGame(settings, i).answered;
  EXPECT_GT(answered, 0);
  // Without proposals ("Random factor" of the trade initiative at 0) nobody is asked anything.
  settings.options = {{9, "0"}};
  for (long i = 0; i < 5; ++i) EXPECT_EQ(simulateGame(settings, i).answered, 0) << i;
}

TEST(Simulation, TheLeaderHasTheHighestNetWorthEqualOnesGoingToTheLowerSeat) {
  test::TestGame t;
  t.seats({"PC1", "PC2", "PC3"});
  EXPECT_EQ(leadingSeat(t.game), 1);  // all equal
  t.cash(3, 1600);
  EXPECT_EQ(leadingSeat(t.game), 3);
  t.cash(2, 1500).owns(2, {1});  // a mortgage value of 30 more
  t.cash(3, 1530);
  EXPECT_EQ(leadingSeat(t.game), 2);
}

TEST(Simulation, NobodyAtTheKeyboardAnswersNUntilTheGameIsOver) {
  AnsweringKeyboard keyboard;
  keyboard.limitPerTurn = 3;
  keyboard.push("\r");
  EXPECT_EQ(keyboard.waitForInput(), 0);  // a key is waiting: nothing answered
  EXPECT_EQ(keyboard.poll(Reading::Key), "\r");
  EXPECT_EQ(keyboard.poll(Reading::Key), "");
  for (int i = 0; i < 3; ++i) {
    keyboard.waitForInput();
    EXPECT_EQ(keyboard.poll(Reading::Key), "N");
  }
  EXPECT_EQ(keyboard.answered, 3);
  EXPECT_THROW(keyboard.waitForInput(), StuckAsking);
  keyboard.answeredThisTurn = 0;
  // Once the game is over nobody answers, until the next game.
  keyboard.close();
  EXPECT_THROW(keyboard.waitForInput(), NobodyAnswers);
  keyboard.reset();
  keyboard.waitForInput();
  EXPECT_EQ(keyboard.poll(Reading::Key), "N");
  EXPECT_EQ(keyboard.answered, 1);
}

TEST(Simulation, OptionTextsTheScreenWouldNotTakeAreRefused) {
  for (const char* good : {"Y", "1500", ".95", "  2", "x\"y"}) {
    EXPECT_EQ(optionTextProblem(good), "") << good;
  }
  for (const char* bad : {"", "1,5", "\"5", "  \"5", "a\tb", "\xC3\xA9"}) {
    EXPECT_NE(optionTextProblem(bad), "") << bad;
  }
}

}  // namespace
}  // namespace valdo::sim
